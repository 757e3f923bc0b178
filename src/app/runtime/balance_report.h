// manifesto-sim --report: plays the balance levels and writes balance.md with its tables (win
// rate, length in days and minutes at play speed, score, the early game, reaction curves, the
// perks the winners bought, news coverage and the targets the content is tuned to) and its charts.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/runtime/balance_runs.h"
#include "app/runtime/sim_options.h"

namespace manifesto {

struct NewsContent;

// Calendar days a player sees go by per real minute at the normal speed.
inline constexpr double kDaysPerPlayMinute = 30;

// The Markdown text over `runs` (as PlayBalanceRuns returns them: `seeds` per cell from
// `firstSeed`), linking the chart files given. `rootPerks` are the perks no other perk leads to.
std::string BalanceMarkdown(const std::vector<BalanceRun>& runs, std::uint64_t firstSeed, int seeds,
                            const std::string& command,
                            const std::vector<std::string>& chartFiles, const NewsContent& catalogue,
                            const std::set<int>& rootPerks);

// Plays the levels, writes DIR/balance.md and DIR/*.png; the exit code of manifesto-sim (0, or 1
// with the reason on stderr).
int WriteBalanceReport(const SimOptions& options, const std::string& command);

}  // namespace manifesto
