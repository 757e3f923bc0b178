// Cost of one frame of the world map drawn by SDL's software renderer into an offscreen 1280×720
// window: every nation, its outline, the ocean, a few markers and flying clouds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/content_errors.h"
#include "nations/cloud_sprite.h"
#include "nations/map_sprite.h"
#include "nations/nation_completed_sprite.h"
#include "nations/world_map.h"
#include "platform/engine.h"
#include "platform/sdl/sdl_platform.h"
#include "ui/views/map/camera_pan_and_zoom.h"
#include "ui/views/map/map_view.h"

namespace manifesto {
namespace {

// Times the drawing of the world map on its own, with no engine frame inside the measured loop.
// MapFrame builds an offscreen platform, an engine, the loaded map, a view with its camera control
// and some sprites, then runs one engine frame. Each benchmark makes its own MapFrame, skips when
// it is not ready, and calls Draw once per iteration: one with the camera still, the other zoomed
// in and moving.
const std::string kContentDir = MANIFESTO_SOURCE_DIR "/content";

class MapFrame {
 public:
  MapFrame() {
    PlatformOptions options;
    options.headless = true;
    options.contentDir = kContentDir;
    std::string error;
    platform_ = SdlPlatform::Create(options, error);
    // On this path the engine, view_ and control_ stay null, so callers must check Ready() before
    // they draw, zoom or pan.
    if (!platform_) return;
    EngineOptions engineOptions;
    engineOptions.fixedStep = true;
    engineOptions.contentDir = kContentDir;
    EngineServices services;
    services.renderer = &platform_->renderer();
    services.audio = &platform_->audio();
    engine_ = std::make_unique<Engine>(engineOptions, std::move(services));
    LoadWorldMap(kContentDir, map_, errors_);

    view_ = &engine_->scenes().Instantiate<MapView>(nullptr, nullptr);
    control_ = &engine_->scenes().Instantiate<CameraPanAndZoom>(view_->camera);
    view_->background.cameraZoom = control_;
    view_->SetMap(&map_);
    PlaceSprites();
    // Runs once the map and sprites are in place, so whatever the first engine frame sets up stays
    // out of the timings.
    engine_->RunFrame(1.0f / 60);
  }

  bool Ready() const { return engine_ && map_.loaded; }

  void Draw() {
    Renderer& renderer = engine_->renderer();
    renderer.BeginFrame({0, 0, 0, 1});
    view_->Draw(renderer);
    renderer.EndFrame();
  }

  void ZoomIn() { control_->Zoom(5); }
  // Moved a little each frame, so every frame transforms the map again.
  void Pan(float offset) { view_->camera.SetPosition(view_->camera.Bounds().Center() + Vector2{offset, offset / 3}); }

 private:
  void PlaceSprites() {
    const SpriteLook marker{0, {26, 26}, {1, 1}, {1, 1, 1, 1}};
    const SpriteLook cloud{0, {22, 22}, {1, 1}, {1, 1, 1, 1}};
    const Vector2 places[] = {{455, 405}, {1500, 380}, {1000, 700}, {700, 600}, {1200, 300}, {300, 250}};
    // Each place gets a marker and a cloud shifted from it: the marker at (455, 405) has its cloud
    // at (515, 365).
    for (Vector2 place : places) {
      auto& completed =
          engine_->scenes().Instantiate<NationCompletedSprite>(marker, MarkerAnimation{}, MarkerColliderSettings{});
      completed.position = place;
      completed.scale = {1, 1};
      auto& flying = engine_->scenes().Instantiate<CloudSprite>(cloud);
      flying.position = place + Vector2{60, -40};
      flying.tint.a = 0.8f;
    }
  }

  // Must stay declared before engine_: members are destroyed in reverse order, and the engine was
  // given pointers to this platform's renderer and audio.
  std::unique_ptr<SdlPlatform> platform_;
  std::unique_ptr<Engine> engine_;
  WorldMap map_;
  ContentErrors errors_;
  MapView* view_ = nullptr;
  CameraPanAndZoom* control_ = nullptr;
};

void BM_MapFrame(benchmark::State& state) {
  MapFrame frame;
  if (!frame.Ready()) {
    state.SkipWithError("no offscreen SDL window or no map");
    return;
  }
  for (auto _ : state) frame.Draw();
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMillisecond);

void BM_MapFramePanning(benchmark::State& state) {
  MapFrame frame;
  if (!frame.Ready()) {
    state.SkipWithError("no offscreen SDL window or no map");
    return;
  }
  frame.ZoomIn();
  float offset = 0;
  for (auto _ : state) {
    // Climbs by 7 to the first value above 200, then jumps back to -200: 7, 14 ... 203, -200, -193
    // ... 206, -200. The position therefore differs on every iteration.
    offset = offset > 200 ? -200 : offset + 7;
    frame.Pan(offset);
    frame.Draw();
  }
}
BENCHMARK(BM_MapFramePanning)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace manifesto
