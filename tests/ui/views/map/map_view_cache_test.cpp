// The map view keeps the ocean and nations in a texture: it draws them again only when the camera
// moved or the window changed size, a nation whose colour changed within its bounds, and live while
// nations are targets.
#include <gtest/gtest.h>

#include "ui/views/support/map_scene.h"

namespace manifesto {
namespace {

class MapViewCacheTest : public ::testing::Test {
 protected:
  // The frame drew the map into its texture (a SetTarget), not only the texture.
  bool Redrew() { return scene_.renderer().Counts().targets > 0; }
  bool DrewCache() { return scene_.renderer().Counts().textures > 0; }
  bool DrewUsFill() { return scene_.FillOf(MapScene::kUsSquare) >= 0; }

  void SettleAndExpectSteady() {
    scene_.Frame();
    scene_.Frame();
    EXPECT_FALSE(Redrew());
    EXPECT_FALSE(DrewUsFill());
    EXPECT_TRUE(DrewCache());
  }

  MapScene scene_;
};

TEST_F(MapViewCacheTest, TheFirstFrameFillsTheCacheAndSteadyFramesOnlyDrawIt) {
  EXPECT_TRUE(Redrew());
  EXPECT_TRUE(DrewUsFill());
  SettleAndExpectSteady();
}

TEST_F(MapViewCacheTest, ANationChangingColourRedrawsOnlyWhatItsBoundsReachOnce) {
  SettleAndExpectSteady();
  scene_.nation(0).Infect();
  scene_.Frame();
  EXPECT_TRUE(Redrew());
  ASSERT_TRUE(DrewUsFill());
  EXPECT_EQ(scene_.renderer().calls[static_cast<std::size_t>(scene_.FillOf(MapScene::kUsSquare))].color,
            MapScene::kStart);
  EXPECT_LT(scene_.FillOf(MapScene::kCaSquare), 0) << "a nation far from the change is kept as it was";
  SettleAndExpectSteady();
}

TEST_F(MapViewCacheTest, MovingTheCameraRedrawsTheMapButSettingTheSamePlaceDoesNot) {
  SettleAndExpectSteady();
  scene_.view().camera.SetPosition(scene_.view().camera.Position());
  scene_.Frame();
  EXPECT_FALSE(Redrew());
  scene_.control().Zoom(4);
  scene_.view().camera.SetPosition(MapScene::kUsSquare.Center());
  scene_.Frame();
  EXPECT_TRUE(Redrew());
  EXPECT_TRUE(DrewUsFill());
  SettleAndExpectSteady();
}

TEST_F(MapViewCacheTest, APanByWholePixelsMovesThePictureAndDrawsOnlyTheUncoveredStrip) {
  scene_.control().Zoom(4);
  MapCamera& camera = scene_.view().camera;
  camera.SetPosition(MapScene::kUsSquare.Center());
  SettleAndExpectSteady();
  // The United States stay in the middle, clear of the strip a small pan uncovers at the edge.
  camera.SetPosition(camera.Position() + Vector2{10.3f, -4.2f} / camera.PixelsPerMapUnit());
  scene_.Frame();
  EXPECT_TRUE(Redrew());
  EXPECT_EQ(scene_.renderer().Counts().textures, 2) << "the moved picture, then the picture on the window";
  EXPECT_FALSE(DrewUsFill());
  SettleAndExpectSteady();
  // A zoom changes the picture's scale, so it is drawn whole.
  scene_.control().Zoom(1);
  scene_.Frame();
  EXPECT_TRUE(DrewUsFill());
  SettleAndExpectSteady();
}

TEST_F(MapViewCacheTest, ResizingTheWindowRedrawsTheMapAtTheNewSize) {
  SettleAndExpectSteady();
  scene_.renderer().SetOutputSize({800, 600});
  scene_.Frame();
  EXPECT_TRUE(Redrew());
  SettleAndExpectSteady();
}

TEST_F(MapViewCacheTest, NationsThatAreTargetsPulseLiveEveryFrame) {
  SettleAndExpectSteady();
  scene_.level().OnHighlightMap.Raise(true);
  for (int frame = 0; frame < 3; ++frame) {
    scene_.Frame();
    EXPECT_TRUE(DrewUsFill());
    EXPECT_FALSE(DrewCache());
  }
  scene_.level().OnHighlightMap.Raise(false);
  SettleAndExpectSteady();
}

}  // namespace
}  // namespace manifesto
