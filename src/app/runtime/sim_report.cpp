/*
 * Formats a finished level report, either as JSON through the record's field list or as one
 * sentence with fixed units and order.
 */
#include "app/runtime/sim_report.h"

#include <cstdio>

#include "platform/record_json.h"

namespace manifesto {

std::string ReportJson(const LevelReport& report) { return ToJson(report); }

std::string ReportText(const LevelReport& report) {
  // Longer text is cut at 511 characters, never written past the buffer.
  char line[512];
  // The casts match the format: %lld and %llu need long long, which the 64-bit types need not be
  // on every platform.
  std::snprintf(line, sizeof line,
                "%s %s seed %llu, %s bot: %s after %d days, score %lld, followers %lld, reaction %g of %g, "
                "%d news, %d perks, %lld frames in %.1f ms",
                report.ideology.c_str(), report.difficulty.c_str(), static_cast<unsigned long long>(report.seed),
                report.bot.c_str(), report.outcome.c_str(), report.days, static_cast<long long>(report.score),
                static_cast<long long>(report.followers), static_cast<double>(report.reaction),
                static_cast<double>(report.maxReaction), report.newsReleased, report.perksBought,
                static_cast<long long>(report.frames), report.wallMs);
  return line;
}

}  // namespace manifesto
