// The charts' value labels: numbers of people in a few characters, in each language's units.
#include "ui/views/charts/chart_style.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/localization.h"

namespace manifesto {
namespace {

TEST(ChartStyleTest, CountsAreShortWithTheirLanguagesUnits) {
  Localization localization;
  ASSERT_TRUE(localization.Load(MANIFESTO_SOURCE_DIR "/content"));
  struct Case {
    float value;
    const char* english;
  };
  // Values keep at most one decimal and drop a zero one: 7.812 billion is 7.8B, 20 million is 20M.
  // The unit is chosen after rounding, so 999,700 becomes 1M and not 1000K.
  for (const Case c : {Case{0, "0"}, Case{750, "750"}, Case{12'000, "12K"}, Case{1'500'000'000, "1.5B"},
                       Case{999'700, "1M"}, Case{7.812e9f, "7.8B"}, Case{20'000'000, "20M"}}) {
    EXPECT_EQ(chart_style::CountLabel(c.value, localization), c.english) << c.value;
  }
  // Separator, unit and spacing all change with the language; Spanish writes the same 1.5 billion
  // as one and a half thousand million.
  for (const auto& [code, expected] : {std::pair{"ru", "1,5 млрд"}, std::pair{"de", "1,5\u00A0Mrd."},
                                       std::pair{"es", "1,5\u00A0mil\u00A0M"}}) {
    ASSERT_TRUE(localization.SetCurrentLanguage(code));
    EXPECT_EQ(chart_style::CountLabel(1'500'000'000, localization), expected) << code;
  }
}

}  // namespace
}  // namespace manifesto
