// The level's object pools: one first-in first-out queue of idle map sprites per pool type.
#pragma once

#include <array>

#include <functional>
#include <vector>

#include "nations/map_sprite.h"
#include "nations/pool_type.h"
#include "nations/pooled_nation_markers.h"
#include "nations/sprite_queue.h"
#include "platform/event.h"
#include "platform/math_types.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"

namespace manifesto {

// Pools start empty and grow on demand; their objects live as long as the level scene and are
// parked far off the map, hidden, while idle. Pooled objects must not be destroyed on their own.
class PoolsManager : public SceneObject {
 public:
  using PoolType = manifesto::PoolType;
  // Makes one object of a kind in the running scene; the scene builder sets one per kind. The
  // draw layer of the object's class takes the place of a parent node.
  using Template = std::function<MapSprite*(SceneManager&)>;

  // A template that instantiates T with copies of `settings`.
  template <class T, class... Settings>
  static Template TemplateOf(Settings... settings) {
    return [settings...](SceneManager& scenes) -> MapSprite* { return &scenes.Instantiate<T>(settings...); };
  }

  PoolsManager() : SceneObject("PoolsManager") {}

  static PoolsManager* Instance();

  Template nationCompletedSpriteTemplate;
  // Used instead of the completed-nation marker for pool type 0 under Militarism.
  Template nationResistanceSpriteTemplate;
  Template infoCloudTemplate;
  Template infectedCloudTemplate;
  Template explosionSpriteTemplate;

  SpriteQueue nationCompletedSpritePool;
  SpriteQueue infoCloudPool;
  SpriteQueue infectedCloudPool;
  SpriteQueue explosionSpritePool;

  // Where idle objects are parked.
  Vector2 defaultPos{-10000, -10000};
  float defaultDepth = -1;
  // The object created last.
  MapSprite* newObject = nullptr;
  // What the nations draw their markers with (Nation::markers).
  PooledNationMarkers nationMarkers{*this};

  // The object at the front of the kind's queue, created first when the queue is empty; it is
  // visible again and its user places it. None (logged) for a value outside the pool types or
  // when the kind's template makes nothing.
  MapSprite* TakeFromPool(PoolType type);
  // Parks the object and puts it at the back of its queue. An object of another pool, or one
  // already parked, is only parked (and logged), so no object is ever queued twice.
  void MoveToPool(MapSprite* object, PoolType type);
  // Makes one object of the kind and queues it, parked.
  void CreateObjects(PoolType type);

  // Objects made per pool type when the level starts, so that a running level does not allocate
  // when markers and clouds first appear; 0 leaves a pool to grow on demand.
  std::array<int, 4> prewarm{};

  void Awake() override;
  void Start() override;

 private:
  SpriteQueue* Queue(PoolType type);
  const Template& TemplateFor(PoolType type) const;
  void Park(MapSprite& object) const;

  // MoveToPool subscribed to the pooling objects of the objects made here.
  std::vector<Subscription> hideSubscriptions_;
};

}  // namespace manifesto
