// Scenes by index: building, synchronous and asynchronous loading with progress, objects that
// survive loads, and lookup of objects by type.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene_object.h"

namespace manifesto {

class Engine;

// Collects the objects and the loading work of one scene while it is built.
class SceneBuild {
 public:
  explicit SceneBuild(Engine& engine) : engine_(engine) {}

  Engine& engine() const { return engine_; }

  template <class T, class... Args>
  T& Create(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T& created = *object;
    objects_.push_back(std::move(object));
    return created;
  }
  // Work done before the scene activates; an asynchronous load spreads the steps over frames.
  void AddStep(std::function<void()> step) { steps_.push_back(std::move(step)); }

 private:
  friend class SceneManager;
  Engine& engine_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<std::function<void()>> steps_;
  std::size_t stepsDone_ = 0;
};

using SceneBuilder = std::function<void(SceneBuild&)>;

// Progress of an asynchronous load, readable by a loading screen.
struct SceneLoadProgress {
  int sceneIndex = -1;
  float progress = 0;  // 0 to 1
  bool isDone = false;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void Register(int index, SceneBuilder builder);
  bool IsRegistered(int index) const { return builders_.contains(index); }

  // Replaces the active scene at the end of the current frame (at once when no frame is running).
  void LoadScene(int index);
  // Builds the scene step by step over the following frames; the returned progress stays valid
  // until the next asynchronous load.
  std::shared_ptr<const SceneLoadProgress> LoadSceneAsync(int index);
  int ActiveSceneIndex() const { return activeIndex_; }
  bool IsLoading() const { return pendingIndex_ >= 0 || asyncBuild_ != nullptr; }

  // Adds an object to the running scene: its creation step runs now, its start before the next Update.
  template <class T, class... Args>
  T& Instantiate(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T& created = *object;
    Adopt(std::move(object), true);
    return created;
  }

  template <class T>
  T* Find() const {
    for (const auto& object : objects_) {
      if (object->IsDestroyed()) continue;
      if (auto* found = dynamic_cast<T*>(object.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
      if (auto* typed = dynamic_cast<T*>(object.get()); typed && !object->IsDestroyed()) found.push_back(typed);
    }
    return found;
  }
  std::size_t ObjectCount() const { return objects_.size(); }

  // Frame hooks, in the order the frame loop calls them.
  void RunPendingStarts();
  void EarlyUpdateAll();
  void UpdateAll();
  void DrawAll(Renderer& renderer);
  void EndOfFrame();

  // Cached lookups behind the managers' Instance(), by a number per type; forgotten when the
  // object is destroyed.
  SceneObject* CachedInstance(std::size_t typeSlot) const {
    return typeSlot < instanceCache_.size() ? instanceCache_[typeSlot] : nullptr;
  }
  void CacheInstance(std::size_t typeSlot, SceneObject* object);

  void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
  // Something was destroyed: the end of the frame sweeps.
  void RequestSweep() { sweepRequested_ = true; }
  // Destroys every object, persistent ones included (engine shutdown).
  void Shutdown();

 private:
  void Adopt(std::unique_ptr<SceneObject> object, bool awakeNow);
  void Activate(SceneBuild& build, int index);
  void UnloadActive();
  void SweepDestroyed();
  void DestroyNow(SceneObject& object);
  void AdvanceAsyncLoad();
  // Runs the pending load's next step and updates its progress; true once every step has run.
  bool RunNextAsyncStep();
  // Calls the hook of every started, active object in `list`: the objects that may have it, in
  // scene order, rebuilt when `dirty`.
  template <void (SceneObject::*Hook)(), unsigned Bit>
  void RunHook(std::vector<SceneObject*>& list, bool& dirty);

  Engine& engine_;
  std::unordered_map<int, SceneBuilder> builders_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> pendingStarts_;
  std::vector<SceneObject*> drawOrder_;
  std::vector<SceneObject*> earlyUpdaters_;
  std::vector<SceneObject*> updaters_;
  std::vector<SceneObject*> instanceCache_;
  int activeIndex_ = -1;
  int pendingIndex_ = -1;
  std::unique_ptr<SceneBuild> asyncBuild_;
  std::shared_ptr<SceneLoadProgress> asyncProgress_;
  bool inFrame_ = false;
  bool drawOrderDirty_ = true;
  // Set when objects came or went, or one turned out to lack a hook.
  bool earlyUpdatersDirty_ = true;
  bool updatersDirty_ = true;
  bool sweepRequested_ = false;
};

}  // namespace manifesto
