#include "platform/scene_object.h"

#include "platform/engine.h"

namespace manifesto {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (active_ == active || destroyed_) return;
  active_ = active;
  // Before Awake only the flag changes; the scene manager calls OnEnable after Awake if the object
  // is still active.
  if (!awoken_) return;
  if (active) {
    OnEnable();
  } else {
    // A disabled object's routines stop, as they would on a hidden game object.
    StopAllRoutines();
    OnDisable();
  }
}

void SceneObject::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // An object not yet in a scene is swept when the scene adopts it.
  if (engine_) engine_->scenes().RequestSweep();
}

void SceneObject::DontDestroyOnLoad() { persistent_ = true; }

RoutineHandle SceneObject::StartRoutine(Routine routine) {
  if (destroyed_) return {};
  // Needs engine_, which is set on adoption, so a constructor must not start routines.
  return engine_->routines().Start(this, std::move(routine));
}

void SceneObject::StopRoutine(RoutineHandle handle) { engine_->routines().Stop(handle); }

void SceneObject::StopAllRoutines() {
  if (engine_) engine_->routines().StopAll(this);
}

}  // namespace manifesto
