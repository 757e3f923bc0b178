// Two instances on one PostgreSQL database: a write through one reaches the streams held by the other.
#include "server/support/event_stream_reader.h"
#include "server/support/http_client.h"
#include "server/support/running_service.h"
#include "server/support/test_storage.h"

#include <gtest/gtest.h>

namespace manifesto::server::testing {
namespace {

using nlohmann::json;

TEST(FanOutTest, AWriteThroughOneInstanceReachesTheListenersOfAnother) {
  MANIFESTO_REQUIRE_STORAGE(StorageKind::Postgres);
  const std::string storage = FreshStorage(StorageKind::Postgres, "");
  // Keep-alive looks would find the events on their own; far apart, only the notification can deliver them.
  auto options = RunningService::TestOptions(storage);
  options.keepAliveSeconds = 60;
  RunningService first(options);
  RunningService second(options);
  HttpClient writer(first.Port());
  const Player player = SignIn(writer);
  ASSERT_EQ(writer.Send("PUT", "/db/bonuses/" + player.id, BonusRecord(5), player.token).status, 200);

  // The player signed in on the first instance is known to the second: both read one database.
  EventStreamReader listener(second.Port(), "/db/bonuses/" + player.id, player.token);
  EventStreamReader local(first.Port(), "/db/bonuses/" + player.id, player.token);
  ASSERT_EQ(listener.Status(), 200);
  for (int i = 1; i <= 20; ++i) {
    ASSERT_EQ(writer.Send("POST", "/db/bonuses/" + player.id + "/addMoney/increment", R"({"by":1})", player.token).status,
              200);
  }
  for (auto* stream : {&listener, &local}) {
    for (int i = 1; i <= 20; ++i) {
      const auto event = stream->Next(std::chrono::seconds(10));
      ASSERT_TRUE(event) << "event " << i;
      EXPECT_EQ(json::parse(event->data), json({{"key", "addMoney"}, {"value", 5 + i}}));
    }
  }
  EXPECT_FALSE(listener.Next(std::chrono::milliseconds(300)));
}

}  // namespace
}  // namespace manifesto::server::testing
