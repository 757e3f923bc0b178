// A pooled object's own way home: it asks to be returned to its pool a while after it was placed.
#pragma once

#include "nations/pool_type.h"
#include "platform/event.h"
#include "platform/routine.h"

namespace manifesto {

class MapSprite;

// Carried by a pooled sprite (MapSprite::pooling). The object "becomes visible" when its pool hands
// it out to be placed on the map; from then it hides itself after `timeToHide` seconds of game
// time. Parking it in its pool earlier cancels that, so a stale timer never takes back an object
// that a later user holds.
class PoolingObject {
 public:
  static constexpr float kDefaultTimeToHide = 5;

  PoolingObject(MapSprite& owner, PoolType type, float hideDelay = kDefaultTimeToHide);
  PoolingObject(const PoolingObject&) = delete;
  PoolingObject& operator=(const PoolingObject&) = delete;

  PoolType poolType;
  // Game seconds; a negative or non-finite value is logged and counts as the default.
  float timeToHide;
  MapSprite* tr;
  // The pool that created the object subscribes its MoveToPool here.
  Event<MapSprite*, PoolType> onHideCallback;

  void Hide();

  // Called by the pool when it hands the object out and when it parks it again.
  void OnBecameVisible();
  void OnParked();

 private:
  Routine HideLater(float seconds);

  RoutineHandle hideRoutine_;
};

}  // namespace manifesto
