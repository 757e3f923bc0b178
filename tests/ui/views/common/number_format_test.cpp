// The interface's number formats: grouping, rounding, signs, cultures and the first-letter helper.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/localization.h"
#include "ui/views/common/helpers.h"
#include "ui/views/common/language_numbers.h"
#include "ui/views/common/number_format.h"

namespace manifesto {
namespace {

// The no-break space "sv-SE" groups digits with.
const std::string kGroup = "\u00A0";
// Group separator, decimal separator and minus sign, in that order. It is built from kGroup, which
// has to stay above it, since globals in one file are initialised from top to bottom.
const NumberCulture kRussian{kGroup, ",", "-"};

// The culture is held by pointer, so a case may only name one that outlives the tests, such as the
// global cultures used below.
struct NumberCase {
  double value;
  int decimals;
  const NumberCulture* culture;
  std::string expected;
};

class FormatNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumberTest, WritesTheCultureTextOfTheRoundedValue) {
  const NumberCase& c = GetParam();
  // The leftover text shows that the formatter replaces what the string holds instead of appending
  // to it.
  std::string out = "left over";
  FormatNumber(c.value, c.decimals, *c.culture, out);
  EXPECT_EQ(out, c.expected) << c.value;
}

// Digits are grouped in threes from the right, so 999 has no separator and 1000 has one. The sign
// is decided after rounding: -2.5 becomes -3, but -0.001 with two decimals is 0.00. Values that
// are not finite are written as zero with the decimals asked for, so not-a-number gives 0 and
// infinity with two decimals gives 0.00.
INSTANTIATE_TEST_SUITE_P(
    Cultures, FormatNumberTest,
    ::testing::Values(NumberCase{0, 0, &kSwedishCulture, "0"}, NumberCase{999, 0, &kSwedishCulture, "999"},
                      NumberCase{1000, 0, &kSwedishCulture, "1" + kGroup + "000"},
                      NumberCase{1234567, 0, &kSwedishCulture, "1" + kGroup + "234" + kGroup + "567"},
                      NumberCase{-1234567, 0, &kSwedishCulture, "-1" + kGroup + "234" + kGroup + "567"},
                      NumberCase{7800000000.0, 0, &kSwedishCulture, "7" + kGroup + "800" + kGroup + "000" + kGroup + "000"},
                      // Half away from zero, both ways.
                      NumberCase{2.5, 0, &kSwedishCulture, "3"}, NumberCase{-2.5, 0, &kSwedishCulture, "-3"},
                      NumberCase{0.4, 0, &kSwedishCulture, "0"},
                      // A negative value that rounds to zero has no sign.
                      NumberCase{-0.4, 0, &kSwedishCulture, "0"}, NumberCase{-0.001, 2, &kInvariantCulture, "0.00"},
                      NumberCase{0.65, 2, &kInvariantCulture, "0.65"}, NumberCase{0.1, 2, &kInvariantCulture, "0.10"},
                      NumberCase{1234.567, 2, &kInvariantCulture, "1,234.57"},
                      NumberCase{-1234.567, 2, &kInvariantCulture, "-1,234.57"},
                      NumberCase{1234.5, 2, &kSwedishCulture, "1" + kGroup + "234,50"},
                      NumberCase{std::nan(""), 0, &kSwedishCulture, "0"},
                      NumberCase{std::numeric_limits<double>::infinity(), 2, &kInvariantCulture, "0.00"}));


// The formatters write into a string passed by reference; this hands each one an empty string and
// returns the result, so that calls of different formatters fit in one table.
template <class F>
std::string Formatted(F format) {
  std::string out;
  format(out);
  return out;
}

TEST(InterfaceFormatsTest, EachTextHasItsFormat) {
  // Counts round to whole numbers, so 1234567.9 ends in 568. A rate always has a sign, even +0.
  // Percentages take a fraction and are not capped: 1.25 is 125.00%. Money rates and percentages
  // use a point for decimals unless a culture is passed. Float prices drop needless zeros, so 40
  // stays 40$ and 12.5 keeps its one decimal.
  const std::pair<std::string, std::string> cases[] = {
      {Formatted([](std::string& out) { FormatCount(1234567.9, out); }), "1" + kGroup + "234" + kGroup + "568"},
      {Formatted([](std::string& out) { FormatRate(0, out); }), "+0"},
      {Formatted([](std::string& out) { FormatRate(1500, out); }), "+1" + kGroup + "500"},
      {Formatted([](std::string& out) { FormatRate(-1500, out); }), "-1" + kGroup + "500"},
      {Formatted([](std::string& out) { FormatMoneyRate(0.100075, out); }), "0.10"},
      {Formatted([](std::string& out) { FormatMoneyRate(1234.5, out); }), "1,234.50"},
      {Formatted([](std::string& out) { FormatPercent(0.4567, out); }), "45.67%"},
      {Formatted([](std::string& out) { FormatPercent(1.25, out); }), "125.00%"},
      // A language with its own separators, as Russian writes them.
      {Formatted([](std::string& out) { FormatMoneyRate(1234.5, out, kRussian); }), "1" + kGroup + "234,50"},
      {Formatted([](std::string& out) { FormatPercent(0.4567, out, kRussian); }), "45,67%"},
      {Formatted([](std::string& out) { FormatPrice(20, out); }), "20$"},
      {Formatted([](std::string& out) { FormatFloatPrice(40, out); }), "40$"},
      {Formatted([](std::string& out) { FormatFloatPrice(12.5f, out); }), "12.5$"},
      {Formatted([](std::string& out) { FormatFloatPrice(0.1f, out); }), "0.1$"},
  };
  for (const auto& [shown, expected] : cases) EXPECT_EQ(shown, expected);
}

TEST(InterfaceFormatsTest, ABufferIsReusedWithoutGrowing) {
  std::string out;
  // The longest text is written first, so the shorter ones after it fit into the same buffer: nine
  // digits and two separators of two bytes each take 13 bytes.
  FormatCount(123456789, out);
  // The address is kept as well as the capacity, because a new buffer of equal size would leave
  // the capacity unchanged.
  const auto* data = out.data();
  const auto capacity = out.capacity();
  FormatCount(1, out);
  FormatRate(-42, out);
  EXPECT_EQ(out.data(), data);
  EXPECT_EQ(out.capacity(), capacity);
}

// Each shipped language writes the HUD's decimals with its own separators.
TEST(LanguageNumbersTest, TheHudWritesEachShippedLanguagesSeparators) {
  Localization localization;
  ASSERT_TRUE(localization.Load(MANIFESTO_SOURCE_DIR "/content"));
  const std::pair<const char*, std::string> cases[] = {
      {"en", "1,234.50"}, {"ru", "1" + kGroup + "234,50"}, {"de", "1.234,50"}, {"es", "1.234,50"}};
  for (const auto& [code, expected] : cases) {
    ASSERT_TRUE(localization.SetCurrentLanguage(code));
    // Built inside the loop after the switch, so that its culture belongs to the language just
    // selected.
    const LanguageNumbers numbers(localization);
    std::string out;
    FormatMoneyRate(1234.5, out, numbers.Culture());
    EXPECT_EQ(out, expected) << code;
  }
}

TEST(FirstLetterToUpperTest, RaisesOnlyTheFirstLetter) {
  // The distance between small and capital letters differs by alphabet: м to М is 32 code points,
  // ё to Ё is 80, ł to Ł is 1, and ÿ to Ÿ goes upwards. The letters beyond ASCII take two bytes
  // here, so raising the first byte alone would not do. Text that is empty, starts with a digit or
  // has no case comes back unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"may", "May"},       {"a", "A"},       {"", ""},         {"May", "May"},       {"1st", "1st"},
      {"été", "Été"},       {"май", "Май"},   {"ёлка", "Ёлка"}, {"ωμέγα", "Ωμέγα"},   {"ä", "Ä"},
      {"łódź", "Łódź"},     {"ÿ", "Ÿ"},       {"中文", "中文"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Helpers::FirstLetterToUpper(text), expected) << text;
}

}  // namespace
}  // namespace manifesto
