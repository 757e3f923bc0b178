// The tap collider of a nation marker.
#pragma once

#include <string>

#include "platform/collider.h"

namespace manifesto {

class HitTesting;
class MapSprite;

// Set by the scene builder: the level's `nationCompletedTag` and a layer of its clickable mask.
struct MarkerColliderSettings {
  // In the marker's own space, around its position.
  ColliderShape shape = CircleShape{{0, 0}, 0.5f};
  std::string tag;
  int layer = 0;
  // Above the nations, so a tap on a marker over its nation finds the marker.
  int order = 1;
};

// Added disabled; whenever it is enabled it is first moved to where its marker stands, since a
// marker is placed by its user just before it is shown. It keeps its full size while the marker
// scales in, so an early tap counts.
class MarkerCollider {
 public:
  MarkerCollider() = default;
  MarkerCollider(const MarkerCollider&) = delete;
  MarkerCollider& operator=(const MarkerCollider&) = delete;
  ~MarkerCollider() { Remove(); }

  void Create(HitTesting& hitTesting, const MarkerColliderSettings& settings, MapSprite& marker);
  void SetEnabled(bool enabled);
  void Remove();

 private:
  HitTesting* hitTesting_ = nullptr;
  MapSprite* marker_ = nullptr;
  ColliderId id_;
};

}  // namespace manifesto
