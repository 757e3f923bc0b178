// Cost of one whole frame of a running Communism level drawn by SDL's software renderer into an
// offscreen 1280×720 window: the simulation, the map with its markers and clouds, the HUD and its
// ticker, and with every popup open; the frame times' median and tail (p90, p99, max), the same of
// the thread's CPU time beside them (a frame far longer on the wall than on the CPU waited for the
// machine) and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bots/nation_tap.h"
#include "app/scenes/game_scenes.h"
#include "game/content_errors.h"
#include "game/game_content.h"
#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "nations/nation.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/sdl/sdl_platform.h"
#include "support/allocation_counter.h"
#include "ui/views/map/camera_pan_and_zoom.h"
#include "ui/views/map/map_view.h"
#include "ui/widget.h"
#include "ui/widget_automation.h"

namespace manifesto {
namespace {

// The build supplies MANIFESTO_SOURCE_DIR as a string literal, which the compiler joins with
// "/content".
const std::string kContentDir = MANIFESTO_SOURCE_DIR "/content";
// Counted in frames: after 3600 RunFrame calls without a finished menu, EnterLevel fails instead
// of looping forever.
constexpr int kMaxMenuFrames = 60 * 60;
// Days played before measuring, so that the first nation spreads, clouds fly and news arrive.
constexpr int kWarmUpDays = 15;
constexpr int kMaxWarmUpFrames = 60 * 60;
// The sample vector reserves this many entries up front, so storing a sample never reallocates.
// Later frames still run and count towards the allocations, but not the median.
constexpr std::size_t kMaxMeasuredFrames = 100000;

class RunningLevel {
 public:
  explicit RunningLevel(Vector2 window = {1280, 720}) {
    PlatformOptions options;
    options.headless = true;
    options.width = static_cast<int>(window.x);
    options.height = static_cast<int>(window.y);
    options.contentDir = kContentDir;
    platform_ = SdlPlatform::Create(options, error_);
    if (!platform_) return;
    EngineOptions engineOptions;
    engineOptions.seed = 1;
    engineOptions.fixedStep = true;
    engineOptions.contentDir = kContentDir;
    EngineServices services;
    services.renderer = &platform_->renderer();
    services.audio = &platform_->audio();
    engine_ = std::make_unique<Engine>(engineOptions, std::move(services));
    content_.contentDir = kContentDir;
    engine_->localization().Load(kContentDir);
    RegisterGameScenes(*engine_, content_, errors_);
    ready_ = EnterLevel() && WarmUp();
  }

  bool Ready() const { return ready_; }
  const std::string& Error() const { return error_; }

  // Zoomed in, the camera moved a little every frame, back and forth across the map.
  void StartPanning() {
    view_ = engine_->scenes().Find<MapView>();
    if (CameraPanAndZoom* zoom = engine_->scenes().Find<CameraPanAndZoom>()) zoom->Zoom(5);
  }
  void PanStep() {
    if (!view_) return;
    if (std::abs(panOffset_ + panStep_) > 200) panStep_ = -panStep_;
    panOffset_ += panStep_;
    view_->camera.SetPosition(view_->camera.Bounds().Center() + Vector2{panOffset_, panOffset_ / 3});
  }

  // Every panel of the popup layer shown at once, each over the one before: no player sees that
  // many, so it bounds what any set of open popups costs to draw.
  bool OpenEveryPopup() {
    ui::Widget* layer = ui::FindWidget(*engine_, "popup/layer");
    if (!layer) return false;
    layer->SetVisible(true);
    for (const auto& panel : layer->Children()) panel->SetVisible(true);
    return !layer->Children().empty();
  }

  void Step() {
    // The input frame has to begin before the tap is fed, and both come before RunFrame, so that
    // the tap is part of the input this frame handles.
    engine_->input().BeginFrame();
    tap_.Feed(engine_->input());
    engine_->RunFrame(Clock::kFixedStep);
  }

 private:
  bool EnterLevel() {
    // Stored before any scene loads: with the tutorial undone only its own nation takes a tap, and
    // the central nation could be another one.
    Write(engine_->preferences(), keys::Tutorial, 1);
    engine_->scenes().LoadScene(kStartupScene);
    for (int frame = 0; engine_->scenes().ActiveSceneIndex() != kMenuScene || engine_->scenes().IsLoading();
         ++frame) {
      if (frame == kMaxMenuFrames) return Fail("the main menu never loaded");
      engine_->input().BeginFrame();
      engine_->RunFrame(Clock::kFixedStep);
    }
    MyGameManager* game = MyGameManager::Instance();
    if (!game) return Fail("no game manager");
    game->SelectIdeology(IdeologyType::Communism);
    game->SetDifficult(GameDifficult::Easy);
    game->StartGame();
    // No frame runs between StartGame and these lookups, so the level must already exist when
    // StartGame returns; otherwise the setup fails.
    level_ = LevelManager::Instance();
    calendar_ = TimeManager::Instance();
    return level_ && calendar_ ? true : Fail("no level");
  }

  // The first nation is the one nearest the middle of the screen, clear of the HUD along the edges.
  const Nation* CentralNation() {
    const Vector2 middle = engine_->renderer().OutputSize() / 2;
    const Nation* central = nullptr;
    float nearest = 0;
    for (const Nation* nation : level_->GetNations()) {
      // A null nation or one without a hit point gives an empty point, which in turn gives an
      // empty screen position and is skipped.
      const auto point = nation ? NationTap::HitPoint(*engine_, *nation, level_->clickableMask) : std::nullopt;
      const auto screen = point ? NationTap::WorldToScreen(level_->cam, *point) : std::nullopt;
      if (!screen) continue;
      const float distance = (*screen - middle).Length();
      // The first candidate is taken whatever nearest holds. On a tie the earlier nation stays: of
      // distances 120, 80 and 80 the second wins.
      if (central && distance >= nearest) continue;
      central = nation;
      nearest = distance;
    }
    return central;
  }

  bool WarmUp() {
    for (int frame = 0; frame < kMaxWarmUpFrames && calendar_->DaysFromStart < kWarmUpDays; ++frame) {
      // A first level opens with the ideology's start panel over the map.
      const ui::Widget* startInfo = ui::FindWidget(*engine_, "popup/startInfo");
      if (startInfo && startInfo->IsVisible() && !tap_.Active()) {
        ui::ClickWidget(*engine_, "popup/startInfo/start");
      } else if (!level_->ResumeGame() && !tap_.Active()) {
        const Nation* nation = CentralNation();
        if (!nation || !tap_.Aim(*engine_, *level_, *nation)) return Fail("no nation to tap");
      }
      Step();
    }
    return calendar_->DaysFromStart >= kWarmUpDays ? true : Fail("the level never started running");
  }

  bool Fail(const char* reason) {
    error_ = reason;
    return false;
  }

  std::string error_;
  std::unique_ptr<SdlPlatform> platform_;
  // Declared before the engine: the scenes refer to the content until the engine is gone.
  GameContent content_;
  ContentErrors errors_;
  std::unique_ptr<Engine> engine_;
  NationTap tap_;
  LevelManager* level_ = nullptr;
  TimeManager* calendar_ = nullptr;
  MapView* view_ = nullptr;
  float panOffset_ = 0;
  float panStep_ = 3;
  bool ready_ = false;
};

// The frame time at `share` (0 to 1) of the sorted times.
double Percentile(std::vector<double>& sorted, double share) {
  const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
  return sorted[index];
}

double ThreadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Median, p90, p99 and max of the times, under names that start with `prefix`.
void ReportDistribution(benchmark::State& state, std::vector<double>& milliseconds, const std::string& prefix) {
  std::sort(milliseconds.begin(), milliseconds.end());
  state.counters[prefix + "median_ms"] = Percentile(milliseconds, 0.5);
  state.counters[prefix + "p90_ms"] = Percentile(milliseconds, 0.9);
  state.counters[prefix + "p99_ms"] = Percentile(milliseconds, 0.99);
  state.counters[prefix + "max_ms"] = milliseconds.back();
}

void BM_RunningLevelDrawnFrame(benchmark::State& state) {
  const bool panning = state.range(0) != 0;
  RunningLevel level(state.range(1) != 0 ? Vector2{2560, 1440} : Vector2{1280, 720});
  if (!level.Ready()) {
    state.SkipWithError(level.Error().c_str());
    return;
  }
  if (panning) level.StartPanning();
  if (state.range(2) != 0 && !level.OpenEveryPopup()) {
    state.SkipWithError("no popup layer");
    return;
  }
  std::vector<double> milliseconds;
  std::vector<double> cpuMilliseconds;
  milliseconds.reserve(kMaxMeasuredFrames);
  cpuMilliseconds.reserve(kMaxMeasuredFrames);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = HeapAllocations();
    const double cpuStart = ThreadCpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    if (panning) level.PanStep();
    level.Step();
    const auto end = std::chrono::steady_clock::now();
    const double cpuEnd = ThreadCpuMilliseconds();
    allocations += HeapAllocations() - before;
    if (milliseconds.size() < kMaxMeasuredFrames) {
      milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
      cpuMilliseconds.push_back(cpuEnd - cpuStart);
    }
  }
  if (milliseconds.empty()) return;
  ReportDistribution(state, milliseconds, "");
  ReportDistribution(state, cpuMilliseconds, "cpu_");
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
// Arguments: panning (0 or 1), the window (0 for 1280×720, 1 for 2560×1440), then every popup open
// over the running level (0 or 1).
BENCHMARK(BM_RunningLevelDrawnFrame)->Args({0, 0, 0})->Unit(benchmark::kMillisecond)->MinTime(3);
// Two hundred game seconds in a row: every nation's colour change, cloud and news of that stretch;
// panning, the camera moves all the while.
BENCHMARK(BM_RunningLevelDrawnFrame)
    ->Name("BM_FrameTimeDistribution")
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12000);
// Every popup open, for twenty game seconds: the software renderer fills and blends each panel's
// pixels, so these frames cost several times an ordinary one.
BENCHMARK(BM_RunningLevelDrawnFrame)
    ->Name("BM_FrameTimeDistribution")
    ->Args({0, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1200);

}  // namespace
}  // namespace manifesto
