// A resumed level against stored values it could never have written, and the daily flush that
// bounds what a kill can lose to the day under way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/stored_keys.h"
#include "news/released_news_data.h"
#include "platform/memory_preferences.h"
#include "platform/record_json.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;

// A resumable level in a consistent state. The defaults agree with each other: 5 March 2023 is 63
// days after 1 January (31 + 28 + 4), so a test that spoils one value knows the complaint comes
// from that value alone.
void StoreResumable(Preferences& preferences, int day = 5, int month = 3, int year = 2023, int daysFromStart = 63) {
  Write(preferences, keys::ResumeGame, 1);
  Write(preferences, keys::Day, day);
  Write(preferences, keys::Month, month);
  Write(preferences, keys::Year, year);
  Write(preferences, keys::DaysFromStart, daysFromStart);
}

// Counts saves across three day changes in a row, so a flush that worked only on the first day
// would fail on the second.
TEST(DailyFlushTest, EveryCompletedDayOfARunningLevelIsSaved) {
  LevelFixture world({.stored = [](Preferences& stored) { StoreResumable(stored); }, .start = LevelFixture::Start::FirstFrame});
  // The save counters belong to the in-memory store, not to the interface. The cast is to a
  // reference, so another kind of store throws here instead of giving a null pointer.
  auto& store = dynamic_cast<MemoryPreferences&>(world.preferences());
  const int firstDay = world.calendar().DaysFromStart;
  for (int day = firstDay + 1; day <= firstDay + 3; ++day) {
    // Taken anew for each day, before the frames run, so the difference below belongs to this day
    // alone.
    const int saves = store.SaveCount();
    ASSERT_TRUE(world.RunUntil([&] { return world.calendar().DaysFromStart == day; }, 60 * 5));
    // Exactly one more: a day without a save fails, and so does a day saved twice. The count is
    // read as soon as the new day is seen, so the save may not lag behind the calendar.
    EXPECT_EQ(store.SaveCount(), saves + 1) << "day " << day;
    // The save has to carry the day count itself; one that wrote other values only would still
    // resume on an older day.
    EXPECT_THAT(store.LastSavedKeys(), Contains("DaysFromStart"));
  }
}

// A calendar at the end of an int would overflow on its next day; an impossible date would skip
// the month's end. Each is read back with one line and the level's days go on.
TEST(StoredCalendarTest, OutOfRangeAndImpossibleDatesAreMended) {
  // The stored date and day count, what the calendar must hold after reading them, and a piece of
  // the error line that shows the refused value.
  struct Case {
    std::string name;
    int day, month, year, daysFromStart;
    DateEntry expected;
    int expectedDays;
    const char* logged;
  };
  // Only the bad part is replaced. A year of 2147483647 becomes 2023 with 31/12 and the count of
  // 10 kept, while a day count of 2147483647 becomes 0 with the date kept. An impossible day drops
  // to the end of its month: 31 April to 30, and 30 February 2024 to 28, not 29.
  const Case cases[] = {
      {"LastYearOfAnInt", 31, 12, std::numeric_limits<int>::max(), 10, DateEntry(31, 12, 2023), 10, "2147483647"},
      {"LastDayOfAnInt", 4, 4, 2024, std::numeric_limits<int>::max(), DateEntry(4, 4, 2024), 0, "2147483647"},
      {"ThirtiethOfFebruary", 30, 2, 2024, 40, DateEntry(28, 2, 2024), 40, "30/2/2024"},
      {"ThirtyFirstOfApril", 31, 4, 2024, 40, DateEntry(30, 4, 2024), 40, "31/4/2024"},
  };
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.name);
    LevelFixture world({.stored = [&bad](Preferences& stored) {
                          StoreResumable(stored, bad.day, bad.month, bad.year, bad.daysFromStart);
                        }});
    EXPECT_EQ(world.calendar().CurrentDate(), bad.expected);
    EXPECT_EQ(world.calendar().DaysFromStart, bad.expectedDays);
    EXPECT_THAT(world.log().Lines(LogLevel::Error), Contains(HasSubstr(bad.logged)));
    // Two more days, since the overflow or the skipped month end would show only when the calendar
    // moves on: a count mended to 0 has to reach 2, one kept at 10 has to reach 12.
    ASSERT_TRUE(world.RunUntil([&] { return world.calendar().DaysFromStart == bad.expectedDays + 2; }, 60 * 5));
  }
}

// Three ways to be out of range: infinite, not a number, and finite but negative. The last passes
// a plain finiteness check, so the sign needs one of its own.
TEST(StoredValuesTest, NotFiniteOrNegativeStatisticsReadAsTheirDefaults) {
  LevelFixture world({.stored = [](Preferences& stored) {
    StoreResumable(stored);
    Write(stored, keys::Money, std::numeric_limits<float>::infinity());
    Write(stored, keys::Propaganda, std::numeric_limits<float>::quiet_NaN());
    Write(stored, keys::Reaction, -500.0f);
  }});
  EXPECT_EQ(world.level().Money(), 0);
  // Only finiteness is asked here, so this test does not pin down the default of this statistic.
  EXPECT_TRUE(std::isfinite(world.level().Propaganda()));
  EXPECT_EQ(world.level().Reaction(), 0);
  const auto errors = world.log().Lines(LogLevel::Error);
  // The key is matched in its quotes together with the refused value, so a line that named the
  // wrong statistic would not pass.
  for (const char* key : {"\"Money\" holds inf", "\"Propaganda\" holds nan", "\"Reaction\" holds -500"}) {
    EXPECT_THAT(errors, Contains(HasSubstr(key)));
  }
}

// Negative followers would lose the level a day after it resumed, with a score of thousands.
TEST(StoredValuesTest, NationCountsOutsideThePopulationReadAsZero) {
  // One nation has a bad living count, the other a good living count beside an impossible dead
  // count. Together they show that each field is judged by itself and a bad one does not wipe its
  // neighbour.
  NationData negative;
  negative.infected = true;
  negative.followers = -5000;
  NationData beyond;
  beyond.infected = true;
  beyond.followers = 600;
  beyond.followersDead = 2'000'000;
  LevelFixture world({.stored = [](Preferences& stored) { StoreResumable(stored); },
                      .storedNations = {{NationId::US, negative}, {NationId::CA, beyond}},
                      .start = LevelFixture::Start::FirstFrame});
  EXPECT_EQ(world.nation(NationId::US).nationData.followers, 0);
  // Kept, although the dead count of the same record is refused.
  EXPECT_EQ(world.nation(NationId::CA).nationData.followers, 600);
  EXPECT_EQ(world.nation(NationId::CA).nationData.followersDead, 0);
  // The inner matchers apply to a single line, so the nation's key and its bad field must be
  // reported together, not in two unrelated lines.
  EXPECT_THAT(world.log().Lines(LogLevel::Error),
              AllOf(Contains(AllOf(HasSubstr("NationData_US"), HasSubstr("followers -5000"))),
                    Contains(AllOf(HasSubstr("NationData_CA"), HasSubstr("followersDead 2000000")))));
  EXPECT_GE(world.level().Followers(), 0);
}

// A record released once and listed ten thousand times is one problem, and not a missing record.
TEST(StoredValuesTest, RepeatedReleasedNewsIsReportedOnce) {
  // News 7 is in the catalogue and listed 10000 times with the same day; news 99 is not in the
  // catalogue and is listed twice with different days.
  ReleasedNewsData released;
  for (int i = 0; i < 10000; ++i) released.news.push_back({.newsId = 7, .nationId = -1, .daysFromStart = 1});
  released.news.push_back({.newsId = 99, .nationId = -1, .daysFromStart = 2});
  released.news.push_back({.newsId = 99, .nationId = -1, .daysFromStart = 3});
  LevelFixture world({.stored =
                          [&released](Preferences& stored) {
                            StoreResumable(stored);
                            stored.SetString(keys::ReleasedNews.name, ToJson(released));
                          },
                      .newsIds = {7, 8}});
  world.Frames(1);
  const auto errors = world.log().Lines(LogLevel::Error);
  // Two lines in all for 10002 records: one for the unknown news, one for the repeats. A line per
  // record would flood the log.
  EXPECT_THAT(errors, Contains(HasSubstr("ReleasedNews")).Times(2));
  EXPECT_THAT(errors, Contains(HasSubstr("the news 99 is not in the catalogue")));
  // 10000 entries of news 7 less the one that counts. The second entry of news 99 is not among
  // them, or the number would be 10000.
  EXPECT_THAT(errors, Contains(HasSubstr("9999 repeated entries")));
}

}  // namespace
}  // namespace manifesto
