// Progress bars: clamping, the approach to a new value over real time, and clicks.
#include "ui/progress_bar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/button.h"
#include "ui/support/interface_fixture.h"

namespace manifesto::ui {
namespace {

// Checks what a progress bar holds and shows after its value changes. The tests share one bar,
// centred in the window; a new value shows without a frame until a test sets approachSeconds,
// after which frames carry the fill towards it. The click test nests a second bar in a button,
// since its result depends on the parent.
class ProgressBarTest : public InterfaceFixture {
 protected:
  ProgressBarTest() { bar_.Place({0.5f, 0.5f}, {300, 30}); }
  ProgressBar& bar_ = Root().Add<ProgressBar>("bar");
};

TEST_F(ProgressBarTest, ValuesAreClampedToTheBar) {
  bar_.SetValue(1.7f);
  EXPECT_FLOAT_EQ(bar_.DisplayedValue(), 1);
  bar_.SetValue(-3);
  EXPECT_FLOAT_EQ(bar_.DisplayedValue(), 0);
  // NaN fails both comparisons of an ordinary clamp, so it needs a rule of its own: it is held as
  // 0.
  bar_.SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(bar_.Value(), 0);
}

TEST_F(ProgressBarTest, TheFillApproachesOverRealTimeEvenWhilePaused) {
  engine_.clock().SetTimeScale(0);
  bar_.approachSeconds = 1.5f;
  bar_.SetValue(0.8f);
  // The first check comes 45 frames into 91, midway, so it uses loose bounds; the last one expects
  // the exact target.
  Frames(45);
  EXPECT_GT(bar_.DisplayedValue(), 0.3f);
  EXPECT_LT(bar_.DisplayedValue(), 0.8f);
  Frames(46);
  EXPECT_FLOAT_EQ(bar_.DisplayedValue(), 0.8f);
}

TEST_F(ProgressBarTest, ANewTargetStartsFromWhatIsShown) {
  bar_.approachSeconds = 1;
  bar_.SetValue(1);
  Frames(30);
  const float shown = bar_.DisplayedValue();
  bar_.SetValue(0);
  // One frame must lower the fill from the value just read without reaching 0.
  Frame();
  EXPECT_LT(bar_.DisplayedValue(), shown);
  EXPECT_GT(bar_.DisplayedValue(), 0);
  bar_.SetValueImmediately(0.25f);
  EXPECT_FLOAT_EQ(bar_.DisplayedValue(), 0.25f);
}

TEST_F(ProgressBarTest, ABarWithoutSubscribersLeavesTheClickToItsParent) {
  Button& button = Root().Add<Button>("button");
  button.Stretch();
  ProgressBar& inner = button.Add<ProgressBar>("inner");
  inner.Place({0.5f, 0.5f}, {300, 30});
  int buttonClicks = 0;
  int barClicks = 0;
  button.onClick.Add([&buttonClicks] { ++buttonClicks; });
  Tap({640, 360});
  EXPECT_EQ(buttonClicks, 1);

  inner.onClick.Add([&barClicks] { ++barClicks; });
  Tap({640, 360});
  EXPECT_EQ(buttonClicks, 1);
  EXPECT_EQ(barClicks, 1);
}

}  // namespace
}  // namespace manifesto::ui
