// A nation's markers drawn from the level's pools: placing, showing and attaching them.
#pragma once

#include <functional>

#include "nations/nation_markers.h"
#include "nations/pool_type.h"

namespace manifesto {

class PoolsManager;

// Markers stand at the nation's position, at depth -1 in front of the map.
class PooledNationMarkers final : public NationMarkers {
 public:
  static constexpr float kMarkerDepth = -1;

  explicit PooledNationMarkers(PoolsManager& pools) : pools_(pools) {}

  // None (logged) when pool type NationCompletedSprite holds resistance markers (Militarism).
  SceneObject* ShowCompletedMarker(Nation& nation, std::function<void(SceneObject*)> onComplete,
                                   bool paused) override;
  // Without an explosion to show, `onComplete` runs at once so its effect is not lost.
  void ShowExplosion(Nation& nation, std::function<void()> onComplete) override;
  // Only under Militarism, whose pool type NationCompletedSprite holds resistance markers.
  void ShowResistanceMarker(Nation& nation) override;

 private:
  // An object of the pool, cast to T and placed over the nation; none (logged, the object back in
  // its pool) when the pool holds another kind.
  template <class T>
  T* TakeMarker(Nation& nation, PoolType type);

  PoolsManager& pools_;
};

}  // namespace manifesto
