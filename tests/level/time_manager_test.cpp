// The calendar: day counting at each speed, month and year roll-overs, event order, the week
// test, stored keys, date arithmetic and bad input.
#include "level/time_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/support/case_name.h"
#include "platform/support/log_capture.h"
#include "support/test_engine.h"

namespace manifesto {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Drives the calendar frame by frame and checks its date, counters, events and stored values. A
// typical test calls Init with a date and counts, then RunFrames, which runs an engine frame and
// then Calculate at each step. The first Calculate after Init counts a day and raises the day and
// month events without moving the date. Many expected numbers rest on this: DaysFromStart grows by
// one more than the date does. Month lengths and periods are checked through static functions,
// without an engine.
constexpr int kLevelScene = 2;
// Frames of 1/60 s in one calendar day at normal speed.
constexpr int kFramesPerDay = 120;

class TimeManagerTest : public ::testing::Test {
 protected:
  // Loading the scene creates the calendar, but Init is left to each test, because the starting
  // date and counts differ.
  TimeManagerTest() {
    engine.scenes().Register(kLevelScene, [](SceneBuild& build) { build.Create<TimeManager>(); });
    engine.scenes().LoadScene(kLevelScene);
    calendar = TimeManager::Instance();
  }

  // The level advances the calendar once per frame while it runs.
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(0);
      calendar->Calculate();
    }
  }

  // Records from the moment of the call, so a test that wants to ignore the first frame's events
  // calls it after that frame. The names stay in the order raised, across the four events.
  void RecordEvents() {
    calendar->OnDayChanges.Add([this] { events.push_back("day"); });
    calendar->OnWeekChanges.Add([this] { events.push_back("week"); });
    calendar->OnMonthChanges.Add([this] { events.push_back("month"); });
    calendar->OnYearChanges.Add([this] { events.push_back("year"); });
  }

  TestEngine engine;
  TimeManager* calendar = nullptr;
  std::vector<std::string> events;
};

// Frame 1 counts the first day and frame 120 rolls the date, so the count is 2 while the date has
// moved once.
TEST_F(TimeManagerTest, TwoSecondsFromNewYearReachTheSecondDayCountedTwice) {
  calendar->Init(1, 1, 2023, 0, 0);
  RunFrames(kFramesPerDay);
  EXPECT_EQ(calendar->CurrentDate(), DateEntry(2, 1, 2023));
  EXPECT_EQ(calendar->DaysFromStart, 2);
}

struct FirstFrameCase {
  std::string name;
  DateEntry date;
  int daysFromStart;
  int secondsFromStart;
};

// The fixture already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class TimeManagerFirstFrameTest : public TimeManagerTest, public ::testing::WithParamInterface<FirstFrameCase> {};

TEST_P(TimeManagerFirstFrameTest, CountsADayAndRaisesDayThenMonthWithoutMovingTheDate) {
  const FirstFrameCase& tested = GetParam();
  calendar->Init(tested.date.Day, tested.date.Month, tested.date.Year, tested.daysFromStart, tested.secondsFromStart);
  RecordEvents();
  RunFrames(1);
  EXPECT_THAT(events, ElementsAre("day", "month"));
  EXPECT_EQ(calendar->CurrentDate(), tested.date);
  EXPECT_EQ(calendar->DaysFromStart, tested.daysFromStart + 1);
  // One frame is 1/60 s, less than a whole second, so the seconds stay as given.
  EXPECT_EQ(calendar->SecondsFromStart, tested.secondsFromStart);

  events.clear();
  // Together with the first frame this makes 119 frames, one short of the date change.
  RunFrames(kFramesPerDay - 2);
  EXPECT_THAT(events, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Levels, TimeManagerFirstFrameTest,
                         ::testing::Values(FirstFrameCase{"NewLevel", DateEntry(1, 1, 2023), 0, 0},
                                           FirstFrameCase{"ResumedOnFifteenthOfMarch", DateEntry(15, 3, 2023), 40, 80}),
                         CaseName{});

struct RollCase {
  std::string name;
  DateEntry from;
  DateEntry nextDay;
};

class TimeManagerRollTest : public TimeManagerTest, public ::testing::WithParamInterface<RollCase> {};

// The date must hold for 119 frames and change on the 120th. The count goes from 100 to 101 on the
// first frame and to 102 with the new date.
TEST_P(TimeManagerRollTest, OneDayLaterIsTheNextCalendarDay) {
  const RollCase& tested = GetParam();
  calendar->Init(tested.from.Day, tested.from.Month, tested.from.Year, 100, 0);
  RunFrames(kFramesPerDay - 1);
  EXPECT_EQ(calendar->CurrentDate(), tested.from);
  RunFrames(1);
  EXPECT_EQ(calendar->CurrentDate(), tested.nextDay);
  EXPECT_EQ(calendar->DaysFromStart, 102);
}

INSTANTIATE_TEST_SUITE_P(
    Months, TimeManagerRollTest,
    ::testing::Values(RollCase{"February28ToMarch1", DateEntry(28, 2, 2023), DateEntry(1, 3, 2023)},
                      RollCase{"January31ToFebruary1", DateEntry(31, 1, 2023), DateEntry(1, 2, 2023)},
                      RollCase{"April30ToMay1", DateEntry(30, 4, 2023), DateEntry(1, 5, 2023)},
                      RollCase{"November30ToDecember1", DateEntry(30, 11, 2023), DateEntry(1, 12, 2023)},
                      RollCase{"January30ToJanuary31", DateEntry(30, 1, 2023), DateEntry(31, 1, 2023)},
                      RollCase{"December31ToNextYear", DateEntry(31, 12, 2023), DateEntry(1, 1, 2024)}),
    CaseName{});

TEST_F(TimeManagerTest, YearRollOverRaisesYearThenDayThenMonthInOneFrame) {
  calendar->Init(31, 12, 2023, 100, 0);
  // Uses up the first frame before recording, so its day and month events do not mix with those of
  // the roll-over.
  RunFrames(1);
  RecordEvents();
  RunFrames(kFramesPerDay - 2);
  EXPECT_THAT(events, IsEmpty());

  int monthDuringYearEvent = 0;
  // This listener shows the state in the middle of the change: the month has already moved past
  // December to 13 and is set back to 1 only after the year event. Code that reads the month in
  // OnYearChanges has to expect 13.
  calendar->OnYearChanges.Add([&] { monthDuringYearEvent = calendar->CurrentDate().Month; });
  RunFrames(1);
  EXPECT_THAT(events, ElementsAre("year", "day", "month"));
  EXPECT_EQ(monthDuringYearEvent, 13);
  EXPECT_EQ(calendar->CurrentDate(), DateEntry(1, 1, 2024));
}

// Starting from 6, the first frame makes the count 7 but raises no week event; that comes with the
// second frame. A listener therefore sees the finished seventh day.
TEST_F(TimeManagerTest, WeekEventComesOneFrameAfterTheSeventhDayIsCounted) {
  calendar->Init(1, 1, 2023, 6, 0);
  RecordEvents();
  RunFrames(1);
  EXPECT_EQ(calendar->DaysFromStart, 7);
  EXPECT_THAT(events, ElementsAre("day", "month"));
  RunFrames(1);
  EXPECT_THAT(events, ElementsAre("day", "month", "week"));
  EXPECT_EQ(calendar->WeeksFromStart(), 1);
}

TEST_F(TimeManagerTest, NewLevelRaisesItsFirstWeekEventOnTheFrameAfterTheSeventhDay) {
  calendar->Init(1, 1, 2023, 0, 0);
  RecordEvents();
  // Day d of the month begins after (d - 1) days of frames; the first frame counted day 1.
  const int seventhDayFrame = 6 * kFramesPerDay;
  RunFrames(seventhDayFrame);
  EXPECT_EQ(calendar->DaysFromStart, 7);
  EXPECT_EQ(std::count(events.begin(), events.end(), "week"), 0);
  RunFrames(1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "week"), 1);
  // Frame 721 raised the first week event. These 839 frames lead to frame 1560, where the 14th day
  // is counted, and the second week event follows on frame 1561.
  RunFrames(7 * kFramesPerDay - 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "week"), 1);
  RunFrames(1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "week"), 2);
}

// The first frame turns 14 into 15, which is no multiple of seven, so a resumed level does not
// repeat the event of a week it had already finished.
TEST_F(TimeManagerTest, ResumedOnAWeekBoundaryRaisesNoWeekEvent) {
  calendar->Init(1, 1, 2023, 14, 0);
  RecordEvents();
  RunFrames(2);
  EXPECT_THAT(events, ElementsAre("day", "month"));
}

struct SpeedCase {
  std::string name;
  float timeScale;
  int frames;
  int day;
  int daysFromStart;
};

class TimeManagerSpeedTest : public TimeManagerTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(TimeManagerSpeedTest, DayLengthFollowsTheTimeScale) {
  const SpeedCase& tested = GetParam();
  calendar->Init(1, 1, 2023, 0, 0);
  engine.clock().SetTimeScale(tested.timeScale);
  RunFrames(tested.frames);
  EXPECT_EQ(calendar->CurrentDate().Day, tested.day);
  EXPECT_EQ(calendar->DaysFromStart, tested.daysFromStart);
}

// The day takes two seconds of scaled time, so at scale 2 it lasts 60 frames. In 600 frames that
// gives ten date changes, day 11, and a count of 11 with the first frame's day. At scale 0 the
// date stands still, yet the first frame still counts its day.
INSTANTIATE_TEST_SUITE_P(Speeds, TimeManagerSpeedTest,
                         ::testing::Values(SpeedCase{"NormalJustBeforeTwoSeconds", 1, 119, 1, 1},
                                           SpeedCase{"NormalTwoSeconds", 1, 120, 2, 2},
                                           SpeedCase{"FastJustBeforeOneSecond", 2, 59, 1, 1},
                                           SpeedCase{"FastOneSecond", 2, 60, 2, 2},
                                           SpeedCase{"FastTenSeconds", 2, 600, 11, 11},
                                           SpeedCase{"PausedTenSeconds", 0, 600, 1, 1}),
                         CaseName{});

TEST_F(TimeManagerTest, StoresTheCalendarEveryFrame) {
  calendar->Init(15, 3, 2023, 40, 80);
  Preferences& preferences = engine.preferences();
  RunFrames(1);
  EXPECT_EQ(preferences.GetInt("Day"), 15);
  EXPECT_EQ(preferences.GetInt("DaysFromStart"), 41);

  // Brings the total to 180 frames, or three seconds: the seconds go from 80 to 83, and the date
  // changes once, on frame 120, which takes the count from 41 to 42.
  RunFrames(3 * 60 - 1);
  EXPECT_EQ(preferences.GetInt("Day"), 16);
  EXPECT_EQ(preferences.GetInt("Month"), 3);
  EXPECT_EQ(preferences.GetInt("Year"), 2023);
  EXPECT_EQ(preferences.GetInt("SecondsFromStart"), 83);
  EXPECT_EQ(preferences.GetInt("DaysFromStart"), 42);
}

// Runs without the fixture, which would load the scene at once. Here 300 frames, five seconds,
// pass before the load, and 90 frames, 1.5 seconds, after it. The stored 10 plus one whole second
// gives 11; counting from the engine's start would give 16.
TEST(TimeManagerLevelLoadTest, SecondsFromStartCountFromTheLevelLoadNotTheEngineStart) {
  TestEngine engine;
  engine.scenes().Register(kLevelScene, [](SceneBuild& build) { build.Create<TimeManager>(); });
  for (int i = 0; i < 300; ++i) engine.RunFrame(0);
  engine.scenes().LoadScene(kLevelScene);
  TimeManager* calendar = TimeManager::Instance();
  calendar->Init(1, 1, 2023, 0, 10);
  for (int i = 0; i < 90; ++i) {
    engine.RunFrame(0);
    calendar->Calculate();
  }
  EXPECT_EQ(calendar->SecondsFromStart, 11);
}

// Sets the counter directly, since the result depends on it alone: 0 to 6 give 0 and 7 to 13 give
// 1.
TEST_F(TimeManagerTest, WeeksFromStartIsWholeWeeksOfCountedDays) {
  for (int days = 0; days <= 13; ++days) {
    calendar->DaysFromStart = days;
    EXPECT_EQ(calendar->WeeksFromStart(), days < 7 ? 0 : 1) << days << " days";
  }
}

struct BadDateCase {
  std::string name;
  DateEntry stored;
  DateEntry used;
};

class TimeManagerBadDateTest : public TimeManagerTest, public ::testing::WithParamInterface<BadDateCase> {};

// Only the part out of range is replaced by 1, and the rest of the date is kept: 5/13/2023 becomes
// 5/1/2023. The date is read after one frame, which does not move it.
TEST_P(TimeManagerBadDateTest, InitLogsAndUsesTheFirstDayOrMonth) {
  const BadDateCase& tested = GetParam();
  LogCapture log;
  calendar->Init(tested.stored.Day, tested.stored.Month, tested.stored.Year, 3, 0);
  ASSERT_THAT(log.Lines(LogLevel::Error), SizeIs(1));
  EXPECT_THAT(log.Lines(LogLevel::Error)[0], HasSubstr("Calendar"));
  RunFrames(1);
  EXPECT_EQ(calendar->CurrentDate(), tested.used);
}

INSTANTIATE_TEST_SUITE_P(Dates, TimeManagerBadDateTest,
                         ::testing::Values(BadDateCase{"MonthZero", DateEntry(5, 0, 2023), DateEntry(5, 1, 2023)},
                                           BadDateCase{"MonthThirteen", DateEntry(5, 13, 2023), DateEntry(5, 1, 2023)},
                                           BadDateCase{"DayZero", DateEntry(0, 4, 2023), DateEntry(1, 4, 2023)},
                                           BadDateCase{"NegativeDay", DateEntry(-3, 4, 2023), DateEntry(1, 4, 2023)}),
                         CaseName{});

TEST(TimeManagerDuplicateTest, ASecondCalendarDestroysItself) {
  TestEngine engine;
  TimeManager* first = nullptr;
  // The address is captured by reference because the builder runs only at LoadScene; the first
  // calendar created must remain the instance.
  engine.scenes().Register(kLevelScene, [&first](SceneBuild& build) {
    first = &build.Create<TimeManager>();
    build.Create<TimeManager>();
  });
  engine.scenes().LoadScene(kLevelScene);
  // The second calendar has to be gone after this one frame.
  engine.RunFrame(0);
  EXPECT_THAT(engine.scenes().FindAll<TimeManager>(), ElementsAre(first));
  EXPECT_EQ(TimeManager::Instance(), first);
}

TEST_F(TimeManagerTest, MonthNamesByNumber) {
  EXPECT_EQ(calendar->GetMonthNameByNumber(1), "jan");
  EXPECT_EQ(calendar->GetMonthNameByNumber(3), "mar");
  EXPECT_EQ(calendar->GetMonthNameByNumber(12), "dec");
}

TEST_F(TimeManagerTest, MonthNameOutsideTheYearIsEmptyAndLogged) {
  for (int number : {0, 13, -1}) {
    // A new capture for each number, so one error line is expected per call rather than three at
    // the end.
    LogCapture log;
    EXPECT_EQ(calendar->GetMonthNameByNumber(number), "") << number;
    EXPECT_THAT(log.Lines(LogLevel::Error), SizeIs(1)) << number;
  }
}

// The function takes no year, so February has 28 days in every year. Numbers outside 1 to 12 give
// 31.
TEST(TimeManagerLastDayTest, LengthsOfTheMonthsWithoutLeapYears) {
  const std::vector<std::pair<int, int>> lengths = {{1, 31},  {2, 28},  {3, 31}, {4, 30},  {5, 31},
                                                    {6, 30},  {7, 31},  {8, 31}, {9, 30},  {10, 31},
                                                    {11, 30}, {12, 31}, {0, 31}, {13, 31}, {-1, 31}};
  for (const auto& [month, days] : lengths) {
    EXPECT_EQ(TimeManager::GetLastDayOfMonth(month), days) << "month " << month;
  }
}

struct PeriodCase {
  std::string name;
  DateEntry start;
  DateEntry period;
  DateEntry result;
};

class TimeManagerPeriodTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(TimeManagerPeriodTest, PeriodToDate) {
  const PeriodCase& tested = GetParam();
  EXPECT_EQ(TimeManager::PeriodToDate(tested.start, tested.period), tested.result);
}

// Months and years are added first, then the days are carried by the length of the month reached.
// In the first case 20 January plus one month is 20 February, and 20 + 15 = 35 less 28 gives 7
// March; adding the days first would give 4 March. Months carry too: 11 + 3 = 14 becomes February
// of the next year.
INSTANTIATE_TEST_SUITE_P(
    Periods, TimeManagerPeriodTest,
    ::testing::Values(
        PeriodCase{"DaysOverflowTheReachedFebruary", DateEntry(20, 1, 2023), DateEntry(15, 1, 0),
                   DateEntry(7, 3, 2023)},
        PeriodCase{"ThirtyDaysStayInJanuary", DateEntry(1, 1, 2023), DateEntry(30, 0, 0), DateEntry(31, 1, 2023)},
        PeriodCase{"MonthsCarryIntoTheNextYear", DateEntry(10, 11, 2023), DateEntry(0, 3, 0), DateEntry(10, 2, 2024)},
        PeriodCase{"DaysCarryIntoTheNextYear", DateEntry(20, 12, 2023), DateEntry(15, 0, 0), DateEntry(4, 1, 2024)},
        PeriodCase{"YearsAdd", DateEntry(5, 6, 2023), DateEntry(1, 2, 2), DateEntry(6, 8, 2025)}),
    CaseName{});

}  // namespace
}  // namespace manifesto
