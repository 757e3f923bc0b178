#include "platform/scene_manager.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/renderer.h"

namespace manifesto {

std::size_t NextInstanceSlot() {
  static std::size_t next = 0;
  return next++;
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() { Shutdown(); }

void SceneManager::Register(int index, SceneBuilder builder) { builders_[index] = std::move(builder); }

// The last request in a frame wins, since pendingIndex_ holds one index. An unregistered index
// leaves an earlier request in place.
void SceneManager::LoadScene(int index) {
  if (!builders_.contains(index)) {
    LogError("Scene " + std::to_string(index) + " is not registered");
    return;
  }
  pendingIndex_ = index;
  if (!inFrame_) EndOfFrame();
}

std::shared_ptr<const SceneLoadProgress> SceneManager::LoadSceneAsync(int index) {
  auto progress = std::make_shared<SceneLoadProgress>();
  progress->sceneIndex = index;
  auto builder = builders_.find(index);
  if (builder == builders_.end()) {
    LogError("Scene " + std::to_string(index) + " is not registered");
    progress->isDone = true;
    return progress;
  }
  asyncBuild_ = std::make_unique<SceneBuild>(engine_);
  builder->second(*asyncBuild_);
  asyncProgress_ = progress;
  // The load starts at once, as a background load would: its first step is not left to wait for
  // the end of the frame. The scene itself is only ever activated at the end of a frame.
  RunNextAsyncStep();
  return progress;
}

void SceneManager::Adopt(std::unique_ptr<SceneObject> object, bool awakeNow) {
  SceneObject& adopted = *object;
  adopted.engine_ = &engine_;
  objects_.push_back(std::move(object));
  drawOrderDirty_ = true;
  earlyUpdatersDirty_ = true;
  updatersDirty_ = true;
  if (adopted.destroyed_) sweepRequested_ = true;
  if (awakeNow) {
    adopted.awoken_ = true;
    adopted.Awake();
    if (!adopted.destroyed_ && adopted.active_) adopted.OnEnable();
    pendingStarts_.push_back(&adopted);
  }
}

void SceneManager::Activate(SceneBuild& build, int index) {
  UnloadActive();
  activeIndex_ = index;
  engine_.clock().MarkLevelLoaded();
  // With 2 persistent survivors and 5 new objects, the loop below covers 2 to 6; anything an Awake
  // instantiates lands from 7 on and is awoken by Adopt.
  const std::size_t first = objects_.size();
  for (auto& object : build.objects_) Adopt(std::move(object), false);
  build.objects_.clear();
  // Every creation step of the scene runs before any start step; objects instantiated by a
  // creation step are adopted and awoken on the way.
  const std::size_t last = objects_.size();
  for (std::size_t i = first; i < last; ++i) {
    SceneObject& object = *objects_[i];
    if (object.awoken_) continue;
    object.awoken_ = true;
    if (object.destroyed_) continue;
    object.Awake();
    if (!object.destroyed_ && object.active_) object.OnEnable();
    pendingStarts_.push_back(&object);
  }
}

void SceneManager::UnloadActive() {
  for (auto& object : objects_) {
    if (!object->persistent_) object->destroyed_ = true;
  }
  SweepDestroyed();
}

// Hooks run before the pointers are dropped, so entries made by a hook are cleared too. An object
// that never awoke gets neither hook.
void SceneManager::DestroyNow(SceneObject& object) {
  object.StopAllRoutines();
  if (object.awoken_ && object.active_) object.OnDisable();
  if (object.awoken_) object.OnDestroy();
  std::erase(pendingStarts_, &object);
  std::replace(instanceCache_.begin(), instanceCache_.end(), &object, static_cast<SceneObject*>(nullptr));
}

void SceneManager::SweepDestroyed() {
  sweepRequested_ = false;
  // Destruction may destroy further objects (children, markers); repeat until stable.
  for (bool found = true; found;) {
    found = false;
    for (auto& object : objects_) {
      if (object && object->destroyed_) {
        found = true;
        drawOrderDirty_ = true;
        earlyUpdatersDirty_ = true;
        updatersDirty_ = true;
        std::unique_ptr<SceneObject> doomed = std::move(object);
        DestroyNow(*doomed);
      }
    }
    if (found) std::erase_if(objects_, [](const auto& object) { return object == nullptr; });
  }
  sweepRequested_ = false;
}

void SceneManager::RunPendingStarts() {
  // Starting may instantiate more objects, whose starts then run in the next frame.
  std::vector<SceneObject*> starting;
  starting.swap(pendingStarts_);
  for (SceneObject* object : starting) {
    // Only these flags are checked, so an inactive object is started as well.
    if (object->destroyed_ || object->started_) continue;
    object->started_ = true;
    object->Start();
  }
}

template <void (SceneObject::*Hook)(), unsigned Bit>
void SceneManager::RunHook(std::vector<SceneObject*>& list, bool& dirty) {
  if (dirty) {
    list.clear();
    for (const auto& object : objects_) {
      if (object->hooks_ & Bit) list.push_back(object.get());
    }
    dirty = false;
  }
  // Objects adopted during the pass start only in the next frame, and none is freed before the
  // frame's end, so the list made before the pass stays whole and valid.
  for (SceneObject* object : list) {
    if (!object->started_ || !object->IsActive()) continue;
    (object->*Hook)();
    if (!(object->hooks_ & Bit)) dirty = true;
  }
}

void SceneManager::EarlyUpdateAll() {
  RunHook<&SceneObject::EarlyUpdate, SceneObject::kEarlyUpdateHook>(earlyUpdaters_, earlyUpdatersDirty_);
}

void SceneManager::UpdateAll() { RunHook<&SceneObject::Update, SceneObject::kUpdateHook>(updaters_, updatersDirty_); }

void SceneManager::DrawAll(Renderer& renderer) {
  if (drawOrderDirty_) {
    drawOrder_.clear();
    for (auto& object : objects_) drawOrder_.push_back(object.get());
    // Stable, so objects of one layer draw in creation order. Layer() is read only on a rebuild.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [](const SceneObject* a, const SceneObject* b) { return a->Layer() < b->Layer(); });
    drawOrderDirty_ = false;
  }
  for (SceneObject* object : drawOrder_) {
    if (object->awoken_ && object->IsActive()) object->Draw(renderer);
  }
}

void SceneManager::AdvanceAsyncLoad() {
  if (!asyncBuild_) return;
  // One loading step per frame keeps the loading screen animating.
  if (!RunNextAsyncStep()) return;
  std::unique_ptr<SceneBuild> build = std::move(asyncBuild_);
  Activate(*build, asyncProgress_->sceneIndex);
  asyncProgress_->progress = 1;
  asyncProgress_->isDone = true;
}

bool SceneManager::RunNextAsyncStep() {
  auto& steps = asyncBuild_->steps_;
  if (asyncBuild_->stepsDone_ < steps.size()) steps[asyncBuild_->stepsDone_++]();
  const float total = static_cast<float>(steps.size());
  asyncProgress_->progress = total == 0 ? 1.0f : static_cast<float>(asyncBuild_->stepsDone_) / total;
  return asyncBuild_->stepsDone_ == steps.size();
}

void SceneManager::EndOfFrame() {
  if (sweepRequested_) SweepDestroyed();
  if (pendingIndex_ >= 0) {
    const int index = pendingIndex_;
    pendingIndex_ = -1;
    SceneBuild build(engine_);
    builders_.at(index)(build);
    for (auto& step : build.steps_) step();
    Activate(build, index);
    return;
  }
  AdvanceAsyncLoad();
}

void SceneManager::CacheInstance(std::size_t typeSlot, SceneObject* object) {
  if (typeSlot >= instanceCache_.size()) instanceCache_.resize(typeSlot + 1, nullptr);
  instanceCache_[typeSlot] = object;
}

void SceneManager::Shutdown() {
  for (auto& object : objects_) object->destroyed_ = true;
  SweepDestroyed();
  asyncBuild_.reset();
}

}  // namespace manifesto
