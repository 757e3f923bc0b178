// Sliders: values from presses and drags, whole numbers, range checks.
#include "ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/support/case_name.h"
#include "platform/support/log_capture.h"
#include "ui/support/interface_fixture.h"

namespace manifesto::ui {
namespace {

// A slider 424 reference pixels wide with a 24-pixel handle: its handle travels 400 pixels,
// from x 112 to x 512 of the window at the reference size.
constexpr float kTrackStart = 112;
// The width less one handle: 424 - 24.
constexpr float kTrackLength = 400;
// Half of the 40-pixel height below the top edge at 100.
constexpr float kTrackY = 120;

// Holds the slider for both suites below. GoogleTest does not let TEST_F and TEST_P share a suite,
// so each kind derives its own class from this one.
class SliderFixture : public InterfaceFixture {
 protected:
  SliderFixture() { slider_.Place({0, 0}, {424, 40}, {100, 100}); }
  // Turns a fraction of the handle's travel into a window point, so At(0.37) is x 112 + 148 = 260.
  // Fractions outside 0 to 1 are allowed and give points beyond the track.
  Vector2 At(float fraction) const { return {kTrackStart + fraction * kTrackLength, kTrackY}; }

  Slider& slider_ = Root().Add<Slider>("volume", 0, 10, 0);
};

// The slider runs from 0 to 10, so the expected value is ten times toFraction, then rounded or
// clamped.
struct DragCase {
  std::string name;
  bool wholeNumbers;
  float fromFraction;
  float toFraction;
  float value;
};

class SliderDragTest : public SliderFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SliderDragTest, EndsAtThePointersPlace) {
  slider_.SetWholeNumbers(GetParam().wholeNumbers);
  Frame();
  Drag(At(GetParam().fromFraction), At(GetParam().toFraction));
  EXPECT_FLOAT_EQ(slider_.Value(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Drags, SliderDragTest,
                         ::testing::Values(DragCase{"Continuous", false, 0.1f, 0.37f, 3.7f},
                                           DragCase{"WholeRoundsDown", true, 0.1f, 0.34f, 3},
                                           DragCase{"WholeRoundsUp", true, 0.1f, 0.36f, 4},
                                           DragCase{"PastTheEndClamps", false, 0.5f, 1.5f, 10},
                                           DragCase{"BeforeTheStartClamps", true, 0.5f, -0.5f, 0}),
                         CaseName{});

class SliderTest : public SliderFixture {};

TEST_F(SliderTest, APressJumpsToThePointerAndEachChangeIsRaisedOnce) {
  slider_.SetWholeNumbers(true);
  std::vector<float> values;
  slider_.onValueChanged.Add([&values](float value) { values.push_back(value); });
  Frame();
  // The press alone takes the value from 0 to 5, without a drag.
  Press(At(0.5f));
  MoveTo(At(0.52f));  // still 5 once rounded
  MoveTo(At(0.8f));
  Release(At(0.8f));
  // The move to 5.2 and the release at 8 leave the rounded value as it was, so neither adds an
  // entry.
  EXPECT_EQ(values, (std::vector<float>{5, 8}));
}

TEST_F(SliderTest, ARangeGivenBackwardsIsSwappedAndLogged) {
  // Has to exist before SetRange is called in order to catch the message.
  LogCapture log;
  slider_.SetRange(5, 1);
  EXPECT_FLOAT_EQ(slider_.Minimum(), 1);
  EXPECT_FLOAT_EQ(slider_.Maximum(), 5);
  // The value was 0, below the new range of 1 to 5, so it is pulled up to 1.
  EXPECT_FLOAT_EQ(slider_.Value(), 1);
  EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
}

TEST_F(SliderTest, ANaNValueCountsAsTheMinimum) {
  // Moves the value off the minimum first; otherwise ignoring the NaN would pass as well.
  slider_.SetValue(7);
  slider_.SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider_.Value(), 0);
}

}  // namespace
}  // namespace manifesto::ui
