// A level scene with two square nations on a small synthetic map, the map view and its camera
// control as the level's builder adds them (and the HUD when asked), drawn every frame into a
// renderer that records what the map view draws.
#pragma once

#include <functional>
#include <vector>

#include "app/scenes/level_screens.h"
#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "nations/cloud_sprite.h"
#include "nations/nation.h"
#include "nations/nation_completed_sprite.h"
#include "nations/pools_manager.h"
#include "nations/world_map.h"
#include "platform/engine.h"
#include "platform/input_state.h"
#include "platform/null_renderer.h"
#include "support/startup_scenes.h"
#include "support/test_engine.h"
#include "ui/views/map/camera_pan_and_zoom.h"
#include "ui/views/map/map_view.h"
#include "app/scenes/world_map_scene.h"

namespace manifesto {

// Stands a two-nation level on a synthetic map inside a test engine and records what each frame
// draws, so a test can look up a fill and its place in the drawing order. The scene fills the map
// first, then registers a level builder that reads it, plays from start-up to the menu and on into
// the level. The builder sets the raw pointers that the accessors dereference. Each frame replaces
// the recorded calls, and the fill lookup matches them against a corner projected by the view's
// current camera.
class MapRecordingRenderer : public NullRenderer {
 public:
  enum class Kind { Rect, Triangles, Icon };
  struct Call {
    Kind kind;
    Color color;
    Rect rect{};                  // rectangles
    std::size_t vertexCount = 0;  // triangles
    Vector2 firstVertex{};        // triangles
    char32_t glyph = 0;           // icons
  };

  void BeginFrame(Color clear) override {
    NullRenderer::BeginFrame(clear);
    // Cleared at the start of a frame, not at its end, so the finished frame's calls stay readable
    // until the next one begins.
    calls.clear();
  }
  void FillRect(const Rect& rect, Color color) override { calls.push_back({Kind::Rect, color, rect}); }
  void FillTriangles(std::span<const Vector2> vertices, Color color) override {
    // The span is only a view of the caller's vertices, so the count and first corner are copied.
    // An empty span has no front and records a zero corner.
    calls.push_back({Kind::Triangles, color, {}, vertices.size(), vertices.empty() ? Vector2{} : vertices.front()});
  }
  void DrawIcon(char32_t glyph, const Rect& box, Color color) override {
    calls.push_back({Kind::Icon, color, box, 0, {}, glyph});
  }

  // The index of the first call that `matches`, or -1.
  int Find(const std::function<bool(const Call&)>& matches) const {
    // Calls are kept in drawing order, so of two found indices the larger was drawn later, on top
    // where they overlap.
    for (std::size_t index = 0; index < calls.size(); ++index) {
      if (matches(calls[index])) return static_cast<int>(index);
    }
    return -1;
  }

  std::vector<Call> calls;
};

class MapScene {
 public:
  static constexpr const char* kNationsTag = "Nation";
  static constexpr int kNationsLayer = 0;
  // The squares' corners in map units.
  static constexpr Rect kUsSquare{100, 100, 200, 200};
  static constexpr Rect kCaSquare{1500, 600, 200, 200};
  static constexpr Color kDefault{0.6f, 0.6f, 0.5f, 1};
  static constexpr Color kStart{0.9f, 0.8f, 0.8f, 1};
  static constexpr Color kEnd{0.8f, 0.1f, 0.1f, 1};

  enum class WithHud { No, Yes };

  explicit MapScene(WithHud withHud = WithHud::No) {
    map_.bounds = {0, 0, 2000, 1000};
    map_.nations[static_cast<std::size_t>(NationId::US)] = Square(kUsSquare);
    map_.nations[static_cast<std::size_t>(NationId::CA)] = Square(kCaSquare);
    map_.loaded = true;
    RegisterStartupScenes(engine_);
    // Runs when the level scene is loaded, after this constructor has filled the map; a reload
    // would run it again and replace the pointers.
    engine_.scenes().Register(kLevelScene, [this, withHud](SceneBuild& build) {
      build.Create<TimeManager>();
      level_ = &build.Create<LevelManager>();
      level_->nationsTag = kNationsTag;
      // Must cover the nations' tapLayer: layer 0 gives mask 1.
      level_->clickableMask = 1u << kNationsLayer;
      pools_ = &build.Create<PoolsManager>();
      pools_->nationCompletedSpriteTemplate = PoolsManager::TemplateOf<NationCompletedSprite>(
          SpriteLook{0, {30, 30}, {1, 1}, {1, 1, 1, 1}}, MarkerAnimation{}, MarkerColliderSettings{});
      pools_->infoCloudTemplate = PoolsManager::TemplateOf<CloudSprite>(SpriteLook{0, {30, 20}, {1, 1}, {1, 1, 1, 1}});
      // This order fixes the indices: nation(0) is US and nation(1) is CA.
      for (NationId id : {NationId::US, NationId::CA}) {
        Nation& nation = build.Create<Nation>();
        NationItem item;
        item.id = id;
        item.population = 1000;
        item.colors = {kDefault, kStart, kEnd, kEnd, {0, 0, 0, 1}};
        nation.SetContent(item);
        const NationShape& shape = map_.nations[static_cast<std::size_t>(id)];
        nation.tr = shape.center;
        nation.tapShape = shape.tapShape;
        nation.tapTag = kNationsTag;
        nation.tapLayer = kNationsLayer;
        level_->nations.push_back(&nation);
      }
      const WorldMapObjects objects = AddWorldMap(build, map_, *level_, *pools_);
      // The result holds references, so these addresses outlast the local object.
      view_ = &objects.view;
      control_ = &objects.cameraControl;
      // Without the HUD this pointer stays null, and hud() must not be called.
      if (withHud == WithHud::Yes) hud_ = &AddHud(build, *level_, view_);
    });
    engine_.scenes().LoadScene(kStartupScene);
    // The cap of 600 frames keeps a start-up that never reaches the menu from looping forever.
    for (int frame = 0; frame < 600 && engine_.scenes().ActiveSceneIndex() != kMenuScene; ++frame) Frame();
    // Played as by someone past the tutorial, so that every nation can be tapped.
    Write(engine_.preferences(), keys::Tutorial, 1);
    MyGameManager::Instance()->SelectIdeology(IdeologyType::Communism);
    engine_.scenes().LoadScene(kLevelScene);
    Frame();
  }

  void Frame(const std::function<void(InputState&)>& events = {}) { engine_.Frame(events); }

  Engine& engine() { return engine_; }
  MapRecordingRenderer& renderer() { return renderer_; }
  LevelManager& level() { return *level_; }
  PoolsManager& pools() { return *pools_; }
  MapView& view() { return *view_; }
  LevelUI& hud() { return *hud_; }
  CameraPanAndZoom& control() { return *control_; }
  Nation& nation(std::size_t index) { return *level_->nations[index]; }

  // The index of the nation's fill among the frame's calls: its two triangles, first corner first.
  int FillOf(const Rect& square) const {
    // For the US square this projects {100, 100}. It uses the camera as it is now, so a camera
    // moved since the last frame no longer matches the recorded calls.
    const Vector2 corner = view_->PictureCamera().WorldToScreen({square.x, square.y});
    return renderer_.Find([corner](const MapRecordingRenderer::Call& call) {
      return call.kind == MapRecordingRenderer::Kind::Triangles && call.vertexCount == 6 &&
             (call.firstVertex - corner).Length() < 0.01f;
    });
  }

 private:
  // US gives a {100, 100}, b {300, 100}, c {300, 300} and d {100, 300}. The triangles split along
  // a-c and start at a, which FillOf relies on for its six vertices and first corner.
  static NationShape Square(const Rect& square) {
    const Vector2 a{square.x, square.y}, b{square.x + square.width, square.y};
    const Vector2 c{square.x + square.width, square.y + square.height}, d{square.x, square.y + square.height};
    NationShape shape;
    shape.center = square.Center();
    shape.tapShape = {a, b, c, d};
    shape.triangles = {a, b, c, a, c, d};
    shape.outlines = {{a, b, c, d}};
    shape.bounds = square;
    shape.mainBounds = square;
    return shape;
  }


  // The map and renderer are declared before the engine, so they are built first and destroyed
  // after it.
  WorldMap map_;
  MapRecordingRenderer renderer_;
  DrawnTestEngine engine_{renderer_};
  LevelManager* level_ = nullptr;
  PoolsManager* pools_ = nullptr;
  MapView* view_ = nullptr;
  LevelUI* hud_ = nullptr;
  CameraPanAndZoom* control_ = nullptr;
};

}  // namespace manifesto
