// The flags of manifesto-sim: parsed once, checked strictly, with one-line errors.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/freedom_mode_data.h"
#include "game/ideology_item.h"

namespace manifesto {

struct SimOptions {
  IdeologyType ideology = IdeologyType::Communism;
  // --ideology all: every run is played under each of the nine ideologies in turn.
  bool everyIdeology = false;
  // Prints, after the runs, how often each news record was released over all of them.
  bool coverage = false;
  GameDifficult difficulty = GameDifficult::Easy;
  std::uint64_t seed = 1;
  std::string bot = "greedy";
  // Calendar days after which a level that has not ended counts as a timeout.
  int maxDays = 4000;
  bool json = false;
  int runs = 1;
  // Used only under FreedomMode; without --freedom the level gets the settings panel's initial ones.
  std::optional<FreedomModeData> freedom;
  bool checkContent = false;
  bool help = false;
  // Empty: the store lives in memory and dies with the run.
  std::string dataDir;
  bool resume = false;
  // Prints the values a level read from the store at start and the day of every flush.
  bool traceStore = false;
  // --report: the balance report goes to this folder; empty for none.
  std::string reportDir;
  // Levels played at once for the report; 0 for one per core.
  int jobs = 0;
  // --runs was given; the report otherwise plays kReportSeeds levels per cell.
  bool runsGiven = false;
  static constexpr int kReportSeeds = 100;
};

struct SimParseResult {
  SimOptions options;
  std::string error;  // empty when the flags are good
};

SimParseResult ParseSimOptions(const std::vector<std::string>& arguments);
std::string SimUsage();

// "percent,impact,colour,war,maxReaction" as --freedom takes it; false with `error` set otherwise.
bool ParseFreedomSettings(const std::string& text, FreedomModeData& settings, std::string& error);

}  // namespace manifesto
