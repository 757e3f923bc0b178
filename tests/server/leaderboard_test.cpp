// The leaderboard through the running service: best-only boards, ranks with ties, around-me, weekly reset.
#include "server/support/service_fixture.h"

namespace manifesto::server::testing {
namespace {

using nlohmann::json;

using Entries = std::vector<std::tuple<int, std::string, std::int64_t>>;

// Plays several players against the leaderboard over HTTP and reads the boards back as plain
// lists. Submit posts a score, moves the service clock on by a second and returns the player, who
// can be passed in again to submit once more or to ask for the rows around them. Top and Around
// turn the replies into values a test can compare whole. The clock belongs to the service, so ties
// and week changes are set up without waiting.
class LeaderboardTest : public ServiceTest {
 protected:
  Player Submit(std::int64_t score, const std::string& name, const std::string& board = "communism",
                std::optional<Player> player = std::nullopt) {
    // Without a player a new one signs in, so two calls with the same name make two players.
    if (!player) player = SignIn(*client_);
    const json body = {{"board", board}, {"score", score}, {"name", name}};
    // The ASSERT macros return without a value and cannot be used in a function that returns one,
    // so a failure here is recorded and the test goes on.
    EXPECT_EQ(client_->Send("POST", "/api/leaderboard", body.dump(), player->token).status, 200);
    // Equal scores are ordered by the time they were set, so each submission gets a second of its own.
    service_->AdvanceClock(1);
    return *player;
  }
  // [rank, name, score] of the board's top entries.
  Entries Top(const std::string& board, const std::string& period = "all") {
    const auto reply = client_->Send("GET", "/api/leaderboard/" + board + "?period=" + period + "&limit=100");
    EXPECT_EQ(reply.status, 200) << reply.body;
    Entries entries;
    // The parsed answer needs a name: a loop over an element of a temporary would read it after it
    // was destroyed.
    const json answer = reply.Json();
    for (const auto& entry : answer["entries"]) {
      entries.emplace_back(entry["rank"].get<int>(), entry["name"].get<std::string>(), entry["score"].get<std::int64_t>());
    }
    return entries;
  }
  // The token decides whose row is in the middle, and count is the number of neighbours wanted on
  // each side.
  json Around(const Player& player, const std::string& board, int count, const std::string& period = "all") {
    const auto reply = client_->Send(
        "GET", "/api/leaderboard/" + board + "/around-me?period=" + period + "&count=" + std::to_string(count), "",
        player.token);
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.Json();
  }
  static std::vector<std::string> Names(const json& around) {
    std::vector<std::string> names;
    for (const auto& entry : around["entries"]) names.push_back(entry["name"].get<std::string>());
    return names;
  }
};

TEST_P(LeaderboardTest, APlayerKeepsOnlyTheirBestScore) {
  const Player player = Submit(500, "Ann");
  Submit(300, "Ann again", "communism", player);
  // The lower score changes nothing, not even the name. A higher one replaces both.
  EXPECT_EQ(Top("communism"), (Entries{{1, "Ann", 500}}));
  Submit(800, "Ann later", "communism", player);
  EXPECT_EQ(Top("communism"), (Entries{{1, "Ann later", 800}}));
  // Each ideology has its own board; the global one holds every player's best of all.
  Submit(200, "Ann", "pacifism", player);
  EXPECT_EQ(Top("pacifism"), (Entries{{1, "Ann", 200}}));
  // The pacifism score of 200 is a best on its own board but does not displace 800 here.
  EXPECT_EQ(Top("global"), (Entries{{1, "Ann later", 800}}));
  EXPECT_TRUE(Top("anarchy").empty());
}

TEST_P(LeaderboardTest, TiesShareARankAndTheNextRankSkips) {
  // Dan goes first with the lowest score, so the order of submission cannot pass for the ranking.
  const Player dan = Submit(100, "Dan");
  Submit(300, "Ann");
  Submit(200, "Bob");
  const Player cid = Submit(200, "Cid");
  // Bob and Cid share rank 2, Bob first because his score was set earlier. Three scores are above
  // Dan's, so he is fourth and rank 3 is not given.
  EXPECT_EQ(Top("communism"), (Entries{{1, "Ann", 300}, {2, "Bob", 200}, {2, "Cid", 200}, {4, "Dan", 100}}));
  // Around-me ranks the same way, also when its window starts inside a tie.
  auto ranks = [](const json& around) {
    std::vector<int> list;
    for (const auto& entry : around["entries"]) list.push_back(entry["rank"].get<int>());
    return list;
  };
  EXPECT_EQ(ranks(Around(cid, "communism", 1)), (std::vector<int>{2, 2, 4}));
  // The window starts at Cid, the second of the tied pair. His rank is still 2, since ranks count
  // the whole board and not the rows shown.
  EXPECT_EQ(ranks(Around(dan, "communism", 1)), (std::vector<int>{2, 4}));
  EXPECT_EQ(ranks(Around(cid, "communism", 0)), (std::vector<int>{2}));
  const auto limited = client_->Send("GET", "/api/leaderboard/communism?limit=2").Json();
  EXPECT_EQ(limited["entries"].size(), 2u);
}

TEST_P(LeaderboardTest, AroundMeShowsTheNeighboursAndStopsAtTheEnds) {
  std::vector<Player> players;
  // The scores run from 1000 down to 400, so P3 has 700 and rank 4.
  for (int i = 0; i < 7; ++i) players.push_back(Submit(1000 - 100 * i, "P" + std::to_string(i)));
  const json middle = Around(players[3], "communism", 2);
  EXPECT_EQ(middle["rank"], 4);
  EXPECT_EQ(middle["score"], 700);
  EXPECT_EQ(Names(middle), (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5"}));
  EXPECT_EQ(middle["entries"][2]["me"], true);
  EXPECT_EQ(middle["entries"][0]["rank"], 2);

  const json top = Around(players[0], "communism", 2);
  EXPECT_EQ(top["rank"], 1);
  // At an end the window is cut short, not filled up from the other side: three rows instead of
  // five.
  EXPECT_EQ(Names(top), (std::vector<std::string>{"P0", "P1", "P2"}));
  const json bottom = Around(players[6], "communism", 2);
  EXPECT_EQ(bottom["rank"], 7);
  EXPECT_EQ(Names(bottom), (std::vector<std::string>{"P4", "P5", "P6"}));

  // Signed in but without a score is 404; no token at all is 401.
  const Player absent = SignIn(*client_);
  EXPECT_EQ(client_->Send("GET", "/api/leaderboard/communism/around-me", "", absent.token).status, 404);
  EXPECT_EQ(client_->Send("GET", "/api/leaderboard/communism/around-me").status, 401);
}

TEST_P(LeaderboardTest, WeeklyBoardsStartEmptyEachWeekBesideTheAllTimeOnes) {
  // From a Wednesday noon (UTC), so the submissions below fall in one week and seven days later in the next.
  const std::int64_t day = service_->Now() / 86400;
  // Day 0 of the Unix epoch was a Thursday, so (day + 3) % 7 is 0 on a Monday. Taking it off gives
  // this week's Monday, and 2 more days and 43200 seconds give Wednesday noon. Day 4, a Monday,
  // leads to day 6.
  std::int64_t wednesdayNoon = (day - (day + 3) % 7 + 2) * 86400 + 43200;
  // When this week's Wednesday noon has passed, the next one is used, so the clock is never asked
  // to go back.
  if (wednesdayNoon < service_->Now()) wednesdayNoon += 7 * 86400;
  service_->AdvanceClock(wednesdayNoon - service_->Now());
  const Player player = Submit(900, "Ann");
  Submit(400, "Bob");
  EXPECT_EQ(Top("communism", "week").size(), 2u);
  service_->AdvanceClock(7 * 86400);
  EXPECT_TRUE(Top("communism", "week").empty());
  EXPECT_TRUE(Top("global", "week").empty());
  Submit(100, "Ann", "communism", player);
  // 100 is below the player's all-time 900 but is the first score of the new week, so it counts
  // here and leaves the other board alone.
  EXPECT_EQ(Top("communism", "week"), (Entries{{1, "Ann", 100}}));
  EXPECT_EQ(Top("communism"), (Entries{{1, "Ann", 900}, {2, "Bob", 400}}));
  EXPECT_EQ(Around(player, "communism", 1, "week")["rank"], 1);
}

TEST_P(LeaderboardTest, BadSubmissionsAndUnknownBoardsAreRefused) {
  const Player player = SignIn(*client_);
  // In order: no name, a direct submission to the global board, a fraction, a number beyond 64-bit
  // signed range, an empty name, an unknown field, a name of 33 characters and a body that is not
  // JSON.
  const std::vector<std::pair<std::string, int>> cases = {
      {R"({"board":"communism","score":1})", 400},
      {R"({"board":"global","score":1,"name":"a"})", 400},
      {R"({"board":"communism","score":1.5,"name":"a"})", 400},
      {R"({"board":"communism","score":18446744073709551615,"name":"a"})", 400},
      {R"({"board":"communism","score":1,"name":""})", 400},
      {R"({"board":"communism","score":1,"name":"a","extra":1})", 400},
      {json{{"board", "communism"}, {"score", 1}, {"name", std::string(33, 'x')}}.dump(), 400},
      {"not json", 400},
  };
  for (const auto& [body, status] : cases) {
    EXPECT_EQ(client_->Send("POST", "/api/leaderboard", body, player.token).status, status) << body;
  }
  // The body is valid here, so only the absent token can cause the refusal.
  EXPECT_EQ(client_->Send("POST", "/api/leaderboard", R"({"board":"communism","score":1,"name":"a"})").status, 401);
  EXPECT_EQ(client_->Send("GET", "/api/leaderboard/nothing").status, 404);
  EXPECT_EQ(client_->Send("GET", "/api/leaderboard/communism?period=month").status, 400);
  EXPECT_EQ(client_->Send("GET", "/api/leaderboard/communism?limit=1000").status, 400);
  // A refused submission must not leave an entry behind.
  EXPECT_TRUE(Top("communism").empty());
}

TEST_P(LeaderboardTest, ThePageListsTheBoardWithNamesEscaped) {
  Submit(50, "<script>alert(1)</script>");
  Submit(70, "Tom & Jerry", "anarchy");
  const auto page = client_->Send("GET", "/leaderboard?board=communism&period=all");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.headers.at("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(page.body.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  // This holds for the whole page, so it would also fail if the page itself gained a plain script
  // tag.
  EXPECT_EQ(page.body.find("<script>"), std::string::npos);
  // Without a query the page must pick a board that includes the score sent to anarchy.
  EXPECT_NE(client_->Send("GET", "/leaderboard").body.find("Tom &amp; Jerry"), std::string::npos);
  EXPECT_EQ(client_->Send("GET", "/leaderboard?board=%3Cb%3E").status, 404);
}

MANIFESTO_ON_EVERY_STORAGE(LeaderboardTest);

}  // namespace
}  // namespace manifesto::server::testing
