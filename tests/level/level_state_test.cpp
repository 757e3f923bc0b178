// The stored text of the level's daily log: exact layout, round trip, and unreadable text.
#include "level/level_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/record_json.h"
#include "platform/support/case_name.h"
#include "platform/support/log_capture.h"

namespace manifesto {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Pins the JSON form of LevelState in both directions. The two-day record built here is the common
// sample: one test compares its text character by character, one reads that text back and compares
// records, and the unreadable-text cases use it as old content that a failed read has to replace.
// The other tests start from a default record, to show what is written or kept when nothing was
// set.
LevelState TwoDayLog() {
  LevelState state;
  // Five billion does not fit in 32 bits, so Followers has to stay 64-bit in both writing and
  // reading.
  state.DayLogs.push_back(DayLog{DateEntry(1, 1, 2023), 0.05f, 0.25f, 1200, 5'000'000'000});
  state.DayLogs.push_back(DayLog{DateEntry(2, 1, 2023), 0.3f, 1.5f, 0, 0});
  state.FirstCountryDayLogs.push_back(DayLog{DateEntry(1, 1, 2023), 0, 0, 0, 42});
  return state;
}

TEST(LevelStateTest, NewRecordHasTwoEmptyArrays) {
  EXPECT_EQ(ToJson(LevelState{}), R"({"DayLogs":[],"FirstCountryDayLogs":[]})");
}

TEST(LevelStateTest, WritesMembersInDeclarationOrderWithNestedDates) {
  EXPECT_EQ(
      ToJson(TwoDayLog()),
      R"({"DayLogs":[)"
      R"({"Date":{"Day":1,"Month":1,"Year":2023},"Propaganda":0.05,"Appeal":0.25,"Reaction":1200,"Followers":5000000000},)"
      R"({"Date":{"Day":2,"Month":1,"Year":2023},"Propaganda":0.3,"Appeal":1.5,"Reaction":0,"Followers":0}],)"
      R"("FirstCountryDayLogs":[)"
      R"({"Date":{"Day":1,"Month":1,"Year":2023},"Propaganda":0,"Appeal":0,"Reaction":0,"Followers":42}]})");
}

TEST(LevelStateTest, ReadsBackWhatItWrote) {
  LevelState read;
  ASSERT_TRUE(FromJson(ToJson(TwoDayLog()), read, "LevelState"));
  EXPECT_EQ(read, TwoDayLog());
}

TEST(LevelStateTest, MissingMembersKeepTheirDefaults) {
  LevelState read;
  ASSERT_TRUE(FromJson(R"({"DayLogs":[{"Date":{"Day":3},"Followers":7}]})", read, "LevelState"));
  ASSERT_THAT(read.DayLogs, SizeIs(1));
  // The text gives just the day, so month and year stay at their default 0.
  EXPECT_EQ(read.DayLogs[0].Date, DateEntry(3, 0, 0));
  EXPECT_EQ(read.DayLogs[0].Followers, 7);
  EXPECT_THAT(read.FirstCountryDayLogs, IsEmpty());
}

struct BadText {
  std::string name;
  const char* text;
};

class LevelStateBadTextTest : public ::testing::TestWithParam<BadText> {};

TEST_P(LevelStateBadTextTest, GivesANewRecordAndOneErrorLine) {
  LogCapture log;
  // Starts from a filled record, so the comparison below fails if a rejected read leaves old days
  // behind.
  LevelState read = TwoDayLog();
  EXPECT_FALSE(FromJson(GetParam().text, read, "LevelState"));
  EXPECT_EQ(read, LevelState{});
  ASSERT_THAT(log.Lines(LogLevel::Error), SizeIs(1));
  EXPECT_THAT(log.Lines(LogLevel::Error)[0], HasSubstr("LevelState"));
}

// The first text breaks off inside an array. The others are well-formed JSON with a wrong type or,
// for the day, 99999999999, which is above the 32-bit limit of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelStateBadTextTest,
    ::testing::Values(BadText{"NotJson", "{\"DayLogs\":["}, BadText{"ArrayOfNumbers", R"({"DayLogs":[1,2]})"},
                      BadText{"FollowersAsText", R"({"DayLogs":[{"Followers":"many"}]})"},
                      BadText{"DayOutOfIntRange", R"({"DayLogs":[{"Date":{"Day":99999999999}}]})"}),
    CaseName{});

}  // namespace
}  // namespace manifesto
