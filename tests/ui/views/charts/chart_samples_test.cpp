// The charts' points from the day log: the end-of-game sampling and the months of the
// popularity chart.
#include "ui/views/charts/chart_samples.h"

#include <gtest/gtest.h>

#include <vector>

namespace manifesto {
namespace {

// Day i of a level that starts on 1 January, without leap years; propaganda and followers
// record i so that a sample shows which day it was taken from.
std::vector<DayLog> Days(int count) {
  static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::vector<DayLog> logs;
  DateEntry date{1, 1, 2023};
  for (int i = 0; i < count; ++i) {
    // The fields are date, propaganda, appeal, reaction and followers. Propaganda is a fraction,
    // so day 7 stores 0.07 and 7 followers. The date is pushed before it moves on, so index 0 is 1
    // January.
    logs.push_back({date, i / 100.0f, 0.5f, 25, i});
    // Month counts from 1 and the table from 0, hence the minus one. Index 30 is 31 January;
    // advancing past it gives day 32 > 31, so index 31 becomes 1 February.
    if (++date.Day > kLengths[date.Month - 1]) {
      date.Day = 1;
      if (++date.Month > 12) {
        date.Month = 1;
        ++date.Year;
      }
    }
  }
  return logs;
}

std::vector<float> Xs(const std::vector<Vector2>& points) {
  std::vector<float> xs;
  for (Vector2 point : points) xs.push_back(point.x);
  return xs;
}

TEST(EndGameSamplesTest, OneSampleEveryLogsDividedBySixteenAfterTheOrigin) {
  struct Case {
    int days;
    std::vector<float> xs;
  };
  // The step is the number of logs divided by 16 in whole numbers. 17 / 16 is 1, so days 1 to 16
  // follow the origin; 40 / 16 is 2, so days 2, 4 and on to 38 do. 5 / 16 is 0, which must yield
  // one sample at x 0 instead of looping on the spot, and no logs leave just the origin.
  const Case cases[] = {
      {16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {17, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {40, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38}},
      {5, {0, 0}},
      {0, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    const EndGameSeries series = SampleEndGameCharts(Days(c.days), 100);
    for (const auto* points : {&series.propaganda, &series.appeal, &series.reaction, &series.followers}) {
      EXPECT_EQ(Xs(*points), c.xs);
      // Followers begin at the first day's count instead of a fixed 0; this holds for them too
      // because Days gives day 0 no followers.
      EXPECT_EQ(points->front(), (Vector2{0, 0}));
    }
    // Each sample is the day at its own index.
    for (std::size_t i = 1; i < series.followers.size(); ++i) {
      // Days records i followers on day i, so a sample taken from a neighbouring day would have a
      // y that differs from its x.
      EXPECT_EQ(series.followers[i].y, series.followers[i].x);
    }
  }
}

TEST(EndGameSamplesTest, StatisticsBecomePercentagesAndFollowersStayPeople) {
  // 32 logs give a step of 2, so index 1 is the first real sample after the origin. All days are
  // alike, which makes the expected values independent of the day taken. The reaction is a share
  // of the limit: 30 of 120 is 25 percent.
  std::vector<DayLog> logs(32, DayLog{{1, 1, 2023}, 0.25f, 0.5f, 30, 123456789});
  const EndGameSeries series = SampleEndGameCharts(logs, 120);
  EXPECT_FLOAT_EQ(series.propaganda[1].y, 25);
  EXPECT_FLOAT_EQ(series.appeal[1].y, 50);
  EXPECT_FLOAT_EQ(series.reaction[1].y, 25);
  EXPECT_FLOAT_EQ(series.followers[1].y, 123456789.0f);
  // A limit of 0 must give 0 and not the result of a division by zero. With a limit of 12 the
  // share would be 30 / 12, or 250 percent, and is held at 100.
  EXPECT_EQ(SampleEndGameCharts(logs, 0).reaction[1].y, 0) << "no limit, no share of it";
  EXPECT_FLOAT_EQ(SampleEndGameCharts(logs, 12).reaction[1].y, 100) << "past the limit, as full as the HUD's bar";
}

TEST(EndGameSamplesTest, FollowersStartAsManyAsOnTheFirstDay) {
  // The count is beyond 32 bits, so it has to stay 64-bit until it becomes a float. A float holds
  // 8,000,000,000 exactly, which allows the exact comparison below.
  std::vector<DayLog> logs(32, DayLog{{1, 1, 2023}, 0.25f, 0.5f, 30, 8'000'000'000});
  const EndGameSeries series = SampleEndGameCharts(logs, 120);
  EXPECT_EQ(series.followers.front().y, 8'000'000'000.0f) << "a world held from the first day";
  // Propaganda still starts at 0 although the first day records 0.25; the first day's value is
  // used for followers.
  EXPECT_EQ(series.propaganda.front().y, 0);
}

TEST(EndGameTimeTicksTest, FourDaysFromTheFirstToTheLastSampledAtTheirX) {
  // 100 / 16 gives the step of 6, and the ticks split the span up to day 96 in three: 96 / 3 is
  // 32. Days 32 and 64 are not multiples of 6, so a tick need not fall on a sample.
  std::vector<DayLog> logs = Days(100);
  const std::vector<TimeTick> ticks = EndGameTimeTicks(logs);
  ASSERT_EQ(ticks.size(), kEndGameTimeTicks);
  // 100 logs sampled every 6 days: the last sample is day 96.
  const float expected[] = {0, 32, 64, 96};
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(ticks[i].x, expected[i]);
    // An x is also an index into the logs: x 32 is 2 February, as index 31 is 1 February.
    EXPECT_EQ(ticks[i].date.Day, logs[static_cast<std::size_t>(expected[i])].Date.Day);
    EXPECT_EQ(ticks[i].date.Month, logs[static_cast<std::size_t>(expected[i])].Date.Month);
  }
  EXPECT_TRUE(EndGameTimeTicks(Days(15)).empty()) << "a short level has its one sample at x 0";
}

TEST(MonthEndsTest, OnlyLastDaysOfMonthsTheLatestEightOldestFirst) {
  // The year has twelve month ends; keeping the latest eight drops January to April, so the first
  // one left is 31 May.
  const std::vector<DayLog> year = Days(365);
  const std::vector<DayLog> months = CollectMonthEnds(year);
  ASSERT_EQ(months.size(), 8u);
  EXPECT_EQ(months.front().Date, (DateEntry{31, 5, 2023}));
  EXPECT_EQ(months.back().Date, (DateEntry{31, 12, 2023}));
  EXPECT_EQ(CollectMonthEnds(Days(59)).size(), 2u) << "31 January and 28 February";
  EXPECT_TRUE(CollectMonthEnds(Days(30)).empty());
}

class PopularityTest : public ::testing::Test {
 protected:
  // The spans only view the caller's logs, so the tests keep their vectors in named variables that
  // outlive the input.
  static PopularityInput Input(std::span<const DayLog> world, std::span<const DayLog> first, bool selected,
                               bool completed, std::int64_t alive, std::int64_t firstPopulation = 0) {
    PopularityInput input;
    input.worldMonths = world;
    input.firstNationMonths = first;
    input.firstNationSelected = selected;
    input.firstNationCompleted = completed;
    input.totalAlivePopulation = alive;
    input.firstNationPopulation = firstPopulation;
    return input;
  }
  static std::vector<DayLog> Months(int count, std::int64_t followers) {
    std::vector<DayLog> logs;
    // These stand for month ends already collected, so the chart takes them as they are, even 28
    // January. The month number does not wrap, so count must not exceed 12.
    for (int month = 1; month <= count; ++month) logs.push_back({{28, month, 2023}, 0, 0, 0, followers});
    return logs;
  }
};

TEST_F(PopularityTest, ASingleMonthIsDrawnFromXZeroToOne) {
  const std::vector<DayLog> world = Months(1, 250);
  const PopularityChart chart = BuildPopularityChart(Input(world, {}, true, true, 1000));
  // 250 of 1000 people is 25 percent. One point makes no line, so a start at x 0 is put before it,
  // with no followers and full opposition, and the month itself moves to x 1.
  EXPECT_EQ(chart.ideology, (std::vector<Vector2>{{0, 0}, {1, 25}}));
  EXPECT_EQ(chart.opposition, (std::vector<Vector2>{{0, 100}, {1, 75}}));
  EXPECT_EQ(chart.monthX, std::vector<float>{1});
  EXPECT_FLOAT_EQ(chart.popularity, 25);
}

TEST_F(PopularityTest, BeforeItsCompletionTheFirstNationIsChartedThenTheWorld) {
  const std::vector<DayLog> world = Months(3, 500);
  const std::vector<DayLog> first = Months(2, 10);
  // The first nation is measured against its own 40 people, so 10 followers are 25 percent;
  // against the 1000 alive they would be 1.
  PopularityInput input = Input(world, first, true, false, 1000, 40);
  const PopularityChart before = BuildPopularityChart(input);
  EXPECT_TRUE(before.firstNationOnly);
  EXPECT_EQ(before.ideology, (std::vector<Vector2>{{0, 25}, {1, 25}}));
  EXPECT_EQ(before.months, (std::vector<int>{1, 2}));

  input.firstNationCompleted = true;
  const PopularityChart after = BuildPopularityChart(input);
  EXPECT_FALSE(after.firstNationOnly);
  EXPECT_EQ(after.ideology, (std::vector<Vector2>{{0, 50}, {1, 50}, {2, 50}}));
  EXPECT_EQ(after.opposition.back(), (Vector2{2, 50}));
}

TEST_F(PopularityTest, NoMonthOrNoFirstNationLeavesTheChartEmpty) {
  EXPECT_TRUE(BuildPopularityChart(Input({}, {}, true, false, 1000)).Empty());
  const std::vector<DayLog> world = Months(1, 250);
  // The world has a month here, but before completion the chart does not fall back on it.
  EXPECT_TRUE(BuildPopularityChart(Input(world, {}, false, false, 1000)).Empty())
      << "without a first nation there is no log of it";
  const std::vector<DayLog> empty = Months(2, 0);
  // Zero followers among zero people would be 0 / 0, which is not a number and would fail the
  // comparison with 0.
  const PopularityChart dead = BuildPopularityChart(Input(empty, {}, true, true, 0));
  EXPECT_EQ(dead.ideology.back().y, 0) << "no one alive divides nothing";
}

}  // namespace
}  // namespace manifesto
