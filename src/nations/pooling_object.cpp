// Pooling objects: the delayed hide on game time and its cancellation.
#include "nations/pooling_object.h"

#include <cmath>
#include <string>

#include "nations/map_sprite.h"
#include "platform/log.h"

namespace manifesto {

PoolingObject::PoolingObject(MapSprite& owner, PoolType type, float hideDelay)
    : poolType(type), timeToHide(hideDelay), tr(&owner) {}

void PoolingObject::Hide() {
  // The timer is stopped before the event is raised, so a hide by hand leaves no second one
  // pending.
  OnParked();
  onHideCallback.Raise(tr, poolType);
}

void PoolingObject::OnBecameVisible() {
  OnParked();
  float seconds = timeToHide;
  // The negated comparison also catches NaN, which is not at least 0; isfinite catches infinity.
  if (!(seconds >= 0) || !std::isfinite(seconds)) {
    LogError("PoolingObject " + tr->Name() + ": timeToHide must be a number of seconds from 0, got " +
             std::to_string(seconds) + "; using 5");
    seconds = kDefaultTimeToHide;
  }
  hideRoutine_ = tr->StartRoutine(HideLater(seconds));
}

void PoolingObject::OnParked() {
  tr->StopRoutine(hideRoutine_);
  hideRoutine_ = {};
}

Routine PoolingObject::HideLater(float seconds) {
  co_await GameSeconds{seconds};
  // The handle is cleared first because Hide calls OnParked, which would otherwise stop the very
  // routine that is running here.
  hideRoutine_ = {};
  Hide();
}

}  // namespace manifesto
