// The map view draws what the level's state says: each nation in its current colour with a darker
// outline, shown markers and no parked ones, the darkened map while an action is armed, and a
// plain ocean when the map's geometry cannot be read; and the level taps through its camera.
#include <gtest/gtest.h>

#include <fstream>

#include "game/content_errors.h"
#include "nations/world_map.h"
#include "platform/support/log_capture.h"
#include "platform/support/temporary_directory.h"
#include "ui/views/hud/level_ui.h"
#include "ui/views/map/map_style.h"
#include "ui/views/support/map_scene.h"

namespace manifesto {
namespace {

using Call = MapRecordingRenderer::Call;
using Kind = MapRecordingRenderer::Kind;

// Only the colour tells the darkening from other rectangles, the ocean being drawn with rectangles
// too.
bool IsMask(const Call& call) { return call.kind == Kind::Rect && call.color == map_style::kMask; }

class MapViewTest : public ::testing::Test {
 protected:
  // ASSERT macros need a void function, so a missing fill is reported with EXPECT and the first
  // recorded call is returned, which keeps a negative index from being used. The reference points
  // into the renderer's recorded calls: read it before the next Frame().
  const Call& FillCall(const Rect& square) {
    const int index = scene_.FillOf(square);
    EXPECT_GE(index, 0) << "the nation's fill was not drawn";
    return scene_.renderer().calls[static_cast<std::size_t>(index < 0 ? 0 : index)];
  }

  MapScene scene_;
};

TEST_F(MapViewTest, NationsAreDrawnInTheColourTheirProgressGives) {
  EXPECT_EQ(FillCall(MapScene::kUsSquare).color, MapScene::kDefault);
  // Index 0 is the United States and index 1 Canada, here and in the tests below.
  scene_.nation(0).Infect();
  scene_.Frame();
  EXPECT_EQ(FillCall(MapScene::kUsSquare).color, MapScene::kStart);
  // A new window size draws the whole map again.
  scene_.renderer().SetOutputSize({1000, 600});
  scene_.Frame();
  EXPECT_EQ(FillCall(MapScene::kUsSquare).color, MapScene::kStart);
  // Canada can be checked only after a redraw of the whole map. When one nation changes colour,
  // just what its bounds reach is drawn again, and Canada's fill is not among the recorded calls.
  EXPECT_EQ(FillCall(MapScene::kCaSquare).color, MapScene::kDefault);
}

TEST_F(MapViewTest, OutlinesFollowTheFillSlightlyDarker) {
  const int fill = scene_.FillOf(MapScene::kUsSquare);
  ASSERT_GE(fill, 0);
  // Relies on each outline being recorded directly after its nation's fill; a call put between the
  // two would break this lookup.
  const Call& outline = scene_.renderer().calls[static_cast<std::size_t>(fill) + 1];
  ASSERT_EQ(outline.kind, Kind::Triangles);
  // Four sides as two triangles each.
  EXPECT_EQ(outline.vertexCount, 4u * 6u);
  EXPECT_FLOAT_EQ(outline.color.r, MapScene::kDefault.r * map_style::kOutlineShade);
  EXPECT_FLOAT_EQ(outline.color.b, MapScene::kDefault.b * map_style::kOutlineShade);
  // The shade darkens the colour channels alone, so the outline stays as opaque as the fill.
  EXPECT_EQ(outline.color.a, MapScene::kDefault.a);
}

TEST_F(MapViewTest, ANationBlinkingUnderAWarOperationLightsItsOutline) {
  // Matches pure white and leaves the alpha out, because the alpha is what changes during a blink.
  auto flashes = [this] {
    return scene_.renderer().Find([](const Call& call) {
      return call.kind == Kind::Triangles && call.color.r == 1 && call.color.g == 1 && call.color.b == 1;
    });
  };
  EXPECT_LT(flashes(), 0);
  // War operations blink the nation's opacity between 1 and 0.8.
  scene_.nation(0).rend.color.a = 0.9f;
  scene_.Frame();
  const int flash = flashes();
  ASSERT_GT(flash, scene_.FillOf(MapScene::kUsSquare));
  // The flash grows as the nation fades: (1 - 0.9) / 0.2 gives 0.5 here, and an opacity of 0.8
  // gives the full 1 below.
  EXPECT_NEAR(scene_.renderer().calls[static_cast<std::size_t>(flash)].color.a, 0.5f, 1e-4f);
  scene_.nation(0).rend.color.a = 0.8f;
  scene_.Frame();
  EXPECT_NEAR(scene_.renderer().calls[static_cast<std::size_t>(flashes())].color.a, 1, 1e-4f);
}

TEST(MapViewHudTest, TheNationWhosePanelIsOpenIsLitUntilThePanelCloses) {
  // The shared fixture builds its scene without asking for the HUD, so this test makes its own.
  MapScene scene(MapScene::WithHud::Yes);
  LevelUI& hud = scene.hud();
  scene.Frame();
  const auto lit = [&scene] {
    return scene.renderer().Find([](const Call& call) {
      return call.kind == Kind::Triangles && call.color == map_style::kSelectedTint;
    });
  };
  EXPECT_LT(lit(), 0);
  hud.ShowNationInfoPanel(&scene.nation(1));
  scene.Frame();
  const int tint = lit();
  ASSERT_GE(tint, 0);
  const Call& call = scene.renderer().calls[static_cast<std::size_t>(tint)];
  // The first vertex is the top left corner of Canada's square, which shows that the tint lies on
  // nation 1 and not on some other. It is computed with PictureCamera(), the mapping that the
  // recorded vertices follow.
  EXPECT_EQ(call.firstVertex,
            scene.view().PictureCamera().WorldToScreen({MapScene::kCaSquare.x, MapScene::kCaSquare.y}));
  EXPECT_EQ(scene.renderer().calls[static_cast<std::size_t>(tint) + 1].color, map_style::kHighlight);
  hud.HideNationInfoPanel();
  scene.Frame();
  EXPECT_LT(lit(), 0);
}

TEST_F(MapViewTest, NationsOutOfViewAreNotDrawn) {
  // Zooming has to come before SetPosition: at the widest size a requested position is corrected
  // back to the map's centre, and both nations would stay in view.
  scene_.control().Zoom(9);
  scene_.view().camera.SetPosition(MapScene::kUsSquare.Center());
  scene_.Frame();
  EXPECT_GE(scene_.FillOf(MapScene::kUsSquare), 0);
  EXPECT_LT(scene_.FillOf(MapScene::kCaSquare), 0);
}

TEST_F(MapViewTest, TheLevelTapsNationsThroughTheMapCamera) {
  // The level must hold the view's own camera and not a copy, or taps would miss as soon as the
  // map is moved or zoomed.
  ASSERT_EQ(scene_.level().cam, &scene_.view().camera);
  scene_.control().Zoom(9);
  scene_.view().camera.SetPosition(MapScene::kCaSquare.Center());
  // Worked out after the camera has moved, since the pixel depends on position and zoom. The
  // offset from the square's centre makes the scale count as well: the camera's own position lies
  // at the window's centre at any zoom.
  const Vector2 onCanada = scene_.view().camera.WorldToScreen(MapScene::kCaSquare.Center() + Vector2{60, -40});
  scene_.Frame([onCanada](InputState& input) { input.OnPointerPressed(onCanada); });
  scene_.Frame([onCanada](InputState& input) { input.OnPointerReleased(onCanada); });
  ASSERT_TRUE(scene_.level().LastHit().has_value());
  EXPECT_EQ(scene_.level().LastHit()->owner, static_cast<const void*>(&scene_.nation(1)));
}

TEST_F(MapViewTest, AnArmedWarOperationDarkensTheOceanAndLightsTheNations) {
  EXPECT_LT(scene_.renderer().Find(IsMask), 0);
  scene_.level().OnHighlightMap.Raise(true);
  scene_.Frame();
  const int mask = scene_.renderer().Find(IsMask);
  ASSERT_GE(mask, 0);
  // Calls are recorded in drawing order, so a lower index lies underneath.
  EXPECT_LT(mask, scene_.FillOf(MapScene::kUsSquare)) << "the nations, the targets, stand above the mask";
  EXPECT_EQ(scene_.view().Highlight(), MapView::HighlightTarget::Nations);

  scene_.level().OnHighlightMap.Raise(false);
  scene_.Frame();
  EXPECT_LT(scene_.renderer().Find(IsMask), 0);
}

TEST_F(MapViewTest, AnArmedResistanceRemovalDarkensTheNationsBelowTheMarkers) {
  scene_.level().OnResistancePerkEnabled.Raise(true);
  scene_.Frame();
  const int mask = scene_.renderer().Find(IsMask);
  ASSERT_GE(mask, 0);
  // The reverse of the order for a war operation: the mask comes after the nation's fill and so
  // darkens it, as the targets are now the markers.
  EXPECT_GT(mask, scene_.FillOf(MapScene::kCaSquare));
  // Any short tap disarms it.
  scene_.level().OnClicked.Raise(false);
  scene_.Frame();
  EXPECT_EQ(scene_.view().Highlight(), MapView::HighlightTarget::None);
  EXPECT_LT(scene_.renderer().Find(IsMask), 0);
}

TEST_F(MapViewTest, MarkersAreDrawnWhileShownAndNotWhileParked) {
  auto drawsCheck = [this] {
    return scene_.renderer().Find([](const Call& call) {
      return call.kind == Kind::Icon && call.glyph == map_style::kCompletedIcon;
    }) >= 0;
  };
  // Made after the view first drew: the view finds sprites that come later.
  MapSprite* marker = scene_.pools().TakeFromPool(PoolType::NationCompletedSprite);
  // The pool may have nothing to hand out, so the pointer is checked before the marker is set up.
  ASSERT_NE(marker, nullptr);
  marker->position = MapScene::kUsSquare.Center();
  marker->scale = {1, 1};
  scene_.Frame();
  EXPECT_TRUE(drawsCheck());
  marker->scale = {0, 0};
  scene_.Frame();
  EXPECT_FALSE(drawsCheck()) << "a marker scaled to nothing";
  // The scale is restored before parking, so the zero scale of the step above cannot be what hides
  // the marker.
  marker->scale = {1, 1};
  scene_.pools().MoveToPool(marker, PoolType::NationCompletedSprite);
  scene_.Frame();
  EXPECT_FALSE(drawsCheck()) << "a parked marker";
}

TEST_F(MapViewTest, CloudsAreDrawnOnlyWhileTheyAreVisible) {
  MapSprite* cloud = scene_.pools().TakeFromPool(PoolType::InfoCloud);
  ASSERT_NE(cloud, nullptr);
  cloud->position = {1000, 500};
  // This extra frame takes in any redraw still due, so that the count below is that of a steady
  // frame.
  scene_.Frame();
  // Clouds are detected by the number of calls in a frame; the test does not depend on how a cloud
  // is drawn.
  const std::size_t before = scene_.renderer().calls.size();
  scene_.Frame();
  EXPECT_EQ(scene_.renderer().calls.size(), before) << "a cloud that has not faded in yet";
  cloud->tint.a = 1;
  scene_.Frame();
  EXPECT_GT(scene_.renderer().calls.size(), before);
}

// A missing or broken map file leaves a map without nations: the level shows a plain ocean.
class BrokenMapTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BrokenMapTest, ShowsAPlainOceanAndLogsTheProblem) {
  TemporaryDirectory content;
  ASSERT_FALSE(content.path().empty());
  std::filesystem::create_directories(content.path() / "map");
  // A case without text writes no file, which gives the missing map. Otherwise the temporary
  // stream closes at the end of the statement, so the text is on disk before LoadWorldMap reads
  // it.
  if (*GetParam() != '\0') std::ofstream(content.File("map/world.json")) << GetParam();

  Engine engine({}, {});
  // Must exist before LoadWorldMap runs, or the errors logged there would be missed.
  LogCapture log;
  WorldMap map;
  ContentErrors errors;
  LoadWorldMap(content.path().string(), map, errors);
  EXPECT_FALSE(log.Lines(LogLevel::Error).empty());

  MapRecordingRenderer renderer;
  MapView& view = engine.scenes().Instantiate<MapView>(nullptr, nullptr);
  view.SetMap(&map);
  // No engine frame runs in this test, so the view's start has to be triggered by hand before
  // Draw.
  engine.scenes().RunPendingStarts();
  renderer.BeginFrame({});
  view.Draw(renderer);
  // The ocean may come as several rectangles, so their heights are added up and compared with the
  // window's height.
  float covered = 0;
  for (const Call& call : renderer.calls) {
    if (call.kind == Kind::Rect) covered += call.rect.height;
    // Up to two triangles, six vertices, are let through. Land needs more: the outline of a plain
    // square nation alone takes 24.
    EXPECT_FALSE(call.kind == Kind::Triangles && call.vertexCount > 6) << "land drawn from a broken map";
  }
  EXPECT_GE(covered, renderer.OutputSize().y) << "the ocean covers the window";
}

// Besides text that does not parse, the cases hold valid JSON of the wrong shape: no nations, a
// nation with nothing but triangles, and a list where an object belongs.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenMapTest,
    ::testing::Values("", "not json at all", "{\"bounds\": [0, 0, 2000, 1000]}",
                      "{\"bounds\": [0, 0, 2000, 1000], \"nations\": {\"US\": {\"triangles\": [1, 2, 3]}}}",
                      "[1, 2, 3]"));

}  // namespace
}  // namespace manifesto
