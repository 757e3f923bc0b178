// One level of manifesto-sim: a headless engine with the fixed frame step, the game's scenes from
// the content folder, the menu's way into the level, and a bot playing it to its end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/runtime/sim_options.h"
#include "app/runtime/sim_report.h"

namespace manifesto {

struct SimLevelResult {
  LevelReport report;
  // Every news the level released, in order, for coverage over a batch.
  std::vector<int> releasedNewsIds;
  // The perks the bot bought, in order.
  std::vector<int> boughtPerkIds;
  // The reaction over its limit at the end of each calendar day.
  std::vector<float> reactionShares;
  // The first day with two nations reached, and the day the first nation was complete; -1 for never.
  int secondNationDay = -1;
  int firstNationCompletedDay = -1;
  // Set when the level could not be played at all (no store, no level scene).
  std::string error;
};

// Plays one level with `seed`. With --trace-store the values read at start and every flushed day
// go to `trace`, one per line.
SimLevelResult PlaySimLevel(const SimOptions& options, std::uint64_t seed, std::FILE* trace);

}  // namespace manifesto
