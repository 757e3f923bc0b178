// The service's API against a real running service on 127.0.0.1, once on SQLite and once on PostgreSQL.
#include "server/support/event_stream_reader.h"
#include "server/support/http_client.h"
#include "server/support/service_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>

namespace manifesto::server::testing {
namespace {

using nlohmann::json;

// Two sign-ins on the same connection must still give two players, each with their own
// 32-character id and token.
TEST_P(ServiceTest, SignInGivesEachPlayerAnIdAndASecretToken) {
  const Player first = SignIn(*client_);
  const Player second = SignIn(*client_);
  EXPECT_EQ(first.id.size(), 32u);
  EXPECT_NE(first.id, second.id);
  // A token starts with the player's id and a dot. With position 0, rfind can match only at the
  // very start of the string.
  EXPECT_EQ(first.token.rfind(first.id + ".", 0), 0u);
  EXPECT_NE(first.token, second.token);
  // A node that was never written reads as 200 with the JSON value null, not as 404.
  const auto reply = client_->Send("GET", Node(first), "", first.token);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "null");
  EXPECT_EQ(client_->Send("GET", "/api/signin").status, 405);
}

// Tries every call under four identities. A valid token of another player gets 403, since the
// caller is known but not the owner. No token, a forged one and plain garbage all get 401, since
// the caller is not known at all.
TEST_P(ServiceTest, APlayerReachesOnlyTheirOwnNodes) {
  const Player owner = PlayerWithRecords();
  const Player other = SignIn(*client_);
  // Carries the owner's real id in front of a made-up second part, so it would pass only if the
  // service looked no further than the id.
  const std::string forged = owner.id + "." + std::string(64, 'a');
  struct Call {
    std::string method, suffix, body;
  };
  // A suffix that ends in a slash gets the owner's id appended, and a # is replaced by it, so
  // "/bonuses/#/addMoney" becomes "/db/bonuses/", the id, then "/addMoney". The unknown branch
  // expects 403 as well: another player's request is refused before the answer could tell whether
  // the branch exists.
  const std::vector<Call> calls = {
      {"GET", "/bonuses/", ""},
      {"PUT", "/bonuses/", BonusRecord(99)},
      {"GET", "/bonuses/#/addMoney", ""},
      {"PUT", "/bonuses/#/addMoney", "99"},
      {"POST", "/bonuses/#/addMoney/increment", R"({"by":1})"},
      {"DELETE", "/bonuses/", ""},
      {"GET", "/userScores/", ""},
      {"PUT", "/userScores/", ScoreRecord()},
      {"PUT", "/userScores/#/communism", R"({"score":5,"ideologyName":"x"})"},
      {"GET", "/nosuchbranch/", ""},
  };
  for (const auto& call : calls) {
    std::string path = "/db" + call.suffix;
    if (path.back() == '/') path += owner.id;
    if (const auto hash = path.find('#'); hash != std::string::npos) path.replace(hash, 1, owner.id);
    SCOPED_TRACE(call.method + " " + path);
    EXPECT_EQ(client_->Send(call.method, path, call.body, other.token).status, 403);
    EXPECT_EQ(client_->Send(call.method, path, call.body).status, 401);
    EXPECT_EQ(client_->Send(call.method, path, call.body, forged).status, 401);
    EXPECT_EQ(client_->Send(call.method, path, call.body, "not-a-token").status, 401);
    const auto refused = client_->Send(call.method, path, call.body, other.token);
    EXPECT_TRUE(refused.Json().contains("error")) << refused.body;
  }
  // Opening a change stream needs the same ownership as a plain read.
  EventStreamReader stream(service_->Port(), Node(owner), other.token);
  EXPECT_EQ(stream.Status(), 403);
  // The record still holds the 5s written by PlayerWithRecords, so no refused PUT, increment or
  // DELETE took effect. Both sides are parsed, so the order of keys does not matter.
  EXPECT_EQ(json::parse(client_->Send("GET", Node(owner), "", owner.token).body), json::parse(BonusRecord(5)));
}

// One request that must fail. It is sent with the player's own valid token, so the expected status
// comes from the request itself and not from the sign-in.
struct Refusal {
  std::string name;
  std::string method;
  std::string path;  // after /db/, with # for the player's id
  std::string body;
  int status;
};

// Starts from known records, sends each bad request once, then reads both records back to show
// that nothing changed. The two writes at the end must pass, so that the checks are not simply
// refusing everything.
TEST_P(ServiceTest, BadWritesAreRefusedWithAMessageAndChangeNothing) {
  const Player player = PlayerWithRecords();
  json longName = json::parse(ScoreRecord());
  longName["anarchy"]["ideologyName"] = std::string(65, 'n');
  json emptyName = json::parse(ScoreRecord());
  emptyName["anarchy"]["ideologyName"] = "";
  json cyrillic = json::parse(ScoreRecord());
  cyrillic["anarchy"]["ideologyName"] = "Анархия";
  json missing = json::parse(BonusRecord(1));
  missing.erase("stopReaction");
  json extra = json::parse(BonusRecord(1));
  extra["gold"] = 1;
  // The numbers sit one step outside their type: 2147483648 and -2147483649 for 32 bits,
  // 9223372036854775808 for signed 64 bits. The increment by 2147483647 fits on its own but fails
  // on the sum, because addMoney already holds 5. The 5000 leading spaces are legal JSON, so only
  // the size of that body can cause the 413.
  const std::vector<Refusal> cases = {
      {"not json", "PUT", "bonuses/#", "{addMoney:", 400},
      {"array", "PUT", "bonuses/#", "[1,2]", 400},
      {"missing key", "PUT", "bonuses/#", missing.dump(), 400},
      {"extra key", "PUT", "bonuses/#", extra.dump(), 400},
      {"count as text", "PUT", "bonuses/#/addMoney", "\"5\"", 400},
      {"count as float", "PUT", "bonuses/#/addMoney", "5.5", 400},
      {"count over 32 bits", "PUT", "bonuses/#/addMoney", "2147483648", 400},
      {"count under 32 bits", "PUT", "bonuses/#/addMoney", "-2147483649", 400},
      {"time over 64 bits", "PUT", "bonuses/#/timeStamp", "9223372036854775808", 400},
      {"unknown child", "PUT", "bonuses/#/gold", "1", 404},
      {"unknown branch", "PUT", "gold/#", "{}", 404},
      {"name too long", "PUT", "userScores/#", longName.dump(), 400},
      {"empty name", "PUT", "userScores/#", emptyName.dump(), 400},
      {"entry without name", "PUT", "userScores/#/anarchy", R"({"score":1})", 400},
      {"score as text", "PUT", "userScores/#/anarchy", R"({"score":"1","ideologyName":"a"})", 400},
      {"increment of time", "POST", "bonuses/#/timeStamp/increment", R"({"by":1})", 404},
      {"increment without by", "POST", "bonuses/#/addMoney/increment", R"({"add":1})", 400},
      {"increment by float", "POST", "bonuses/#/addMoney/increment", R"({"by":0.5})", 400},
      {"increment past 32 bits", "POST", "bonuses/#/addMoney/increment", R"({"by":2147483647})", 400},
      {"body over the limit", "PUT", "bonuses/#", std::string(5000, ' ') + BonusRecord(1), 413},
      {"bad escape in path", "GET", "bonuses/%zz", "", 400},
      {"wrong verb", "POST", "bonuses/#", BonusRecord(1), 405},
  };
  for (const auto& refusal : cases) {
    SCOPED_TRACE(refusal.name);
    std::string path = "/db/" + refusal.path;
    // A path without #, such as the one with the bad escape, is sent as it stands.
    if (const auto hash = path.find('#'); hash != std::string::npos) path.replace(hash, 1, player.id);
    const auto reply = client_->Send(refusal.method, path, refusal.body, player.token);
    EXPECT_EQ(reply.status, refusal.status) << reply.body;
    EXPECT_TRUE(reply.Json().contains("error")) << reply.body;
  }
  EXPECT_EQ(json::parse(client_->Send("GET", Node(player), "", player.token).body), json::parse(BonusRecord(5)));
  EXPECT_EQ(json::parse(client_->Send("GET", Node(player, "userScores"), "", player.token).body),
            json::parse(ScoreRecord()));
  // A name outside ASCII is accepted, and so is the largest signed 64-bit time, one below the
  // value refused above.
  EXPECT_EQ(client_->Send("PUT", Node(player, "userScores"), cyrillic.dump(), player.token).status, 200);
  EXPECT_EQ(client_->Send("PUT", Node(player) + "/timeStamp", "9223372036854775807", player.token).status, 200);
}

// Follows one player from an empty node: a child write fails until the whole record exists, after
// which single values can be replaced and read on their own.
TEST_P(ServiceTest, WholeAndSingleValueWritesAreStored) {
  const Player player = SignIn(*client_);
  EXPECT_EQ(client_->Send("PUT", Node(player) + "/addMoney", "3", player.token).status, 404)
      << "a child of a record that does not exist yet";
  EXPECT_EQ(client_->Send("PUT", Node(player), BonusRecord(5, 1700000000), player.token).status, 200);
  // A child write answers with the stored value, here the bare JSON number 9.
  const auto child = client_->Send("PUT", Node(player) + "/stopReaction", "9", player.token);
  EXPECT_EQ(child.status, 200);
  EXPECT_EQ(child.body, "9");
  // Only stopReaction may differ from the record written before, so a child write has to leave the
  // other four values alone.
  json expected = json::parse(BonusRecord(5, 1700000000));
  expected["stopReaction"] = 9;
  EXPECT_EQ(json::parse(client_->Send("GET", Node(player), "", player.token).body), expected);
  EXPECT_EQ(client_->Send("GET", Node(player) + "/stopReaction", "", player.token).body, "9");

  EXPECT_EQ(client_->Send("PUT", Node(player, "userScores"), ScoreRecord(), player.token).status, 200);
  // In userScores a child is an object, so this write replaces the score and the name together.
  const json entry = {{"score", 4200}, {"ideologyName", "Red dawn"}};
  EXPECT_EQ(client_->Send("PUT", Node(player, "userScores") + "/militarizm", entry.dump(), player.token).status, 200);
  EXPECT_EQ(json::parse(client_->Send("GET", Node(player, "userScores"), "", player.token).body)["militarizm"], entry);
}

// Checks that increments are applied atomically. If two requests read the same old value and both
// wrote it back plus one, an increment would be lost and the total would fall short.
TEST_P(ServiceTest, FiftyClientsIncrementingTwentyTimesEachAddExactlyAThousand) {
  const Player player = PlayerWithRecords();
  std::vector<std::thread> clients;
  std::atomic<int> refused{0};
  for (int c = 0; c < 50; ++c) {
    clients.emplace_back([&] {
      // Each thread needs its own client, because HttpClient keeps one socket and one buffer
      // without any locking.
      HttpClient client(service_->Port());
      for (int i = 0; i < 20; ++i) {
        if (client.Send("POST", Node(player) + "/addMoney/increment", R"({"by":1})", player.token).status != 200) {
          // Failures are only counted here and are checked on the main thread after the join.
          ++refused;
        }
      }
    });
  }
  for (auto& thread : clients) thread.join();
  EXPECT_EQ(refused, 0);
  // The record starts at 5, and 50 clients times 20 increments add 1000.
  EXPECT_EQ(json::parse(client_->Send("GET", Node(player), "", player.token).body)["addMoney"], 1005);
}

// Runs in three stages: live events on an open stream, events made while no stream is open and
// fetched by last id, then the events of a whole-record write. The later stages use the state left
// by the earlier ones.
TEST_P(ServiceTest, TheStreamDeliversEachChangeOnceInOrderAndResumesAfterAReconnect) {
  const Player player = PlayerWithRecords();
  // Declared outside the block because the first stream is destroyed, and its connection closed,
  // at the end of it.
  std::string lastId;
  {
    EventStreamReader stream(service_->Port(), Node(player), player.token);
    ASSERT_EQ(stream.Status(), 200);
    // Odd steps set stopReaction to i and even steps add one to addMoney. Each request waits for
    // its reply before the next is sent, so the order of the changes is fixed.
    for (int i = 1; i <= 30; ++i) {
      if (i % 2 == 0) {
        ASSERT_EQ(client_->Send("POST", Node(player) + "/addMoney/increment", R"({"by":1})", player.token).status, 200);
      } else {
        ASSERT_EQ(client_->Send("PUT", Node(player) + "/stopReaction", std::to_string(i), player.token).status, 200);
      }
    }
    int previousId = 0;
    for (int i = 1; i <= 30; ++i) {
      const auto event = stream.Next();
      ASSERT_TRUE(event) << "event " << i;
      const auto data = json::parse(event->data);
      // addMoney starts at 5 and grows on every second step: i = 2 gives 6 and i = 30 gives 20.
      if (i % 2 == 0) {
        EXPECT_EQ(data, json({{"key", "addMoney"}, {"value", 5 + i / 2}}));
      } else {
        EXPECT_EQ(data, json({{"key", "stopReaction"}, {"value", i}}));
      }
      // Ids have to rise strictly, but gaps between them are allowed.
      EXPECT_GT(std::stoi(event->id), previousId);
      previousId = std::stoi(event->id);
    }
    // The wait of 1.5 seconds is longer than the one-second keep-alive set in TestOptions, so the
    // same silence also leaves time for a comment line to arrive.
    EXPECT_FALSE(stream.Next(std::chrono::milliseconds(1500))) << "nothing seen twice";
    EXPECT_TRUE(stream.SawComment()) << "keep-alive lines on an idle stream";
    lastId = stream.LastId();
  }
  // Changes made while no stream is open arrive after the reconnect with the last event id.
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(client_->Send("PUT", Node(player) + "/maximumAppeal", std::to_string(100 + i), player.token).status, 200);
  }
  // Passing the last id seen must replay exactly the ten writes above, 100 to 109, and none of the
  // first thirty events.
  EventStreamReader resumed(service_->Port(), Node(player), player.token, std::stoll(lastId));
  ASSERT_EQ(resumed.Status(), 200);
  for (int i = 0; i < 10; ++i) {
    const auto event = resumed.Next();
    ASSERT_TRUE(event) << "resumed event " << i;
    EXPECT_EQ(json::parse(event->data), json({{"key", "maximumAppeal"}, {"value", 100 + i}}));
  }
  EXPECT_FALSE(resumed.Next(std::chrono::milliseconds(300)));
  // A whole write reports each of its children.
  ASSERT_EQ(client_->Send("PUT", Node(player), BonusRecord(7), player.token).status, 200);
  // A set is used because the order of the children within one write is not checked. Five events
  // with five different keys mean that each child came once. timeStamp is 0 in both the old and
  // the new record, so a child is reported even when its value stays the same.
  std::set<std::string> keys;
  for (int i = 0; i < 5; ++i) {
    const auto event = resumed.Next();
    ASSERT_TRUE(event);
    keys.insert(json::parse(event->data)["key"].get<std::string>());
  }
  EXPECT_EQ(keys.size(), 5u);
}

TEST_P(ServiceTest, TimeAndHealth) {
  const auto time = client_->Send("GET", "/api/timezone/Europe/Moscow");
  EXPECT_EQ(time.status, 200);
  // Exact equality works because the service runs on the test's clock, which stands still unless
  // AdvanceClock is called.
  EXPECT_EQ(time.Json(), json({{"unixtime", service_->Now()}}));
  const auto health = client_->Send("HEAD", "/health");
  EXPECT_EQ(health.status, 200);
  EXPECT_TRUE(health.body.empty());
  EXPECT_EQ(client_->Send("GET", "/api/timezone/Europe/Paris").status, 404);
  EXPECT_EQ(client_->Send("GET", "/nothing/here").status, 404);
}

// Starts its own services, because the fixture's options switch both limits off. Each half turns
// on one limit and leaves the other at 0, so a 429 can come only from the limit being tested.
TEST_P(ServiceTest, RequestsOverTheRateLimitsGet429) {
  auto options = RunningService::TestOptions(FreshStorage(GetParam(), folder_ + "/limits"));
  std::filesystem::create_directories(folder_ + "/limits");
  options.playerRequestsPerSecond = 1;
  Start(options);
  const Player player = SignIn(*client_);
  int limited = 0;
  for (int i = 0; i < 20; ++i) {
    const auto reply = client_->Send("GET", Node(player), "", player.token);
    if (reply.status == 429) {
      ++limited;
      EXPECT_TRUE(reply.Json().contains("error"));
    }
  }
  // About 18 of 20 quick requests should be refused. Asking for only 10 leaves room for a slow
  // machine, where more of them earn a pass as time goes by.
  EXPECT_GE(limited, 10) << "a burst of 2, then one a second";
  const Player other = SignIn(*client_);
  EXPECT_EQ(client_->Send("GET", Node(other), "", other.token).status, 200) << "the limit is per player";

  // The options can be changed and used again because Start takes its own copy.
  options.playerRequestsPerSecond = 0;
  options.addressRequestsPerSecond = 1;
  options.storage = FreshStorage(GetParam(), folder_);
  Start(options);
  limited = 0;
  // These requests carry no token, so only the limit per address can apply. The comparison adds 1
  // for each 429 and 0 otherwise.
  for (int i = 0; i < 20; ++i) limited += client_->Send("HEAD", "/health").status == 429;
  EXPECT_GE(limited, 10);
}

// TEST_P only defines the cases; this line makes them run, once for each storage.
MANIFESTO_ON_EVERY_STORAGE(ServiceTest);

}  // namespace
}  // namespace manifesto::server::testing
