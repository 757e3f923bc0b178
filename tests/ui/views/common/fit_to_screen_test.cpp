// The background fit: the sprite covers the world height of the widest view, spread to the screen's shape.
#include "ui/views/common/fit_to_screen.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/support/case_name.h"
#include "ui/views/map/camera_pan_and_zoom.h"
#include "ui/views/map/map_camera.h"

namespace manifesto {
namespace {

struct FitCase {
  const char* name;
  bool xAxis;
  bool yAxis;
  float multiple;
  Vector2 expected;
};

class FitToScreenTest : public ::testing::TestWithParam<FitCase> {};

// A 100 × 50 sprite on a 1280 × 720 screen, camera size 10 at 2 world units per size unit: the
// world is 40 units high (times the multiple), 71.1 wide.
TEST_P(FitToScreenTest, ScalesTheFittedAxes) {
  FitToScreen fit;
  fit.xAxis = GetParam().xAxis;
  fit.yAxis = GetParam().yAxis;
  fit.multiple = GetParam().multiple;
  const Vector2 scale = fit.Fit({100, 50}, {3, 3}, {1280, 720}, 10, 2);
  EXPECT_NEAR(scale.x, GetParam().expected.x, 1e-4f);
  EXPECT_NEAR(scale.y, GetParam().expected.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitToScreenTest,
                         ::testing::Values(FitCase{"bothAxes", true, true, 1, {40.0f / 720 * 1280 / 100, 0.8f}},
                                           FitCase{"widthOnly", true, false, 1, {40.0f / 720 * 1280 / 100, 3}},
                                           FitCase{"heightOnly", false, true, 1, {3, 0.8f}},
                                           FitCase{"neither", false, false, 1, {3, 3}},
                                           // The multiple scales the world height, and the width once more.
                                           FitCase{"doubled", true, true, 2, {2 * 80.0f / 720 * 1280 / 100, 1.6f}}),
                         CaseName());

TEST(FitToScreenCameraTest, FitsTheWidestViewOfTheCameraControlNotTheCurrentOne) {
  Engine engine({}, {});
  MapCamera rig;
  auto& control = engine.scenes().Instantiate<CameraPanAndZoom>(rig);
  control.Zoom(5);
  FitToScreen fit;
  fit.cameraZoom = &control;
  const Vector2 scale = fit.Fit({100, 50}, {1, 1}, {1280, 720}, rig.OrthographicSize(), 2);
  EXPECT_FLOAT_EQ(scale.y, 2 * control.zoomOutMax * 2 / 50);
}

TEST(FitToScreenCameraTest, AnEmptySpriteOrScreenKeepsTheScale) {
  const FitToScreen fit;
  EXPECT_EQ(fit.Fit({0, 50}, {2, 3}, {1280, 720}, 10, 2), (Vector2{2, 3}));
  EXPECT_EQ(fit.Fit({100, 50}, {2, 3}, {1280, 0}, 10, 2), (Vector2{2, 3}));
}

}  // namespace
}  // namespace manifesto
