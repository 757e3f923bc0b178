// Best-score boards: one per ideology and a global one, each all-time and for the current week.
#pragma once

#include "server/storage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace manifesto::server {

inline constexpr std::string_view kGlobalBoard = "global";
// The score record's keys, then the custom rules' board.
inline constexpr std::string_view kIdeologyBoards[] = {"communism",  "imperialism", "anarchy",  "capitalism",
                                                       "militarizm", "ecologizm",   "pacifism", "consumerism",
                                                       "freedomMode"};

bool IsBoard(std::string_view board);
bool IsIdeologyBoard(std::string_view board);

// Weeks start on Monday 00:00 UTC; the period's name is "week-" and that Monday's date.
std::string WeekPeriod(std::int64_t unixSeconds);
inline constexpr std::string_view kAllTimePeriod = "all";

struct RankedEntry {
  std::int64_t rank = 0;  // 1 + the number of strictly higher scores, so ties share a rank
  std::string name;
  std::int64_t score = 0;
  bool me = false;
};

struct AroundMe {
  RankedEntry own;
  std::vector<RankedEntry> entries;  // those above, the player, those below, in board order
};

class Leaderboard {
 public:
  explicit Leaderboard(Storage& storage) : storage_(storage) {}

  // Enters the score on the ideology's board and the global one, all-time and this week.
  void Submit(const std::string& player, const std::string& ideology, std::int64_t score, const std::string& name,
              std::int64_t now);
  std::vector<RankedEntry> Top(const std::string& board, const std::string& period, int limit);
  std::optional<AroundMe> Around(const std::string& board, const std::string& period, const std::string& player,
                                 int neighbours);

 private:
  std::vector<RankedEntry> Rank(const std::vector<ScoreRow>& rows, const std::string& player);

  Storage& storage_;
};

}  // namespace manifesto::server
