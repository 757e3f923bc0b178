// The map camera: what it shows at each size, how its view is kept on the map, and the mapping of
// window pixels to map units that the level's tap test uses.
#include "ui/views/map/map_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/support/case_name.h"

namespace manifesto {
namespace {

constexpr Rect kMap{0, 0, 2000, 1000};
constexpr float kWidest = 18;

MapCamera CameraOn(Vector2 viewport, float size = kWidest) {
  MapCamera camera;
  camera.SetBounds(kMap);
  camera.SetWidestSize(kWidest);
  camera.SetViewport(viewport);
  camera.SetOrthographicSize(size);
  return camera;
}

float Right(const Rect& rect) { return rect.x + rect.width; }
float Bottom(const Rect& rect) { return rect.y + rect.height; }

class WidestViewTest : public ::testing::TestWithParam<Vector2> {};

// Whatever the screen's shape, the widest size shows the whole map, filling it on one axis.
TEST_P(WidestViewTest, ShowsTheWholeMap) {
  const Rect view = CameraOn(GetParam()).View();
  EXPECT_LE(view.x, kMap.x + 0.01f);
  EXPECT_LE(view.y, kMap.y + 0.01f);
  EXPECT_GE(Right(view), Right(kMap) - 0.01f);
  EXPECT_GE(Bottom(view), Bottom(kMap) - 0.01f);
  EXPECT_TRUE(std::abs(view.width - kMap.width) < 0.1f || std::abs(view.height - kMap.height) < 0.1f)
      << "view " << view.width << " x " << view.height;
}

INSTANTIATE_TEST_SUITE_P(Screens, WidestViewTest,
                         ::testing::Values(Vector2{1280, 720}, Vector2{800, 450}, Vector2{2340, 1080},
                                           Vector2{1024, 768}, Vector2{720, 1280}));

struct PositionCase {
  const char* name;
  float size;
  Vector2 requested;
  Vector2 expected;
};

class CorrectedPositionTest : public ::testing::TestWithParam<PositionCase> {};

// At 1280×720 and size 9 the view is 1000 × 562.5 map units: it stops at the map's edges.
TEST_P(CorrectedPositionTest, KeepsTheViewOnTheMap) {
  MapCamera camera = CameraOn({1280, 720}, GetParam().size);
  camera.SetPosition(GetParam().requested);
  EXPECT_NEAR(camera.Position().x, GetParam().expected.x, 0.01f);
  EXPECT_NEAR(camera.Position().y, GetParam().expected.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CorrectedPositionTest,
                         ::testing::Values(PositionCase{"inside", 9, {900, 400}, {900, 400}},
                                           PositionCase{"pastTheLeftEdge", 9, {-500, 400}, {500, 400}},
                                           PositionCase{"pastTheBottomRight", 9, {5000, 5000}, {1500, 1000 - 281.25f}},
                                           PositionCase{"pastTheTop", 9, {1000, -100}, {1000, 281.25f}},
                                           // At the widest size the view is 2000 × 1125: centred across, and centred
                                           // down too, since the map is not as tall as the view.
                                           PositionCase{"widest", kWidest, {100, 100}, {1000, 500}}),
                         CaseName());

TEST(MapCameraTest, ZoomingOutAtAnEdgePullsTheViewBackOntoTheMap) {
  MapCamera camera = CameraOn({1280, 720}, 9);
  camera.SetPosition({0, 0});
  camera.SetOrthographicSize(14);
  const Rect view = camera.View();
  EXPECT_NEAR(view.x, 0, 0.01f);
  EXPECT_NEAR(view.y, 0, 0.01f);
}

TEST(MapCameraTest, PixelsAndMapUnitsMapBothWays) {
  MapCamera camera = CameraOn({1280, 720}, 9);
  camera.SetPosition({700, 450});
  // The window's centre is the camera's position; 1000 map units span the 1280 pixels.
  EXPECT_EQ(camera.ScreenToWorld({640, 360}), (Vector2{700, 450}));
  const Vector2 world = camera.ScreenToWorld({1280, 0});
  EXPECT_NEAR(world.x, 1200, 0.01f);
  EXPECT_NEAR(world.y, 450 - 281.25f, 0.01f);
  const Vector2 back = camera.WorldToScreen(world);
  EXPECT_NEAR(back.x, 1280, 0.01f);
  EXPECT_NEAR(back.y, 0, 0.01f);
}

TEST(MapCameraTest, EveryChangeOfTheMappingChangesTheRevision) {
  MapCamera camera = CameraOn({1280, 720}, 9);
  auto changes = [&camera](auto change) {
    const auto before = camera.Revision();
    change();
    return camera.Revision() != before;
  };
  EXPECT_TRUE(changes([&] { camera.SetPosition({800, 500}); }));
  EXPECT_TRUE(changes([&] { camera.SetOrthographicSize(12); }));
  EXPECT_TRUE(changes([&] { camera.SetViewport({800, 450}); }));
  EXPECT_FALSE(changes([&] { camera.SetViewport({800, 450}); }));
  EXPECT_FALSE(changes([&] { camera.SetViewport({0, 450}); }));
}

}  // namespace
}  // namespace manifesto
