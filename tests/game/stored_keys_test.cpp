// Typed reads of the stored keys: a number outside its key's range, or not finite, reads as the
// key's default with one logged line naming key and value.
#include "game/stored_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/memory_preferences.h"
#include "platform/support/log_capture.h"

namespace manifesto {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Pairs a key with a value it must refuse and the default that should come back. The key is held
// by pointer, so each row refers to the shared key object itself.
struct FloatCase {
  const StoredKey* key;
  float stored;
  float read;
};

TEST(StoredKeysTest, FloatsOutsideTheirRangeReadAsTheDefaultWithOneLine) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const FloatCase cases[] = {
      {&keys::Money, kNaN, 0},           {&keys::Money, kInfinity, 0},        {&keys::Money, -5, 0},
      {&keys::Propaganda, -1, 0},        {&keys::Propaganda, kNaN, 0},        {&keys::Reaction, kNaN, 0},
      {&keys::Reaction, -kInfinity, 0},  {&keys::MusicVolume, 3, 0},          {&keys::Fake, kInfinity, 0},
      {&keys::MoneyPerSecond, kNaN, 0},  {&keys::ReactionWarningValue, -1, 0},
  };
  for (const FloatCase& bad : cases) {
    // All rows fail on the same source lines, so the trace is what tells which key and value were
    // being tried.
    SCOPED_TRACE(std::string(bad.key->name) + " " + std::to_string(bad.stored));
    MemoryPreferences store;
    Write(store, *bad.key, bad.stored);
    // Constructed after the write, so the lines checked below belong to the read.
    LogCapture log;
    // NaN is unequal to itself, so a NaN passed through would fail this comparison instead of
    // slipping by.
    EXPECT_EQ(ReadFloat(store, *bad.key), bad.read);
    // ElementsAre with one matcher demands exactly one line. The quotes around the name matter: a
    // line about "MoneyPerSecond" cannot pass for one about "Money".
    EXPECT_THAT(log.Lines(LogLevel::Error), ElementsAre(HasSubstr("\"" + std::string(bad.key->name) + "\"")));
  }
}

TEST(StoredKeysTest, NumbersWithinTheirRangeAndMissingKeysReadWithoutALine) {
  MemoryPreferences store;
  Write(store, keys::Money, 1234.5f);
  Write(store, keys::Reaction, 5e9f);
  Write(store, keys::Difficult, 2);
  // The largest finite float is a legal warning value, in contrast to infinity, which is refused
  // for other keys above.
  Write(store, keys::ReactionWarningValue, std::numeric_limits<float>::max());
  LogCapture log;
  EXPECT_EQ(ReadFloat(store, keys::Money), 1234.5f);
  EXPECT_EQ(ReadFloat(store, keys::Reaction), 5e9f);
  EXPECT_EQ(ReadInt(store, keys::Difficult), 2);
  EXPECT_EQ(ReadFloat(store, keys::ReactionWarningValue), std::numeric_limits<float>::max());
  // Nothing was written under this key, so 20 is its default, and a missing key logs no error.
  EXPECT_EQ(ReadInt(store, keys::StateCoupPrice), 20);
  EXPECT_THAT(log.Lines(LogLevel::Error), IsEmpty());
}

TEST(StoredKeysTest, IntsOutsideTheirRangeReadAsTheDefaultWithOneLine) {
  struct IntCase {
    const StoredKey* key;
    int stored;
    int read;
  };
  // Several defaults here are not zero (2023, 1 and 20), which shows that the read falls back to
  // the key's own default and not to a common zero.
  const IntCase cases[] = {
      {&keys::PrevDifficultIndex, 5, 0}, {&keys::Difficult, -1, 0},           {&keys::Year, 2147483647, 2023},
      {&keys::Day, 0, 1},                {&keys::Month, 13, 1},               {&keys::DaysFromStart, 2147483647, 0},
      {&keys::DaysFromStart, -3, 0},     {&keys::SecondsFromStart, -1, 0},    {&keys::StateCoupPrice, -20, 20},
  };
  for (const IntCase& bad : cases) {
    SCOPED_TRACE(std::string(bad.key->name) + " " + std::to_string(bad.stored));
    MemoryPreferences store;
    Write(store, *bad.key, bad.stored);
    LogCapture log;
    EXPECT_EQ(ReadInt(store, *bad.key), bad.read);
    EXPECT_THAT(log.Lines(LogLevel::Error), ElementsAre(HasSubstr(std::to_string(bad.stored))));
  }
}

}  // namespace
}  // namespace manifesto
