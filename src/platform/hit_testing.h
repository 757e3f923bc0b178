// The world of tap colliders and the point query that finds the topmost one under a tap.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/collider.h"
#include "platform/math_types.h"

namespace manifesto {

struct Hit {
  ColliderId collider;
  std::string tag;
  int layer = 0;
  int order = 0;
  void* owner = nullptr;
};

// Colliders live until removed; ids of removed colliders are recognised as stale, so every
// operation on them is a logged no-op returning false. Points on a shape's edge are inside.
class HitTesting {
 public:
  // A layer outside 0..31 is logged and becomes 0; a polygon of fewer than three points or a
  // negative radius is logged and the collider is never hit.
  ColliderId Add(Collider collider);
  bool Remove(ColliderId id);
  bool SetEnabled(ColliderId id, bool enabled);
  // Places the collider's shape at `translation`, keeping its scale.
  bool Move(ColliderId id, Vector2 translation);
  // The shape is scaled by `scale` (above 0) about its own origin, then moved by `translation`.
  // A bad scale or translation is logged and the transform kept.
  bool SetTransform(ColliderId id, Vector2 translation, float scale);

  // The enabled collider on a layer of `layerMask` that contains the point and is on top: the
  // highest order, then the latest added. Cheap for a hundred colliders of a few hundred
  // points, as only those whose bounds contain the point are tested in full.
  std::optional<Hit> Raycast(Vector2 point, std::uint32_t layerMask) const;

 private:
  struct Entry {
    Collider collider;
    Rect bounds;  // of the shape, in its own space
    Vector2 translation;
    float scale = 1;
    bool hittable = false;
    std::uint64_t addedSerial = 0;
    std::uint32_t generation = 0;
    bool used = false;
  };

  Entry* Find(ColliderId id, const char* operation);

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> freeEntries_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace manifesto
