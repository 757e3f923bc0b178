// Sampling the day log for the charts.
#include "ui/views/charts/chart_samples.h"

#include <algorithm>

#include "level/time_manager.h"

namespace manifesto {

namespace {

float Percent(std::int64_t part, std::int64_t whole) {
  if (whole <= 0) return 0;
  return static_cast<float>(static_cast<double>(part) * 100 / static_cast<double>(whole));
}

}  // namespace

EndGameSeries SampleEndGameCharts(std::span<const DayLog> logs, float maxReaction) {
  EndGameSeries series;
  for (auto* points : {&series.propaganda, &series.appeal, &series.reaction, &series.followers}) {
    points->reserve(kEndGameSamples + 2);
    points->push_back({0, 0});
  }
  // A rise from nothing would draw a dark wedge at the start of a world held from the first day.
  if (!logs.empty()) series.followers.front().y = static_cast<float>(logs.front().Followers);
  const std::size_t step = logs.size() / kEndGameSamples;
  std::size_t next = step;
  for (std::size_t i = 0; i < logs.size(); ++i) {
    if (i != next) continue;
    const DayLog& log = logs[i];
    const auto x = static_cast<float>(next);
    series.propaganda.push_back({x, log.Propaganda * 100});
    series.appeal.push_back({x, log.Appeal * 100});
    // Up to the limit, as the HUD's bar shows it: a classic movement's reaction runs on past it.
    series.reaction.push_back({x, maxReaction > 0 ? std::min(log.Reaction / maxReaction, 1.0f) * 100 : 0});
    series.followers.push_back({x, static_cast<float>(log.Followers)});
    // With a step of 0 the walk stays on index 0, so a short level is sampled once.
    next += step;
  }
  return series;
}

std::vector<TimeTick> EndGameTimeTicks(std::span<const DayLog> logs) {
  const std::size_t step = logs.size() / kEndGameSamples;
  if (step == 0) return {};
  const std::size_t last = (logs.size() - 1) / step * step;
  std::vector<TimeTick> ticks;
  ticks.reserve(kEndGameTimeTicks);
  for (std::size_t tick = 0; tick < kEndGameTimeTicks; ++tick) {
    const std::size_t day = last * tick / (kEndGameTimeTicks - 1);
    ticks.push_back({static_cast<float>(day), logs[day].Date});
  }
  return ticks;
}

std::vector<DayLog> CollectMonthEnds(std::span<const DayLog> logs, std::size_t limit) {
  std::vector<DayLog> months;
  for (auto log = logs.rbegin(); log != logs.rend() && months.size() < limit; ++log) {
    if (log->Date.Day == TimeManager::GetLastDayOfMonth(log->Date.Month)) months.push_back(*log);
  }
  std::ranges::reverse(months);
  return months;
}

PopularityChart BuildPopularityChart(const PopularityInput& input) {
  PopularityChart chart;
  const bool world = input.firstNationCompleted;
  const std::span<const DayLog> months = world ? input.worldMonths : input.firstNationMonths;
  const std::int64_t population = world ? input.totalAlivePopulation : input.firstNationPopulation;
  const std::size_t counted =
      !input.firstNationSelected || world ? input.worldMonths.size() : input.firstNationMonths.size();
  if (counted == 1) {
    chart.ideology.push_back({0, 0});
    chart.opposition.push_back({0, 100});
  }
  chart.firstNationOnly = !world;
  const std::size_t shown = std::min(months.size(), kPopularityMonths);
  for (std::size_t k = 0; k < shown; ++k) {
    const DayLog& month = months[k];
    const float x = months.size() == 1 ? 1 : static_cast<float>(k);
    chart.popularity = Percent(month.Followers, population);
    chart.ideology.push_back({x, chart.popularity});
    chart.opposition.push_back({x, Percent(population - month.Followers, population)});
    chart.months.push_back(month.Date.Month);
    chart.monthX.push_back(x);
  }
  return chart;
}

}  // namespace manifesto
