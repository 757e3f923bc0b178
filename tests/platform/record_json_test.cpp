// Record JSON: exact written text, round trips, tolerant reading and rejection of bad text.
#include "platform/record_json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "platform/support/case_name.h"
#include "platform/support/log_capture.h"

namespace manifesto {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Exercises ToJson and FromJson on small records that cover the supported member kinds: numbers,
// booleans, strings, enums, nested records, vectors and fixed arrays. Each record lists its
// members through MANIFESTO_RECORD_FIELDS, and those names are the JSON keys. Writing tests
// compare the exact text, while reading tests start from a default or deliberately stale record
// and check the result, the returned bool and, through LogCapture, the logged errors. Accepted
// text fills in the members it holds; rejected text leaves a default record.
enum class Mood { Calm = 0, Angry = 3 };

struct DateEntry {
  int Day = 0;
  int Month = 0;
  int Year = 0;
  MANIFESTO_RECORD_FIELDS(Day, Month, Year)
  bool operator==(const DateEntry&) const = default;
};

struct DayLog {
  DateEntry Date;
  float Propaganda = 0;
  float Reaction = 0;
  // Needs 64 bits: the tests store 9,000,000,000, beyond the range of a 32-bit integer.
  std::int64_t Followers = 0;
  MANIFESTO_RECORD_FIELDS(Date, Propaganda, Reaction, Followers)
  bool operator==(const DayLog&) const = default;
};

// Most defaults here are not zero, so a record reset to its defaults can be told from one that was
// merely zeroed. The equality operator lets the tests compare whole records, nested logs included.
struct LevelLog {
  std::string name = "level";
  bool resumed = true;
  Mood mood = Mood::Angry;
  std::vector<DayLog> DayLogs;
  std::array<int, 3> slots{7, 8, 9};
  std::vector<bool> flags;
  double share = 0.5;
  std::uint32_t seed = 1;
  MANIFESTO_RECORD_FIELDS(name, resumed, mood, DayLogs, slots, flags, share, seed)
  bool operator==(const LevelLog&) const = default;
};

struct Setting {
  bool enabled = false;
  // Sits between two other members so that the text expected around it stays fixed while the float
  // varies.
  float volume = 0;
  int count = 0;
  MANIFESTO_RECORD_FIELDS(enabled, volume, count)
};

struct Labelled {
  std::string text;
  MANIFESTO_RECORD_FIELDS(text)
};

TEST(RecordJsonTest, NestedRecordRoundTrips) {
  // Every member gets a value other than its default, so one that was dropped in writing or
  // skipped in reading makes the final comparison fail. Several sit at the edge of their type,
  // such as the largest int and the largest uint32.
  LevelLog log;
  log.name = "Коммунизм \"red\"\n";
  log.resumed = false;
  log.mood = Mood::Calm;
  log.DayLogs = {{{1, 2, 1917}, 0.05f, 0.99f, 9'000'000'000}, {{31, 12, 2024}, -0.0012f, 100.f, -1}};
  log.slots = {-1, 0, std::numeric_limits<int>::max()};
  log.flags = {true, false, true};
  log.share = 0.1;
  log.seed = std::numeric_limits<std::uint32_t>::max();

  LevelLog read;
  ASSERT_TRUE(FromJson(ToJson(log), read, "LevelLog"));
  EXPECT_EQ(read, log);
}

TEST(RecordJsonTest, WritesMembersInDeclarationOrderWithoutSpaces) {
  DayLog log{{3, 4, 1990}, 0.05f, -0.0012f, 12};
  EXPECT_EQ(ToJson(log), R"({"Date":{"Day":3,"Month":4,"Year":1990},"Propaganda":0.05,"Reaction":-0.0012,"Followers":12})");
  // The enum is written as its number, so Mood::Angry appears as 3, and empty vectors are still
  // written as [].
  EXPECT_EQ(ToJson(LevelLog{}), R"({"name":"level","resumed":true,"mood":3,"DayLogs":[],"slots":[7,8,9],"flags":[],"share":0.5,"seed":1})");
}

struct FloatTextCase {
  float value;
  const char* text;
};

class RecordJsonFloatTextTest : public ::testing::TestWithParam<FloatTextCase> {};

TEST_P(RecordJsonFloatTextTest, WritesShortestText) {
  Setting setting{true, GetParam().value, -3};
  EXPECT_EQ(ToJson(setting), std::string(R"({"enabled":true,"volume":)") + GetParam().text + R"(,"count":-3})");
}

// The text is the shortest that identifies the float, so 0.05f does not show the digits of its
// double value. A whole number such as 1.0f loses its decimal point, which obliges the reader to
// take integers for float members. JSON has no notation for NaN or infinity, and they are written
// as 0.
INSTANTIATE_TEST_SUITE_P(Values, RecordJsonFloatTextTest,
                         ::testing::Values(FloatTextCase{0.05f, "0.05"}, FloatTextCase{0.99f, "0.99"},
                                           FloatTextCase{-0.0012f, "-0.0012"}, FloatTextCase{1.0f, "1"},
                                           FloatTextCase{1e-5f, "1e-05"}, FloatTextCase{3e38f, "3e+38"},
                                           FloatTextCase{std::numeric_limits<float>::quiet_NaN(), "0"},
                                           FloatTextCase{std::numeric_limits<float>::infinity(), "0"},
                                           FloatTextCase{-std::numeric_limits<float>::infinity(), "0"}));

TEST(RecordJsonTest, FloatsReadBackExactly) {
  // A spread of bit patterns over every exponent, plus a value whose shortest text would
  // round to a neighbour when read through a double.
  std::vector<float> values{0x1.5c87fap-84f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(), std::numeric_limits<float>::min()};
  // 0x7f800000 is the bit pattern of infinity, so the loop stays on finite values. The step is
  // 534640, well below the 2^23 patterns that share an exponent, which gives about 15 samples for
  // each. The sign of zero is not checked, as -0 equals 0.
  for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 0x7f800000u / 4001) {
    values.push_back(std::bit_cast<float>(bits));
    values.push_back(-std::bit_cast<float>(bits));
  }
  for (float value : values) {
    Setting read;
    ASSERT_TRUE(FromJson(ToJson(Setting{false, value, 0}), read, "Setting"));
    EXPECT_EQ(read.volume, value);
  }
}

struct StringTextCase {
  const char* name;
  std::string value;
  std::string json;
  // Kept apart from value because malformed UTF-8 does not survive: it reads back as the
  // replacement characters that were written for it.
  std::string readBack;
};

class RecordJsonStringTest : public ::testing::TestWithParam<StringTextCase> {};

TEST_P(RecordJsonStringTest, EscapesAndReadsBack) {
  const std::string text = ToJson(Labelled{GetParam().value});
  EXPECT_EQ(text, R"({"text":)" + GetParam().json + "}");
  Labelled read;
  ASSERT_TRUE(FromJson(text, read, "Labelled"));
  EXPECT_EQ(read.text, GetParam().readBack);
}

// Each malformed byte becomes its own U+FFFD (EF BF BD): the cut-off sequence E2 82 gives two and
// the encoded surrogate ED A0 80 gives three. The literals are split before b because b is a hex
// digit and would otherwise join the \x escape in front of it.
INSTANTIATE_TEST_SUITE_P(
    Values, RecordJsonStringTest,
    ::testing::Values(StringTextCase{"Plain", "Communism", R"("Communism")", "Communism"},
                      StringTextCase{"QuoteAndBackslash", R"(say "hi" \o/)", R"("say \"hi\" \\o/")", R"(say "hi" \o/)"},
                      StringTextCase{"ControlCharacters", "a\nb\tc\x01", R"("a\nb\tc\u0001")", "a\nb\tc\x01"},
                      StringTextCase{"Utf8PassesThrough", "Коммунизм ✊", "\"Коммунизм ✊\"", "Коммунизм ✊"},
                      StringTextCase{"MalformedUtf8IsReplaced", "a\xFF" "b\xE2\x82", "\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD\"",
                                     "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD"},
                      StringTextCase{"SurrogateIsReplaced", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"",
                                     "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}),
    CaseName{});

struct TolerantCase {
  const char* name;
  const char* text;
  DayLog expected;
};

class RecordJsonTolerantTest : public ::testing::TestWithParam<TolerantCase> {};

TEST_P(RecordJsonTolerantTest, ReadsWhatIsThere) {
  // Has to exist before FromJson runs to catch what it logs.
  LogCapture capture;
  DayLog read;
  ASSERT_TRUE(FromJson(GetParam().text, read, "DayLog"));
  EXPECT_EQ(read, GetParam().expected);
  EXPECT_THAT(capture.Lines(LogLevel::Error), IsEmpty());
}

// Members that are absent or null keep their defaults, and unknown ones are skipped whatever they
// hold, inside nested records too. For example {"Date":{"Month":5},"Followers":7} sets the month
// to 5 and leaves day and year at 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, RecordJsonTolerantTest,
    ::testing::Values(
        TolerantCase{"EmptyObject", "{}", {}},
        TolerantCase{"MissingMembers", R"({"Date":{"Month":5},"Followers":7})", {{0, 5, 0}, 0, 0, 7}},
        TolerantCase{"UnknownMembers", R"({"Extra":[1,{"x":null}],"Reaction":0.5,"Date":{"Era":"x"}})", {{}, 0, 0.5f, 0}},
        TolerantCase{"IntegerForFloat", R"({"Propaganda":3,"Reaction":-2})", {{}, 3, -2, 0}},
        TolerantCase{"NullKeepsDefault", R"({"Date":null,"Followers":null,"Reaction":1})", {{}, 0, 1, 0}},
        TolerantCase{"AnyOrderAndSpaces", " { \"Followers\" : 9000000000 , \"Date\" : { \"Year\" : 1 } } ",
                     {{0, 0, 1}, 0, 0, 9'000'000'000}},
        TolerantCase{"ExponentFloat", R"({"Propaganda":1e-05,"Reaction":2.5E2})", {{}, 1e-5f, 250, 0}}),
    CaseName{});

struct RejectedCase {
  const char* name;
  const char* text;
  const char* reported;
};

class RecordJsonRejectedTest : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(RecordJsonRejectedTest, YieldsDefaultRecordAndOneError) {
  LogCapture capture;
  LevelLog read;
  // Stale content shows that a failure resets the whole record: neither old values nor members
  // read before the bad one may remain.
  read.name = "stale";
  read.DayLogs.resize(2);
  // The name passed here differs from the type name, so the check on the message proves that the
  // argument is what gets reported.
  EXPECT_FALSE(FromJson(GetParam().text, read, "LevelState"));
  EXPECT_EQ(read, LevelLog{});
  const auto errors = capture.Lines(LogLevel::Error);
  // Must be an ASSERT, since errors[0] below needs an element to exist.
  ASSERT_THAT(errors, SizeIs(1));
  EXPECT_THAT(errors[0], HasSubstr("\"LevelState\""));
  EXPECT_THAT(errors[0], HasSubstr(GetParam().reported));
}

// Errors name the member by its path, with indexes from zero: DayLogs[1].Date.Day is in the second
// log, after an empty but valid first one. Type is judged before range, so 1.5 for seed is not an
// integer while -1 is one but out of range. Likewise 3000000000 exceeds the int limit of
// 2147483647, and 1e39 the float limit of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Texts, RecordJsonRejectedTest,
    ::testing::Values(
        RejectedCase{"NotJson", "level state", "is not valid JSON"},
        RejectedCase{"TruncatedJson", R"({"name":"x")", "is not valid JSON"},
        RejectedCase{"WhitespaceOnly", "  ", "is not valid JSON"},
        RejectedCase{"ArrayAtTop", "[1,2]", "is not an object"},
        RejectedCase{"NumberAtTop", "12", "is not an object"},
        RejectedCase{"StringForBool", R"({"resumed":"true"})", R"(member "resumed" is not a boolean)"},
        RejectedCase{"NumberForString", R"({"name":5})", R"(member "name" is not a string)"},
        RejectedCase{"FractionForInteger", R"({"seed":1.5})", R"(member "seed" is not an integer)"},
        RejectedCase{"NegativeForUnsigned", R"({"seed":-1})", R"(member "seed" is out of range)"},
        RejectedCase{"IntegerOutOfRange", R"({"slots":[1,3000000000,2]})", R"(member "slots[1]" is out of range)"},
        RejectedCase{"FloatOutOfRange", R"({"DayLogs":[{"Reaction":1e39}]})", R"(member "DayLogs[0].Reaction" is out of range)"},
        RejectedCase{"ObjectForArray", R"({"DayLogs":{}})", R"(member "DayLogs" is not an array)"},
        RejectedCase{"WrongElementType", R"({"flags":[true,0]})", R"(member "flags[1]" is not a boolean)"},
        RejectedCase{"ArrayOfWrongLength", R"({"slots":[1,2]})", R"(member "slots" has 2 elements instead of 3)"},
        RejectedCase{"NestedWrongType", R"({"DayLogs":[{},{"Date":{"Day":"3"}}]})", R"(member "DayLogs[1].Date.Day" is not an integer)"},
        RejectedCase{"NestedNotObject", R"({"DayLogs":[{"Date":[3,4,5]}]})", R"(member "DayLogs[0].Date" is not an object)"},
        RejectedCase{"BoolForEnum", R"({"mood":true})", R"(member "mood" is not an integer)"}),
    CaseName{});

// Empty text also returns false and resets the record, but logs nothing, unlike text of only
// spaces, which is reported as invalid JSON.
TEST(RecordJsonTest, EmptyTextIsMissingRecordWithoutError) {
  LogCapture capture;
  Setting read{true, 2, 3};
  EXPECT_FALSE(FromJson("", read, "Setting"));
  EXPECT_FALSE(read.enabled);
  EXPECT_EQ(read.count, 0);
  EXPECT_THAT(capture.Lines(LogLevel::Error), IsEmpty());
}

}  // namespace
}  // namespace manifesto
