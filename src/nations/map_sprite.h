// A sprite standing on the world map: the common base of nation markers, explosions and clouds,
// holding what the map view draws.
#pragma once

#include <optional>
#include <string>

#include "nations/pool_type.h"
#include "nations/pooling_object.h"
#include "platform/math_types.h"
#include "platform/renderer.h"
#include "platform/scene_object.h"
#include "platform/tween.h"

namespace manifesto {

// How a sprite looks as authored; every copy a template makes starts from it.
struct SpriteLook {
  TextureId texture = 0;
  Vector2 size{1, 1};  // map units at scale 1
  Vector2 scale{1, 1};
  Color tint{};
};

// Plain fields the map view reads each frame; animations tween them in place, so a sprite must not
// be moved in memory while tweens run (scene objects never are). Colliders of map sprites carry
// the sprite, as a MapSprite*, as their owner.
class MapSprite : public SceneObject {
 public:
  MapSprite(std::string name, const SpriteLook& look);

  TextureId texture = 0;
  Vector2 size{1, 1};
  Vector2 position{};
  // Lower is nearer the camera: markers stand at -1, in front of the map at 0.
  float depth = 0;
  Vector2 scale{1, 1};
  Color tint{};
  // Parked objects are not drawn.
  bool visible = true;

  // Set by a template that wants the object to return to its pool on its own.
  std::optional<PoolingObject> pooling;

  // The pool that created the object, if any, and whether it is parked there now.
  std::optional<PoolType> OwnPoolType() const { return ownPoolType_; }
  bool IsInPool() const { return inPool_; }

  DrawLayer Layer() const override { return DrawLayer::Markers; }
  // Animations of a destroyed sprite must never write into it again.
  void OnDestroy() override;

 protected:
  // Real time is the caller's choice: a sequence sets it for the tweens it drives.
  Tween ScaleTween(Vector2 end, float duration, Ease ease);

 private:
  friend class PoolsManager;

  std::optional<PoolType> ownPoolType_;
  bool inPool_ = false;
};

}  // namespace manifesto
