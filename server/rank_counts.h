// A board's rank counts: how many of its scores share each prefix of their bits, eight bits a level. The
// number of higher scores is then a sum of at most 8 x 256 counts instead of a scan of the board.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace manifesto::server {

inline constexpr int kRankLevels = 8;

// The counts at `level` with keys from `low` to `high`, both included.
struct RankRange {
  int level = 0;
  std::int64_t low = 0;
  std::int64_t high = 0;
};

// Together they count every score of at least `score`, each once: at level 0 the scores from `score` to the
// end of its block of 256, above it the higher blocks beside each of its prefixes. The key `score` at level 0
// counts the ties.
std::array<RankRange, kRankLevels> RankRanges(std::int64_t score);

struct RankDelta {
  int level = 0;
  std::int64_t key = 0;
  std::int64_t delta = 0;
};

// The count changes when a player's score moves from `before` (nothing for a new entry) to `after`.
std::vector<RankDelta> RankDeltas(std::optional<std::int64_t> before, std::int64_t after);

// PostgreSQL array literals of the deltas' levels, keys and changes, or of the ranges' levels and bounds.
struct RankArrays {
  std::string levels, first, second;
};
RankArrays ArraysOf(const std::vector<RankDelta>& deltas);
RankArrays ArraysOf(const std::array<RankRange, kRankLevels>& ranges);

}  // namespace manifesto::server
