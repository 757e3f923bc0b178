// Point queries over the colliders: layer and bounds tests first, the exact shape test last.
#include "platform/hit_testing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/log.h"

namespace manifesto {
namespace {

bool Finite(Vector2 point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// The cross product is zero when the point lies on the line through the edge; the comparison is
// exact, with no tolerance. The dot product then places the point along the edge: for (0,0) to
// (4,0) and the point (2,0) it is 8, which lies within 0 to the squared length 16.
bool OnSegment(Vector2 point, Vector2 from, Vector2 to) {
  const Vector2 edge = to - from;
  const Vector2 offset = point - from;
  if (edge.x * offset.y - edge.y * offset.x != 0) return false;
  const float along = edge.x * offset.x + edge.y * offset.y;
  return along >= 0 && along <= edge.x * edge.x + edge.y * edge.y;
}

// The last point is joined to the first, so callers need not repeat it. Edge points are answered
// before the crossing count, which could go either way for them.
bool PolygonContains(const std::vector<Vector2>& points, Vector2 point) {
  bool inside = false;
  for (std::size_t index = 0, previous = points.size() - 1; index < points.size(); previous = index++) {
    const Vector2 from = points[previous];
    const Vector2 to = points[index];
    if (OnSegment(point, from, to)) return true;
    // Even-odd rule: count the edges crossed by a ray going right from the point.
    if ((from.y > point.y) != (to.y > point.y) &&
        point.x < from.x + (point.y - from.y) * (to.x - from.x) / (to.y - from.y)) {
      // Comparing both ends with the same strict test counts a shared corner once and skips
      // horizontal edges, so the division never has a zero divisor. In the square (0,0) to (4,4),
      // the point (1,2) crosses the right edge at x = 4 but not the left one at x = 0: one
      // crossing, so it is inside.
      inside = !inside;
    }
  }
  return inside;
}

// Expects the point in the shape's own space, with the collider's translation and scale already
// undone.
struct ShapeContains {
  Vector2 point;

  bool operator()(const Rect& rect) const { return rect.Contains(point); }
  bool operator()(const CircleShape& circle) const {
    const Vector2 offset = point - circle.center;
    // Comparing squares avoids a square root; a radius of 0 still matches the centre itself.
    return offset.x * offset.x + offset.y * offset.y <= circle.radius * circle.radius;
  }
  bool operator()(const PolygonShape& polygon) const { return PolygonContains(polygon.points, point); }
};

// Checks the shape and finds its bounds; false (logged) for a shape that can never be hit.
struct ShapeBounds {
  const std::string& tag;
  Rect& bounds;

  bool Reject(const char* problem) const {
    LogError("HitTesting: collider \"" + tag + "\" " + problem + "; it will never be hit");
    return false;
  }
  // Takes the rectangle by mutable reference because a negative size is rewritten in place, so the
  // later exact test sees the same mirrored shape as the bounds. For example {5, 0, -2, 3} becomes
  // {3, 0, 2, 3}.
  bool operator()(Rect& rect) const {
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) ||
        !std::isfinite(rect.height)) {
      return Reject("has a rectangle that is not a number");
    }
    if (rect.width < 0 || rect.height < 0) {
      LogWarning("HitTesting: collider \"" + tag + "\" has a rectangle of negative size; using its mirror");
      if (rect.width < 0) rect = {rect.x + rect.width, rect.y, -rect.width, rect.height};
      if (rect.height < 0) rect = {rect.x, rect.y + rect.height, rect.width, -rect.height};
    }
    bounds = rect;
    return true;
  }
  bool operator()(const CircleShape& circle) const {
    // The negated comparison also catches a radius that is not a number, for which every ordering
    // test is false.
    if (!Finite(circle.center) || !(circle.radius >= 0) || !std::isfinite(circle.radius)) {
      return Reject("has a circle without a centre or a radius of 0 or more");
    }
    bounds = {circle.center.x - circle.radius, circle.center.y - circle.radius, circle.radius * 2, circle.radius * 2};
    return true;
  }
  bool operator()(const PolygonShape& polygon) const {
    if (polygon.points.size() < 3) return Reject("has a polygon of fewer than three points");
    Vector2 low = polygon.points.front();
    Vector2 high = low;
    // The starting point is checked here too, in the first round, before the bounds are written.
    for (Vector2 point : polygon.points) {
      if (!Finite(point)) return Reject("has a polygon point that is not a number");
      low = {std::min(low.x, point.x), std::min(low.y, point.y)};
      high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    bounds = {low.x, low.y, high.x - low.x, high.y - low.y};
    return true;
  }
};

}  // namespace

// A collider whose shape is rejected still gets an entry and a valid id, so callers can move or
// remove it as usual.
ColliderId HitTesting::Add(Collider collider) {
  if (collider.layer < 0 || collider.layer > 31) {
    LogError("HitTesting: collider \"" + collider.tag + "\" has layer " + std::to_string(collider.layer) +
             ", outside 0 to 31; using 0");
    collider.layer = 0;
  }
  std::uint32_t index = 0;
  if (freeEntries_.empty()) {
    index = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    index = freeEntries_.back();
    freeEntries_.pop_back();
  }
  // Taken after the vector may have grown, since growth would invalidate an earlier reference. The
  // collider is moved in before the visit because ShapeBounds corrects the stored shape.
  Entry& entry = entries_[index];
  entry.collider = std::move(collider);
  entry.hittable = std::visit(ShapeBounds{entry.collider.tag, entry.bounds}, entry.collider.shape);
  entry.translation = {};
  entry.scale = 1;
  // Entries are reused, so their index says nothing about age; the serial settles ties of equal
  // order.
  entry.addedSerial = nextSerial_++;
  if (++entry.generation == 0) entry.generation = 1;  // 0 never names a collider
  entry.used = true;
  return {index, entry.generation};
}

HitTesting::Entry* HitTesting::Find(ColliderId id, const char* operation) {
  if (id.index < entries_.size()) {
    Entry& entry = entries_[id.index];
    // The generation tells a reused entry from its former occupant: if entry 3 is removed at
    // generation 1 and filled again, it has generation 2, and the old id {3, 1} no longer matches.
    if (entry.used && entry.generation == id.generation) return &entry;
  }
  LogWarning(std::string("HitTesting: ") + operation + " of a collider that does not exist (or was removed)");
  return nullptr;
}

bool HitTesting::Remove(ColliderId id) {
  Entry* entry = Find(id, "Remove");
  if (!entry) return false;
  entry->used = false;
  // Drops the tag and shape now; the generation stays so that the next Add can step it on.
  entry->collider = {};
  freeEntries_.push_back(id.index);
  return true;
}

bool HitTesting::SetEnabled(ColliderId id, bool enabled) {
  Entry* entry = Find(id, "SetEnabled");
  if (!entry) return false;
  entry->collider.enabled = enabled;
  return true;
}

bool HitTesting::Move(ColliderId id, Vector2 translation) {
  Entry* entry = Find(id, "Move");
  if (!entry) return false;
  return SetTransform(id, translation, entry->scale);
}

bool HitTesting::SetTransform(ColliderId id, Vector2 translation, float scale) {
  Entry* entry = Find(id, "SetTransform");
  if (!entry) return false;
  // Raycast divides by the scale, so zero must not get in; the negated test also refuses a scale
  // that is not a number.
  if (!Finite(translation) || !(scale > 0) || !std::isfinite(scale)) {
    LogError("HitTesting: collider \"" + entry->collider.tag +
             "\" needs a finite translation and a scale above 0, got scale " + std::to_string(scale) +
             "; transform kept");
    return false;
  }
  entry->translation = translation;
  entry->scale = scale;
  return true;
}

std::optional<Hit> HitTesting::Raycast(Vector2 point, std::uint32_t layerMask) const {
  const Entry* top = nullptr;
  for (const Entry& entry : entries_) {
    const Collider& collider = entry.collider;
    // The shift is defined because Add keeps layers within 0 to 31.
    if (!entry.used || !entry.hittable || !collider.enabled || ((layerMask >> collider.layer) & 1u) == 0) continue;
    if (top && (collider.order < top->collider.order ||
                (collider.order == top->collider.order && entry.addedSerial < top->addedSerial))) {
      continue;  // would be under the one found already
    }
    // Moves the point into shape space instead of transforming the shape: with translation (10,0)
    // and scale 2, the point (14,6) becomes (2,3).
    const Vector2 local = (point - entry.translation) / entry.scale;
    if (!entry.bounds.Contains(local) || !std::visit(ShapeContains{local}, collider.shape)) continue;
    top = &entry;
  }
  if (!top) return std::nullopt;
  const auto index = static_cast<std::uint32_t>(top - entries_.data());
  return Hit{{index, top->generation}, top->collider.tag, top->collider.layer, top->collider.order, top->collider.owner};
}

}  // namespace manifesto
