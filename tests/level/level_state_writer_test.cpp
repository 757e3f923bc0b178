// The daily log written a day at a time reads exactly as the whole record written at once.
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
  writer.Write(state, text);
  EXPECT_EQ(text, ToJson(state));
  for (int day = 1; day <= 40; ++day) {
    state.DayLogs.push_back(Day(day, 0.05f * static_cast<float>(day), day * 1234567LL));
    // The first nation's log stops while the world's goes on.
    if (day <= 25) state.FirstCountryDayLogs.push_back(DayLog{DateEntry(day, 1, 2023), 0, 0, 0, day * 10LL});
    writer.Write(state, text);
    ASSERT_EQ(text, ToJson(state)) << "day " << day;
  }
}

TEST(LevelStateWriterTest, ANewRecordIsWrittenAfresh) {
  LevelStateWriter writer;
  LevelState state;
  std::string text;
  for (int day = 1; day <= 5; ++day) state.DayLogs.push_back(Day(day, 0.1f, day));
  writer.Write(state, text);
  state = LevelState{};
  state.DayLogs.push_back(Day(9, 0.3f, 99));
  writer.Write(state, text);
  EXPECT_EQ(text, ToJson(state));
}

}  // namespace
}  // namespace manifesto
