#include "server/rank_counts.h"

#include <algorithm>
#include <limits>

namespace manifesto::server {
namespace {

// Right shifts of negative scores round down, so negative prefixes order like the scores.
std::int64_t Prefix(std::int64_t score, int level) { return score >> (8 * level); }

std::string ArrayOf(const std::vector<std::int64_t>& values) {
  std::string text = "{";
  for (const std::int64_t value : values) {
    if (text.size() > 1) text += ',';
    text += std::to_string(value);
  }
  return text + "}";
}

}  // namespace

std::array<RankRange, kRankLevels> RankRanges(std::int64_t score) {
  std::array<RankRange, kRankLevels> ranges;
  for (int level = 0; level < kRankLevels; ++level) {
    const std::int64_t key = Prefix(score, level);
    ranges[level].level = level;
    ranges[level].low = level == 0 ? key : key + 1;
    // The top level has no block around it: every higher key there is a higher score.
    ranges[level].high = level == kRankLevels - 1 ? std::numeric_limits<std::int64_t>::max() : (key | 255);
  }
  return ranges;
}

std::vector<RankDelta> RankDeltas(std::optional<std::int64_t> before, std::int64_t after) {
  std::vector<RankDelta> deltas;
  for (int level = 0; level < kRankLevels; ++level) {
    const std::int64_t key = Prefix(after, level);
    if (before && Prefix(*before, level) == key) continue;
    deltas.push_back({level, key, 1});
    if (before) deltas.push_back({level, Prefix(*before, level), -1});
  }
  // One order for every writer, so that two submissions never wait for each other's counts in turn.
  std::sort(deltas.begin(), deltas.end(), [](const RankDelta& a, const RankDelta& b) {
    return a.level != b.level ? a.level < b.level : a.key < b.key;
  });
  return deltas;
}

RankArrays ArraysOf(const std::vector<RankDelta>& deltas) {
  std::vector<std::int64_t> levels, keys, changes;
  for (const auto& delta : deltas) {
    levels.push_back(delta.level);
    keys.push_back(delta.key);
    changes.push_back(delta.delta);
  }
  return {ArrayOf(levels), ArrayOf(keys), ArrayOf(changes)};
}

RankArrays ArraysOf(const std::array<RankRange, kRankLevels>& ranges) {
  std::vector<std::int64_t> levels, lows, highs;
  for (const auto& range : ranges) {
    levels.push_back(range.level);
    lows.push_back(range.low);
    highs.push_back(range.high);
  }
  return {ArrayOf(levels), ArrayOf(lows), ArrayOf(highs)};
}

}  // namespace manifesto::server
