// The engine context: owns every engine service and the scenes, and runs the frame in a fixed order.
// Nothing outlives it, so two engines (two tests) never share state.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/analytics.h"
#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/event.h"
#include "platform/game_services.h"
#include "platform/http_client.h"
#include "platform/in_app_review.h"
#include "platform/input_state.h"
#include "platform/local_notifications.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/realtime_database.h"
#include "platform/routine_scheduler.h"
#include "platform/scene_manager.h"
#include "platform/share_sheet.h"
#include "platform/text_input.h"

namespace manifesto {

class Audio;
class HitTesting;
class Localization;
class Random;
class Renderer;
class TweenManager;

struct EngineOptions {
  std::uint64_t seed = 0;
  bool fixedStep = false;
  // Skips drawing (the simulation runs without video).
  bool draw = true;
  // Builds the tutorials' objects; scripts run without them (the tutorial ends at its first step)
  // unless they ask for it.
  bool showTutorial = true;
  std::string contentDir{};
  std::string dataDir{};
};

// Services the platform provides; any left empty get their headless twin.
struct EngineServices {
  std::unique_ptr<Preferences> preferences;
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<Browser> browser;
  std::unique_ptr<ShareSheet> shareSheet;
  std::unique_ptr<InAppReview> review;
  std::unique_ptr<TextInput> textInput;
  std::unique_ptr<HttpClient> http;
  // The online store and the game services; none when the game plays without a service.
  std::unique_ptr<RealtimeDatabase> database;
  std::unique_ptr<GameServices> gameServices;
  std::unique_ptr<LocalNotifications> notifications;
  Renderer* renderer = nullptr;  // owned by the platform
  Audio* audio = nullptr;        // owned by the platform
};

// A small number per type for the instance cache: a vector index instead of hashing a type's name.
std::size_t NextInstanceSlot();
template <class T>
std::size_t InstanceSlot() {
  static const std::size_t slot = NextInstanceSlot();
  return slot;
}

class Engine {
 public:
  Engine(EngineOptions options, EngineServices services);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current() {
    assert(current_ && "no engine is running: create an Engine first");
    return *current_;
  }
  static bool Exists() { return current_ != nullptr; }

  const EngineOptions& options() const { return options_; }
  Log& log() { return log_; }
  Clock& clock() { return clock_; }
  RoutineScheduler& routines() { return routines_; }
  InputState& input() { return input_; }
  SceneManager& scenes() { return scenes_; }
  Random& random() { return *random_; }
  Preferences& preferences() { return *preferences_; }
  Localization& localization() { return *localization_; }
  TweenManager& tweens() { return *tweens_; }
  HitTesting& hitTesting() { return *hitTesting_; }
  Renderer& renderer() { return *renderer_; }
  Audio& audio() { return *audio_; }
  Analytics& analytics() { return *analytics_; }
  Browser& browser() { return *browser_; }
  ShareSheet& shareSheet() { return *shareSheet_; }
  InAppReview& review() { return *review_; }
  TextInput& textInput() { return *textInput_; }
  HttpClient& http() { return *http_; }
  RealtimeDatabase* database() { return database_.get(); }
  GameServices* gameServices() { return gameServices_.get(); }
  LocalNotifications& notifications() { return *notifications_; }

  // One frame: clock, network completions, pending starts, interface input, updates, routines by time domain, tweens,
  // drawing, end-of-frame routines, then destruction and scene changes. The platform has filled
  // the input state before.
  void RunFrame(float measuredRealDelta);

  // The single object of type T among the loaded scenes, cached until it is destroyed.
  template <class T>
  T* Instance() {
    const std::size_t slot = InstanceSlot<T>();
    if (SceneObject* cached = scenes_.CachedInstance(slot)) return static_cast<T*>(cached);
    T* found = scenes_.Find<T>();
    if (found) scenes_.CacheInstance(slot, found);
    return found;
  }

  // Saves the stored preferences; the platform calls these when the window closes and when the
  // application goes to the background.
  void OnApplicationQuit();
  void OnApplicationBackground();
  // The platform reports that the window stopped or started being the one the player uses (focus
  // lost or minimised, then back); `applicationActiveChanged` is raised on each change.
  void OnApplicationActive(bool active);
  bool ApplicationActive() const { return applicationActive_; }
  // Raised each frame after drawing, before the frame is shown: screenshots are taken here.
  Event<> frameDrawn;
  Event<> applicationQuitting;
  Event<> applicationBackground;
  Event<bool> applicationActiveChanged;

  // Frames can skip drawing for a while (a script's fast-forward) when the engine draws at all.
  void SetDrawing(bool drawing);
  bool Drawing() const { return drawing_; }

  // The game asks to end (a quit button); the frame loop stops after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  int targetFrameRate = 60;
  bool vsync = true;

 private:
  static inline Engine* current_ = nullptr;

  bool quitRequested_ = false;
  bool drawing_ = true;
  bool applicationActive_ = true;
  EngineOptions options_;
  Log log_;
  Log* previousLog_ = nullptr;
  Clock clock_;
  RoutineScheduler routines_;
  InputState input_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<Localization> localization_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<HitTesting> hitTesting_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<Browser> browser_;
  std::unique_ptr<ShareSheet> shareSheet_;
  std::unique_ptr<InAppReview> review_;
  std::unique_ptr<TextInput> textInput_;
  // The database and the game services talk through the HTTP client, so they go first.
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<RealtimeDatabase> database_;
  std::unique_ptr<GameServices> gameServices_;
  std::unique_ptr<LocalNotifications> notifications_;
  std::unique_ptr<Renderer> ownedRenderer_;
  std::unique_ptr<Audio> ownedAudio_;
  Renderer* renderer_ = nullptr;
  Audio* audio_ = nullptr;
  // Declared last: objects are destroyed while every service still exists.
  SceneManager scenes_;
};

}  // namespace manifesto
