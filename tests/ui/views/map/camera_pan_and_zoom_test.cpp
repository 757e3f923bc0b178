// The map camera control: dragging moves the map with the pointer, the wheel and pinches zoom
// within the limits, and the interface keeps its input to itself.
#include "ui/views/map/camera_pan_and_zoom.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine.h"
#include "platform/input_state.h"
#include "platform/support/case_name.h"
#include "ui/canvas.h"
#include "ui/panel.h"
#include "ui/views/map/map_camera.h"

namespace manifesto {
namespace {

// These tests drive a real engine one fixed step at a time and read the outcome from rig_, the
// camera that control_ steers. Each helper wraps its pointer, wheel or touch events in one
// Frame(), so a press, a move and a release always fall in separate frames. A panel stands in the
// top left corner, which lets the same gestures be tried over the interface and over the map.
// Sizes run from 18, the whole map, down to 9, the closest view, and dragging needs a size below
// 18 to have any room.
constexpr float kStep = 1.0f / 60.0f;
// A panel of the interface in the window's top left corner.
constexpr Vector2 kOverPanel{50, 50};
// The middle of the 1280 × 720 viewport, so ScreenToWorld gives the camera's own position here.
constexpr Vector2 kCenter{640, 360};

class CameraPanAndZoomTest : public ::testing::Test {
 protected:
  CameraPanAndZoomTest() {
    rig_.SetBounds({0, 0, 2000, 1000});
    rig_.SetViewport({1280, 720});
    ui::Canvas& canvas = engine_.scenes().Instantiate<ui::Canvas>("Hud");
    canvas.Root().Add<ui::Panel>("hud/panel").Place({0, 0}, {200, 200});
    Frame();
  }

  // Events go in between BeginFrame and RunFrame, so the frame that runs sees them as its own
  // input. The check on events matters because calling an empty std::function throws, and Frame()
  // without arguments passes one.
  void Frame(const std::function<void(InputState&)>& events = {}) {
    InputState& input = engine_.input();
    input.BeginFrame();
    if (events) events(input);
    engine_.RunFrame(kStep);
  }
  void Press(Vector2 point) {
    Frame([point](InputState& input) { input.OnPointerPressed(point); });
  }
  void MoveTo(Vector2 point) {
    Frame([point](InputState& input) { input.OnPointerMoved(point); });
  }
  void Release(Vector2 point) {
    Frame([point](InputState& input) { input.OnPointerReleased(point); });
  }
  // A wheel turn carries no position of its own, so the pointer is moved first; where it stands
  // decides whether the map or the interface gets the wheel.
  void Wheel(Vector2 point, float notches) {
    Frame([point, notches](InputState& input) {
      input.OnPointerMoved(point);
      input.OnWheel(notches);
    });
  }
  // A frame with two fingers down whose distance grew by `spread` pixels.
  void Pinch(float spread) {
    Frame([spread](InputState& input) {
      input.OnTouchCount(2);
      input.OnPinch(spread);
    });
  }
  float Size() const { return rig_.OrthographicSize(); }

  static EngineOptions Options() {
    EngineOptions options;
    options.fixedStep = true;
    options.draw = false;
    return options;
  }

  // Members are built in this order: control_ needs the engine's scenes and a finished rig_ to
  // refer to, so both must stay declared above it. The bounds and viewport are set later, in the
  // constructor's body.
  Engine engine_{Options(), EngineServices{}};
  MapCamera rig_;
  CameraPanAndZoom& control_ = engine_.scenes().Instantiate<CameraPanAndZoom>(rig_);
};

TEST_F(CameraPanAndZoomTest, StartsAtTheWidestView) {
  EXPECT_EQ(Size(), control_.ZoomOutMax());
  EXPECT_EQ(rig_.WidestSize(), control_.ZoomOutMax());
}

// Both increments are applied in turn from size 18, and a positive one brings the map closer. The
// result is held between 9 and 18 after each step: in "outPastTheWidest" 4 gives 14, then -30
// would give 44 and stops at 18.
struct ZoomCase {
  const char* name;
  float startIncrement;
  float increment;
  float expected;
};

// The fixture is already a testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class ZoomLimitsTest : public CameraPanAndZoomTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomLimitsTest, StaysWithinTheLimits) {
  control_.Zoom(GetParam().startIncrement);
  control_.Zoom(GetParam().increment);
  EXPECT_FLOAT_EQ(Size(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoomLimitsTest,
                         ::testing::Values(ZoomCase{"inAWay", 0, 3, 15}, ZoomCase{"pastTheClosest", 0, 30, 9},
                                           ZoomCase{"outPastTheWidest", 4, -30, 18}, ZoomCase{"outAWay", 6, -2, 14},
                                           ZoomCase{"exactlyTheClosest", 0, 9, 9}),
                         CaseName());

TEST_F(CameraPanAndZoomTest, DragKeepsTheGrabbedPointUnderThePointer) {
  // Size 9 shows 1000 × 562.5 map units, which leaves the camera's centre free between 500 and
  // 1500 across. The drag below ends at about 843.75, so no edge correction disturbs it.
  control_.Zoom(9);
  const Vector2 grabbed = rig_.ScreenToWorld(kCenter);
  Press(kCenter);
  MoveTo({740, 400});
  MoveTo({840, 430});
  const Vector2 under = rig_.ScreenToWorld({840, 430});
  EXPECT_NEAR(under.x, grabbed.x, 0.01f);
  EXPECT_NEAR(under.y, grabbed.y, 0.01f);
  // 200 pixels right at 1.28 pixels per map unit: the map moved with the pointer.
  EXPECT_NEAR(rig_.Position().x, 1000 - 200 / 1.28f, 0.01f);

  Release({840, 430});
  const Vector2 after = rig_.Position();
  MoveTo({300, 300});
  EXPECT_EQ(rig_.Position(), after) << "a released pointer drags nothing";
}

TEST_F(CameraPanAndZoomTest, AtTheWidestViewDraggingDoesNothing) {
  control_.Zoom(4);
  // Back at 18 by way of 14: the view is as wide as the map and taller than it, so the position is
  // held at the map's centre.
  control_.Zoom(-4);
  const Vector2 before = rig_.Position();
  Press(kCenter);
  MoveTo({900, 500});
  EXPECT_EQ(rig_.Position(), before);
}

TEST_F(CameraPanAndZoomTest, APressOnTheInterfaceStartsNoDrag) {
  control_.Zoom(9);
  const Vector2 before = rig_.Position();
  Press(kOverPanel);
  MoveTo({400, 400});
  EXPECT_FALSE(control_.isPanned);
  EXPECT_EQ(rig_.Position(), before);
}

TEST_F(CameraPanAndZoomTest, TheWheelZoomsByItsNotchesTimesTheSpeed) {
  Wheel(kCenter, 2);
  EXPECT_FLOAT_EQ(Size(), 18 - 2 * CameraPanAndZoom::kWheelNotch * control_.zoomSpeed);
  Wheel(kCenter, -1);
  // One notch back from two leaves one. This holds only while the first two notches stay short of
  // the closest size, since clipping there would lose part of them.
  EXPECT_FLOAT_EQ(Size(), 18 - CameraPanAndZoom::kWheelNotch * control_.zoomSpeed);
}

TEST_F(CameraPanAndZoomTest, TheWheelOverTheInterfaceLeavesTheZoom) {
  Wheel(kOverPanel, 3);
  EXPECT_EQ(Size(), 18);
}

TEST_F(CameraPanAndZoomTest, SpreadingTwoFingersZoomsIn) {
  Press(kCenter);
  Pinch(300);
  EXPECT_TRUE(control_.isZooming);
  // A hundredth of a size unit per pixel: 300 pixels take 18 to 15, and closing by 100 gives one
  // unit back.
  EXPECT_FLOAT_EQ(Size(), 15);
  Pinch(-100);
  EXPECT_FLOAT_EQ(Size(), 16);
}

TEST_F(CameraPanAndZoomTest, FingersOnTheInterfaceNeitherPinchNorDrag) {
  Frame([](InputState& input) {
    input.OnTouchCount(1);
    input.OnPointerPressed(kOverPanel);
  });
  Frame([](InputState& input) {
    input.OnTouchCount(2);
    input.OnPinch(300);
  });
  // The same spread over the map would have given 15. The first finger's press on the panel keeps
  // the whole gesture from the map.
  EXPECT_EQ(Size(), 18);
  EXPECT_FALSE(control_.isZooming);
}

TEST_F(CameraPanAndZoomTest, APinchEndingWithOneFingerDownDoesNotMakeTheMapJump) {
  Frame([](InputState& input) {
    input.OnTouchCount(1);
    input.OnPointerPressed(kCenter);
  });
  Pinch(600);
  ASSERT_FLOAT_EQ(Size(), 12);
  // Taken after the pinch, so the comparison below covers only the frame in which the finger
  // lifts. If the old press at the centre still counted as the grabbed point, the pointer's jump
  // of 260 pixels would drag the map by about 271 units.
  const Vector2 before = rig_.Position();
  // The second finger lifts; the pointer now follows the one left, somewhere else.
  Frame([](InputState& input) {
    input.OnTouchCount(1);
    input.OnPointerMoved({900, 200});
  });
  EXPECT_FALSE(control_.isZooming);
  EXPECT_EQ(rig_.Position(), before);
  // Dragging on from there moves the map with the finger again.
  const Vector2 grabbed = rig_.ScreenToWorld({900, 200});
  MoveTo({800, 250});
  const Vector2 under = rig_.ScreenToWorld({800, 250});
  EXPECT_NEAR(under.x, grabbed.x, 0.01f);
  EXPECT_NEAR(under.y, grabbed.y, 0.01f);
}

}  // namespace
}  // namespace manifesto
