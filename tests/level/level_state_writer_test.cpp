// The daily log written a day at a time, in place, reads exactly as the whole record written at once.
#include "level/level_state_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/record_json.h"

namespace manifesto {
namespace {

DayLog Day(int day, float value, std::int64_t followers) {
  return DayLog{DateEntry(day, 1 + day % 12, 2023), value, value / 3, value * 7, followers};
}

TEST(LevelStateWriterTest, DayByDayMatchesTheWholeRecord) {
  LevelStateWriter writer;
  LevelState state;
  std::string text;
  writer.Record(state);
  EXPECT_TRUE(writer.Produce(text, false));
  EXPECT_EQ(text, ToJson(state));
  for (int day = 1; day <= 40; ++day) {
    state.DayLogs.push_back(Day(day, 0.05f * static_cast<float>(day), day * 1234567LL));
    // The first nation's log stops while the world's goes on.
    if (day <= 25) state.FirstCountryDayLogs.push_back(DayLog{DateEntry(day, 1, 2023), 0, 0, 0, day * 10LL});
    writer.Record(state);
    // Some days are recorded twice before the text is asked for, as a flush comes once a day at most.
    if (day % 3 == 0) continue;
    EXPECT_TRUE(writer.Produce(text, true));
    ASSERT_EQ(text, ToJson(state)) << "day " << day;
  }
  EXPECT_FALSE(writer.Produce(text, true)) << "nothing new was recorded";
  EXPECT_EQ(text, ToJson(state));
}

TEST(LevelStateWriterTest, TextWrittenByOthersIsReplacedWhole) {
  LevelStateWriter writer;
  LevelState state;
  state.DayLogs.push_back(Day(1, 0.2f, 7));
  writer.Record(state);
  std::string text = R"({"DayLogs":[]})";
  EXPECT_TRUE(writer.Produce(text, false));
  EXPECT_EQ(text, ToJson(state));
  std::string same = text;
  EXPECT_FALSE(writer.Produce(same, false));
}

TEST(LevelStateWriterTest, ANewRecordIsWrittenAfresh) {
  LevelStateWriter writer;
  LevelState state;
  std::string text;
  for (int day = 1; day <= 5; ++day) state.DayLogs.push_back(Day(day, 0.1f, day));
  writer.Record(state);
  writer.Produce(text, false);
  state = LevelState{};
  state.DayLogs.push_back(Day(9, 0.3f, 99));
  writer.Record(state);
  EXPECT_TRUE(writer.Produce(text, true));
  EXPECT_EQ(text, ToJson(state));
}

}  // namespace
}  // namespace manifesto
