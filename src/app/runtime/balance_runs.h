// The levels behind the balance report: every ideology under every difficulty and bot, a number
// of seeds each, played on worker processes (a level's engine is the process's current one) and
// collected in a fixed order, so that the report depends only on the seeds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/runtime/sim_options.h"
#include "game/ideology_item.h"
#include "platform/record_fields.h"

namespace manifesto {

// What the report keeps of one level.
struct BalanceRun {
  std::string ideology;
  std::string difficulty;
  std::string bot;
  std::uint64_t seed = 0;
  std::string outcome;  // victory, defeat or timeout
  int days = 0;
  std::int64_t score = 0;
  int secondNationDay = -1;
  int firstNationCompletedDay = -1;
  std::vector<int> perks;
  // The reaction over its limit every kReactionStepDays days, from the first.
  std::vector<float> reaction;
  std::vector<int> news;

  static constexpr int kReactionStepDays = 10;
  bool Won() const { return outcome == "victory"; }

  MANIFESTO_RECORD_FIELDS(ideology, difficulty, bot, seed, outcome, days, score, secondNationDay,
                          firstNationCompletedDay, perks, reaction, news)
};

struct BalanceCell {
  IdeologyType ideology = IdeologyType::Communism;
  GameDifficult difficulty = GameDifficult::Easy;
  std::string bot;
};

// The bots of the report, the planner first.
const std::vector<std::string>& BalanceBots();
// Every ideology under every difficulty and bot; Freedom mode, which has no difficulty, once per
// bot under Normal.
std::vector<BalanceCell> BalanceCells();

// Plays `seeds` levels of each cell (seeds base.seed onwards) on `jobs` worker processes, which
// pass their levels on through files in `workDir`. The runs come back cell by cell, seed by seed.
// False with `error` set when a worker could not be started or a level could not be played.
bool PlayBalanceRuns(const SimOptions& base, const std::vector<BalanceCell>& cells, int seeds, int jobs,
                     const std::string& workDir, std::vector<BalanceRun>& runs, std::string& error);

}  // namespace manifesto
