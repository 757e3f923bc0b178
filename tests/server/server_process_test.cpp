// The executable: a graceful stop on SIGTERM loses no acknowledged write; bad flags and storage exit with 2.
#include "server/support/event_stream_reader.h"
#include "server/support/http_client.h"
#include "server/support/server_process.h"
#include "server/support/test_storage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace manifesto::server::testing {
namespace {

using nlohmann::json;

// Runs the real server as a child process and judges it from outside, by its replies, its exit
// code and what its storage holds after a restart. The storage tests get a temporary folder each
// and run once per storage kind. Flag errors need no running service, so they are tested without
// this fixture.
class ServerProcessTest : public ::testing::TestWithParam<StorageKind> {
 protected:
  void SetUp() override {
    MANIFESTO_REQUIRE_STORAGE(GetParam());
    folder_ = NewTemporaryFolder();
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped before making a folder, and the name is then empty.
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  std::string folder_;
};

TEST_P(ServerProcessTest, SigtermDuringABurstOfWritesLosesNoAcknowledgedWrite) {
  const std::string storage = FreshStorage(GetParam(), folder_);
  Player player;
  std::atomic<int> acknowledged{0};
  std::atomic<int> sent{0};
  {
    ServerProcess server(storage);
    HttpClient client(server.Port());
    player = SignIn(client);
    ASSERT_EQ(client.Send("PUT", "/db/bonuses/" + player.id, BonusRecord(0), player.token).status, 200);
    EventStreamReader stream(server.Port(), "/db/bonuses/" + player.id, player.token);
    ASSERT_EQ(stream.Status(), 200);

    std::vector<std::thread> writers;
    for (int w = 0; w < 8; ++w) {
      writers.emplace_back([&] {
        HttpClient writer(server.Port());
        for (int i = 0; i < 2000; ++i) {
          // Counted before the request goes out, so a write cut off by the stop is in sent even
          // when its reply never arrives.
          ++sent;
          const auto reply =
              writer.Send("POST", "/db/bonuses/" + player.id + "/addMoney/increment", R"({"by":1})", player.token);
          // The first failed reply means the service is stopping, and the writer gives up.
          if (reply.status != 200) break;
          ++acknowledged;
        }
      });
    }
    while (acknowledged < 200) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The signal has to arrive while the writers are still sending, so they are joined only
    // afterwards.
    EXPECT_EQ(server.Terminate(), 0);
    for (auto& writer : writers) writer.join();
    // The stream was ended by the service, not cut off mid-event.
    while (stream.Next(std::chrono::milliseconds(2000))) {
    }
    EXPECT_TRUE(stream.Closed());
  }
  // The first process has ended, so what this one reads can come only from storage.
  ServerProcess restarted(storage);
  HttpClient client(restarted.Port());
  const auto stored = json::parse(client.Send("GET", "/db/bonuses/" + player.id, "", player.token).body);
  const int added = stored["addMoney"].get<int>();
  // A write may be stored while its reply is lost, so the total can lie above the acknowledged
  // count. With 950 acknowledged and 958 sent, anything from 950 to 958 passes.
  EXPECT_GE(added, acknowledged.load());
  EXPECT_LE(added, sent.load());
  EXPECT_EQ(restarted.Terminate(), 0);
}

INSTANTIATE_TEST_SUITE_P(Storages, ServerProcessTest, ::testing::Values(StorageKind::Sqlite, StorageKind::Postgres),
                         [](const auto& entry) { return StorageName(entry.param); });

TEST(ServerFlagsTest, BadFlagsAndUnreachableStorageExitWithCode2AndOneLine) {
  const std::string folder = NewTemporaryFolder();
  // The cases fail at different stages: reading the flags, opening the storage, and listening on
  // an address once the storage is good.
  const std::vector<std::vector<std::string>> cases = {
      {"--frobnicate"},
      {"--listen", "127.0.0.1"},
      {"--listen", "127.0.0.1:99999"},
      {"--storage", "mysql:x"},
      {"--threads", "0"},
      {"--storage-threads", "0"},
      {"--storage"},
      {"--storage", "sqlite:" + folder + "/missing/folder/server.db"},
      {"--storage", "postgres:host=127.0.0.1 port=1 connect_timeout=2", "--listen", "127.0.0.1:0"},
      {"--listen", "256.1.1.1:0", "--storage", "sqlite:" + folder + "/server.db"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " " + arguments[1] : ""));
    const auto result = RunServerToEnd(arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(std::count(result.errorOutput.begin(), result.errorOutput.end(), '\n'), 1) << result.errorOutput;
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(result.errorOutput.rfind("manifesto-server: ", 0), 0u) << result.errorOutput;
  }
  const auto help = RunServerToEnd({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace manifesto::server::testing
