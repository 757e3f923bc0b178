/*
 * Turns a score into rows for the boards and periods it counts in, and turns stored rows into
 * ranked entries. Top can number rows by position because its window starts at the top of the
 * board. Around builds a window in the middle, so Rank asks the storage how many scores lie above
 * that window. Ties share a rank in both, and the next lower score skips the places they took.
 */
#include "server/leaderboard.h"

#include <algorithm>
#include <cstdio>

namespace manifesto::server {
namespace {

// Rounds down where plain division rounds towards zero: -1 / 86400 gives -1 here, so a time before
// 1970 falls on the right day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 to a civil date (Howard Hinnant's algorithm).
std::string DateOfDay(std::int64_t days) {
  // Moves day 0 to 1 March of year 0, which puts the leap day at the end of a counted year. Day 0
  // of 1970 becomes 719468: era 4, year 369 of it, day 306, month index 10, which is 1 January.
  days += 719468;
  const std::int64_t era = FloorDiv(days, 146097);
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  // January and February belong to the counted year that began the March before, hence the extra
  // one.
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  char text[80];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(year), static_cast<long long>(month),
                static_cast<long long>(day));
  return text;
}

}  // namespace

bool IsIdeologyBoard(std::string_view board) {
  return std::find(std::begin(kIdeologyBoards), std::end(kIdeologyBoards), board) != std::end(kIdeologyBoards);
}

bool IsBoard(std::string_view board) { return board == kGlobalBoard || IsIdeologyBoard(board); }

std::string WeekPeriod(std::int64_t unixSeconds) {
  const std::int64_t day = FloorDiv(unixSeconds, 86400);
  // 1970-01-01 was a Thursday, three days after a Monday.
  const std::int64_t monday = day - ((day % 7 + 7 + 3) % 7);
  return "week-" + DateOfDay(monday);
}

void Leaderboard::Submit(const std::string& player, const std::string& ideology, std::int64_t score,
                         const std::string& name, std::int64_t now) {
  const std::string week = WeekPeriod(now);
  std::vector<ScoreRow> rows;
  // Makes four rows, which go to the storage in one call.
  for (const std::string& board : {ideology, std::string(kGlobalBoard)}) {
    for (const std::string& period : {std::string(kAllTimePeriod), week}) rows.push_back({board, period, player, score, name, now});
  }
  storage_.SubmitScores(rows);
}

std::vector<RankedEntry> Leaderboard::Rank(const std::vector<ScoreRow>& rows, const std::string& player) {
  std::vector<RankedEntry> entries;
  if (rows.empty()) return entries;
  // The first row's tie group may begin before the window; every later score has that whole group and the
  // window's rows in between above it.
  const auto counts = storage_.CountsAt(rows.front().board, rows.front().period, rows.front().score);
  // Counts the window's rows that share the first score; counts.equal already includes them.
  std::int64_t firstGroup = 0;
  while (firstGroup < static_cast<std::int64_t>(rows.size()) && rows[firstGroup].score == rows.front().score) ++firstGroup;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    RankedEntry entry{0, rows[i].name, rows[i].score, rows[i].player == player};
    if (i > 0 && rows[i].score == rows[i - 1].score) {
      entry.rank = entries.back().rank;
    } else {
      // With 4 higher, 3 equal and window scores 90, 90, 80, the first two rank 5 and the third
      // ranks 4 + 3 + 2 - 2 + 1 = 8.
      entry.rank = i == 0 ? counts.higher + 1 : counts.higher + counts.equal + static_cast<std::int64_t>(i) - firstGroup + 1;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<RankedEntry> Leaderboard::Top(const std::string& board, const std::string& period, int limit) {
  const auto rows = storage_.Top(board, period, limit);
  std::vector<RankedEntry> entries;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // From the top every row before a new score is higher, so its position is its rank.
    const bool tie = i > 0 && rows[i].score == rows[i - 1].score;
    entries.push_back({tie ? entries.back().rank : static_cast<std::int64_t>(i + 1), rows[i].name, rows[i].score, false});
  }
  return entries;
}

std::optional<AroundMe> Leaderboard::Around(const std::string& board, const std::string& period,
                                            const std::string& player, int neighbours) {
  const auto own = storage_.Find(board, period, player);
  if (!own) return std::nullopt;
  auto above = storage_.Neighbours(*own, true, neighbours);
  // The rows above arrive nearest first and are turned round into board order.
  std::reverse(above.begin(), above.end());
  std::vector<ScoreRow> rows = std::move(above);
  rows.push_back(*own);
  for (auto& row : storage_.Neighbours(*own, false, neighbours)) rows.push_back(std::move(row));
  AroundMe result;
  result.entries = Rank(rows, player);
  for (const auto& entry : result.entries) {
    if (entry.me) result.own = entry;
  }
  return result;
}

}  // namespace manifesto::server
