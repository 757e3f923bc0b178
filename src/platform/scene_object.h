// Base of every object that lives in a scene: creation, start, per-frame and disable steps,
// routines bound to its lifetime, and deferred destruction.
#pragma once

#include <string>

#include "platform/routine.h"

namespace manifesto {

class Engine;
class Renderer;
class SceneManager;

enum class DrawLayer : int { Background = 0, Map = 100, Markers = 200, Clouds = 300, Interface = 1000, Overlay = 2000 };

class SceneObject {
 public:
  explicit SceneObject(std::string name = {});
  virtual ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  // Creation step: runs for every object of a scene before any object's Start.
  virtual void Awake() {}
  virtual void Start() {}
  // Interface input handling; runs for every object before any Update. The empty defaults tell
  // the scene that the object has no such hook, so its per-frame passes skip it from then on.
  virtual void EarlyUpdate() { hooks_ &= ~kEarlyUpdateHook; }
  virtual void Update() { hooks_ &= ~kUpdateHook; }
  virtual void Draw(Renderer&) {}
  virtual DrawLayer Layer() const { return DrawLayer::Map; }
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  Engine& engine() const { return *engine_; }
  // False until the object joins a scene (while the scene is still being built).
  bool InScene() const { return engine_ != nullptr; }
  const std::string& Name() const { return name_; }

  bool IsActive() const { return active_ && !destroyed_; }
  void SetActive(bool active);
  // Takes effect at the end of the frame; the object gets no further Start or Update.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }
  // Keeps the object alive across scene loads.
  void DontDestroyOnLoad();
  bool IsPersistent() const { return persistent_; }

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 private:
  friend class SceneManager;
  static constexpr unsigned kEarlyUpdateHook = 1;
  static constexpr unsigned kUpdateHook = 2;

  Engine* engine_ = nullptr;
  unsigned hooks_ = kEarlyUpdateHook | kUpdateHook;  // the hooks not yet found empty
  std::string name_;
  bool active_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool persistent_ = false;
};

}  // namespace manifesto
