// The HUD's statistic bar: its fill is capped, and its value text rises, holds and falls on real
// time, ignoring new texts meanwhile.
#include <gtest/gtest.h>

#include "ui/progress_bar.h"
#include "ui/text.h"
#include "ui/views/hud/progress_bar_ui.h"

namespace manifesto {
namespace {

void Advance(ProgressBarUI& bar, float seconds) {
  for (float t = 0; t < seconds; t += 1.0f / 60) bar.AdvanceTree(1.0f / 60);
}

TEST(ProgressBarUITest, FillIsCappedAtFullAndEasesThere) {
  ProgressBarUI bar("bar");
  bar.SetFill(1.7f);
  EXPECT_EQ(bar.Bar().Value(), 1);
  EXPECT_LT(bar.Bar().DisplayedValue(), 1);
  Advance(bar, ProgressBarUI::kFillSeconds + 0.1f);
  EXPECT_FLOAT_EQ(bar.Bar().DisplayedValue(), 1);
  bar.SetFill(0);
  EXPECT_EQ(bar.Bar().Value(), 0);
}

TEST(ProgressBarUITest, AValueTextShowsOnceUntilItHasGone) {
  ProgressBarUI bar("bar");
  EXPECT_TRUE(bar.ShowValueText("12.50%"));
  EXPECT_EQ(bar.ValueText().DisplayedText(), "12.50%");
  Advance(bar, 1);
  EXPECT_FALSE(bar.ShowValueText("99.00%"));
  EXPECT_EQ(bar.ValueText().DisplayedText(), "12.50%");
  Advance(bar, bar._valueTextScaleStartDuration + ProgressBarUI::kValueTextHoldSeconds +
                   bar._valueTextScaleEndDuration);
  EXPECT_FALSE(bar.ValueTextAnimating());
  EXPECT_TRUE(bar.ShowValueText("99.00%"));
  EXPECT_EQ(bar.ValueText().DisplayedText(), "99.00%");
}

}  // namespace
}  // namespace manifesto
