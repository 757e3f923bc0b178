// Ranks from the boards' rank counts against a plain count over every stored best score.
#include "server/leaderboard.h"
#include "server/service.h"
#include "server/support/service_fixture.h"

#include <limits>
#include <map>
#include <random>

namespace manifesto::server::testing {
namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kWeekStart = 1'700'438'400;  // a Monday, 00:00 UTC

class RankCountsTest : public ::testing::TestWithParam<StorageKind> {
 protected:
  void SetUp() override {
    MANIFESTO_REQUIRE_STORAGE(GetParam());
    folder_ = NewTemporaryFolder();
    ServiceOptions options;
    options.storage = FreshStorage(GetParam(), folder_);
    storage_ = OpenStorage(options);
    leaderboard_ = std::make_unique<Leaderboard>(*storage_);
  }
  void TearDown() override {
    leaderboard_.reset();
    storage_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  // Every entry of the player's window against the number of best scores above it, counted one by one.
  void ExpectBruteForceRanks(const std::map<std::string, std::int64_t>& best, const std::string& board,
                             const std::string& period) {
    for (const auto& [player, score] : best) {
      const auto around = leaderboard_->Around(board, period, player, 3);
      ASSERT_TRUE(around) << player;
      EXPECT_EQ(around->own.score, score);
      for (const auto& entry : around->entries) {
        std::int64_t higher = 0;
        for (const auto& [other, otherScore] : best) higher += otherScore > entry.score;
        EXPECT_EQ(entry.rank, higher + 1) << board << " " << period << " around " << player << ": " << entry.score;
      }
    }
  }

  std::string folder_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<Leaderboard> leaderboard_;
};

TEST_P(RankCountsTest, RanksOnARandomBoardEqualACountOfTheHigherScores) {
  std::mt19937_64 random(15);
  // Many ties in a narrow band around zero, wide scores that differ only in high bits, and the ends of the range.
  const std::int64_t edges[] = {kMin, kMin + 1, -257, -256, -255, -1, 0, 1, 255, 256, 65535, 65536, kMax - 1, kMax};
  const auto randomScore = [&]() -> std::int64_t {
    switch (random() % 4) {
      case 0: return static_cast<std::int64_t>(random() % 600) - 300;
      case 1: return static_cast<std::int64_t>(random());
      case 2: return edges[random() % std::size(edges)];
      default: return static_cast<std::int64_t>(random() % 5) << 40;
    }
  };
  std::map<std::string, std::int64_t> bestCommunism, bestPacifism, bestGlobal, bestThisWeek;
  std::int64_t now = kWeekStart - 3 * 86400;
  for (int submission = 0; submission < 900; ++submission) {
    // Half the submissions come from players already on the board, higher or lower than their best.
    const std::string player = "p" + std::to_string(random() % 300);
    const bool communism = random() % 3 != 0;
    const std::int64_t score = randomScore();
    // A few submissions share a second, so ties are also ordered by player id.
    now += static_cast<std::int64_t>(random() % 2) * 1000;
    leaderboard_->Submit(player, communism ? "communism" : "pacifism", score, "N", now);
    for (auto* best : {communism ? &bestCommunism : &bestPacifism, &bestGlobal}) {
      const auto [entry, added] = best->emplace(player, score);
      if (!added) entry->second = std::max(entry->second, score);
    }
    if (now >= kWeekStart) {
      const auto [entry, added] = bestThisWeek.emplace(player, score);
      if (!added) entry->second = std::max(entry->second, score);
    }
  }
  ASSERT_GT(bestThisWeek.size(), 10u);
  ExpectBruteForceRanks(bestCommunism, "communism", "all");
  ExpectBruteForceRanks(bestPacifism, "pacifism", "all");
  ExpectBruteForceRanks(bestGlobal, "global", "all");
  ExpectBruteForceRanks(bestThisWeek, "global", WeekPeriod(now));
  // Dropping the earlier weeks leaves this week's board and its counts as they were.
  storage_->DropWeeksBefore(WeekPeriod(now));
  ExpectBruteForceRanks(bestThisWeek, "global", WeekPeriod(now));
}

MANIFESTO_ON_EVERY_STORAGE(RankCountsTest);

}  // namespace
}  // namespace manifesto::server::testing
