// Pooled nation markers: the completed-nation marker, the explosion and the resistance marker.
#include "nations/pooled_nation_markers.h"

#include <string>
#include <utility>

#include "nations/nation.h"
#include "nations/nation_completed_sprite.h"
#include "nations/nation_explosion_sprite.h"
#include "nations/nation_resistance_sprite.h"
#include "nations/pools_manager.h"
#include "platform/log.h"

namespace manifesto {

template <class T>
T* PooledNationMarkers::TakeMarker(Nation& nation, PoolType type) {
  // From here the object is out of its queue, so each path must either hand it to the caller or
  // move it back.
  MapSprite* object = pools_.TakeFromPool(type);
  if (!object) return nullptr;
  // The check happens at run time because one pool type can hold either completed-nation or
  // resistance markers, depending on the ideology.
  auto* marker = dynamic_cast<T*>(object);
  if (!marker) {
    LogError("PooledNationMarkers: pool type " + std::to_string(static_cast<int>(type)) + " gave " +
             object->Name() + " where " + nation.Name() + " needs another marker; nothing is shown");
    pools_.MoveToPool(object, type);
    return nullptr;
  }
  marker->position = nation.tr;
  marker->depth = kMarkerDepth;
  return marker;
}

SceneObject* PooledNationMarkers::ShowCompletedMarker(Nation& nation, std::function<void(SceneObject*)> onComplete,
                                                      bool paused) {
  auto* marker = TakeMarker<NationCompletedSprite>(nation, PoolType::NationCompletedSprite);
  if (!marker) return nullptr;
  if (paused) {
    // The wrapper adapts the sprite's own callback to the SceneObject pointer of the interface and
    // tolerates an empty function. An unpaused marker does not use onComplete.
    marker->ActivateAndPause([callback = std::move(onComplete)](NationCompletedSprite& shown) {
      if (callback) callback(&shown);
    });
  } else {
    marker->Activate();
  }
  return marker;
}

void PooledNationMarkers::ShowExplosion(Nation& nation, std::function<void()> onComplete) {
  auto* explosion = TakeMarker<NationExplosionSprite>(nation, PoolType::ExplosionSprite);
  if (!explosion) {
    if (onComplete) onComplete();
    return;
  }
  explosion->Show(std::move(onComplete));
}

void PooledNationMarkers::ShowResistanceMarker(Nation& nation) {
  // A nation keeps its marker once attached; a later resistance shows it again.
  if (!nation.resistanceSprite) {
    // The position is set only here, on attaching; later calls go straight to Activate. When no
    // marker is available the pointer stays null, so the next call tries again.
    nation.resistanceSprite = TakeMarker<NationResistanceSprite>(nation, PoolType::NationCompletedSprite);
    if (!nation.resistanceSprite) return;
  }
  nation.resistanceSprite->Activate(&nation);
}

}  // namespace manifesto
