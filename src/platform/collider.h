// A tap collider: its shape, tag, layer, drawing order and owner.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/math_types.h"

namespace manifesto {

struct CircleShape {
  Vector2 center;
  float radius = 0;
};

// Any simple polygon, concave ones included; a point is inside by the even-odd rule.
struct PolygonShape {
  std::vector<Vector2> points;
};

// In the collider's own space: HitTesting::SetTransform moves and scales it into the world.
using ColliderShape = std::variant<Rect, CircleShape, PolygonShape>;

struct Collider {
  ColliderShape shape;
  std::string tag;
  int layer = 0;  // 0 to 31, tested against a query's layer mask
  int order = 0;  // among overlapping colliders the highest order is on top
  bool enabled = true;
  void* owner = nullptr;  // whatever the game attached; HitTesting only hands it back
};

struct ColliderId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 for an id that names no collider

  bool operator==(const ColliderId&) const = default;
};

}  // namespace manifesto
