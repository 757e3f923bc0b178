// The points the statistics charts draw, taken from the level's day log: the end-of-game
// samples of the whole level and the popularity of the last months in the perk view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "level/day_log.h"
#include "platform/math_types.h"

namespace manifesto {

// Samples taken after the origin of a long level: 15 or 16, one every logs ÷ 16 days.
inline constexpr std::size_t kEndGameSamples = 16;
// Month ends the popularity chart goes back.
inline constexpr std::size_t kPopularityMonths = 8;

struct EndGameSeries {
  std::vector<Vector2> propaganda;
  std::vector<Vector2> appeal;
  std::vector<Vector2> reaction;
  std::vector<Vector2> followers;
};

// Each series starts at x 0, at 0 but for the followers, who start as many as on the first day (all
// of them under Militarism); propaganda, appeal and reaction (as a share of `maxReaction`, at most
// all of it) are percentages, followers are people. A level of fewer than 16 days gives one sample
// at x 0 taken from its first day.
EndGameSeries SampleEndGameCharts(std::span<const DayLog> logs, float maxReaction);

// Where the end charts' time axis is labelled: the first and the last sampled day and two between,
// at the x of their day; none for a level too short to spread its samples.
struct TimeTick {
  float x = 0;
  DateEntry date;
};
inline constexpr std::size_t kEndGameTimeTicks = 4;
std::vector<TimeTick> EndGameTimeTicks(std::span<const DayLog> logs);

// Logs that fall on the last day of their month, the latest `limit` of them, oldest first.
std::vector<DayLog> CollectMonthEnds(std::span<const DayLog> logs, std::size_t limit = kPopularityMonths);

struct PopularityInput {
  std::span<const DayLog> worldMonths;
  std::span<const DayLog> firstNationMonths;
  bool firstNationSelected = false;
  bool firstNationCompleted = false;
  std::int64_t totalAlivePopulation = 0;
  std::int64_t firstNationPopulation = 0;
};

struct PopularityChart {
  // Percentages of the population, one point per month.
  std::vector<Vector2> ideology;
  std::vector<Vector2> opposition;
  // The months charted, oldest first (1 to 12), each at the x of its points.
  std::vector<int> months;
  std::vector<float> monthX;
  // The latest month's popularity, in percent.
  float popularity = 0;
  // Charted from the first nation's log, not the world's.
  bool firstNationOnly = false;

  bool Empty() const { return months.empty(); }
};

// The world's months once the first nation is completed, before that the first nation's. A
// single month is drawn from a point at x 0 to the month at x 1, so that it still shows a line.
PopularityChart BuildPopularityChart(const PopularityInput& input);

}  // namespace manifesto
