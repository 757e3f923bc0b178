/*
 * Assembles the services, makes the engine and its log the current ones, and drives each frame in
 * a fixed order. Services that were not supplied get a local fallback, except the database and
 * game services, which stay null. Teardown runs the other way: scenes, routines and tweens stop
 * before the previous log returns and the current engine is cleared.
 */
#include "platform/engine.h"

#include "platform/analytics.h"
#include "platform/hit_testing.h"
#include "platform/localization.h"
#include "platform/memory_preferences.h"
#include "platform/null_renderer.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/renderer.h"
#include "platform/silent_audio.h"
#include "platform/tween_manager.h"

namespace manifesto {

// The seed is read from `options_`, as the parameter has been moved from by then; this relies on
// `options_` being declared before `random_`.
Engine::Engine(EngineOptions options, EngineServices services)
    : options_(std::move(options)),
      random_(std::make_unique<Random>(options_.seed)),
      preferences_(services.preferences ? std::move(services.preferences) : std::make_unique<MemoryPreferences>()),
      localization_(std::make_unique<Localization>()),
      tweens_(std::make_unique<TweenManager>()),
      hitTesting_(std::make_unique<HitTesting>()),
      analytics_(services.analytics ? std::move(services.analytics) : std::make_unique<NullAnalytics>()),
      browser_(services.browser ? std::move(services.browser) : std::make_unique<RecordingBrowser>()),
      shareSheet_(services.shareSheet ? std::move(services.shareSheet) : std::make_unique<RecordingShareSheet>()),
      review_(services.review ? std::move(services.review) : std::make_unique<ImmediateReview>()),
      textInput_(services.textInput ? std::move(services.textInput) : std::make_unique<RecordingTextInput>()),
      http_(services.http ? std::move(services.http) : std::make_unique<OfflineHttpClient>()),
      database_(std::move(services.database)),
      gameServices_(std::move(services.gameServices)),
      notifications_(services.notifications ? std::move(services.notifications) : std::make_unique<MemoryNotifications>()),
      scenes_(*this) {
  assert(!current_ && "only one engine may run at a time");
  current_ = this;
  previousLog_ = Log::CurrentSlot();
  Log::CurrentSlot() = &log_;
  clock_.SetFixedStep(options_.fixedStep);
  // Goes through SetDrawing so that the tweens learn the state too; with `options_.draw` false
  // this still ends as not drawing.
  SetDrawing(true);
  if (services.renderer) {
    renderer_ = services.renderer;
  } else {
    // Only the fallback is owned here; a renderer from the platform is borrowed and must outlive
    // the engine's use of it.
    ownedRenderer_ = std::make_unique<NullRenderer>();
    renderer_ = ownedRenderer_.get();
  }
  if (services.audio) {
    audio_ = services.audio;
  } else {
    ownedAudio_ = std::make_unique<SilentAudio>();
    audio_ = ownedAudio_.get();
  }
}

Engine::~Engine() {
  // Must come first: objects being torn down can still reach the current engine, its log and its
  // tweens.
  scenes_.Shutdown();
  routines_.StopEverything();
  tweens_->Clear();
  Log::CurrentSlot() = previousLog_;
  current_ = nullptr;
}

void Engine::SetDrawing(bool drawing) {
  drawing_ = drawing && options_.draw;
  tweens_->SetDrawing(drawing_);
}

void Engine::RunFrame(float measuredRealDelta) {
  // The clock moves first because routines and tweens below take their times from it.
  clock_.Advance(measuredRealDelta);
  scenes_.SetInFrame(true);
  routines_.BeginFrame(clock_.Time(), clock_.RealTime());
  // Network answers arrive here only, on the main thread, before anything of the frame reads state.
  http_->DeliverCompletions();
  scenes_.RunPendingStarts();
  scenes_.EarlyUpdateAll();
  scenes_.UpdateAll();
  routines_.RunFrameRoutines(clock_.Time(), clock_.RealTime());
  tweens_->Update(clock_.DeltaTime(), clock_.UnscaledDeltaTime());
  if (drawing_) {
    renderer_->BeginFrame(Color{0.05f, 0.09f, 0.16f, 1});
    scenes_.DrawAll(*renderer_);
    frameDrawn.Raise();
  }
  // Runs even when nothing is drawn, so routines waiting for the end of a frame still advance.
  routines_.RunEndOfFrame();
  if (drawing_) renderer_->EndFrame();
  scenes_.SetInFrame(false);
  // Comes after the in-frame flag is cleared, once no update, routine or draw of this frame is
  // still running.
  scenes_.EndOfFrame();
}

void Engine::OnApplicationQuit() {
  // Raised before the save, so preferences that subscribers change in response are included.
  applicationQuitting.Raise();
  preferences_->SaveBeforeExit();
}

void Engine::OnApplicationBackground() {
  applicationBackground.Raise();
  preferences_->Save();
}

void Engine::OnApplicationActive(bool active) {
  if (active == applicationActive_) return;
  // Set before raising, so subscribers that ask ApplicationActive see the new value. It starts
  // true, so a first report of true raises nothing.
  applicationActive_ = active;
  applicationActiveChanged.Raise(active);
}

}  // namespace manifesto
