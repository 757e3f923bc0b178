// Map-to-screen transform of the nations' geometry, with outlines thinned to the pixels they cover.
#include "ui/views/map/map_screen_shapes.h"

#include <algorithm>

#include "nations/world_map.h"
#include "ui/views/map/map_camera.h"
#include "ui/views/map/map_style.h"

namespace manifesto {

namespace {

// Appends a segment as two triangles, six points in all. From (0, 0) to (10, 0) with a half width
// of 1, across is (0, 1). A segment without length has no direction and adds nothing.
void AddQuad(std::vector<Vector2>& out, Vector2 from, Vector2 to, float halfWidth) {
  const Vector2 along = to - from;
  const float length = along.Length();
  if (!(length > 0)) return;
  const Vector2 across = Vector2{-along.y, along.x} * (halfWidth / length);
  out.insert(out.end(), {from + across, from - across, to - across, from + across, to - across, to + across});
}

}  // namespace

// Makes the next Update rebuild every nation in view, even if the camera has not moved.
void MapScreenShapes::Reset() { valid_ = false; }

void MapScreenShapes::Update(const WorldMap& map, const MapCamera& camera) {
  if (valid_ && camera.Revision() == revision_) return;
  // With equal scale and viewport the view has only shifted, so finished points can be moved
  // instead of projected again. This and the move below must be worked out before the stored
  // values are overwritten.
  const bool panned = valid_ && camera.PixelsPerMapUnit() == scale_ && camera.Viewport() == viewport_;
  const Vector2 origin = camera.WorldToScreen({0, 0});
  const Vector2 move = origin - origin_;
  valid_ = true;
  revision_ = camera.Revision();
  origin_ = origin;
  scale_ = camera.PixelsPerMapUnit();
  viewport_ = camera.Viewport();
  const float scale = scale_;
  outlineWidth_ = std::max(map_style::kOutlineMinimumWidth, map_style::kOutlineWidthPerUnit * scale);
  const Rect view = camera.View();
  const auto& nations = map.nations;
  for (std::size_t index = 0; index < nations.size(); ++index) {
    Shape& shape = shapes_[index];
    const bool wasInView = shape.inView;
    shape.inView = nations[index].bounds.Overlaps(view);
    // A shape that was out of view holds no points to move, so a nation entering the view is built
    // in full even during a pan.
    if (panned && wasInView && shape.inView) {
      for (Vector2& point : shape.fill) point = point + move;
      for (Vector2& point : shape.outline) point = point + move;
      continue;
    }
    shape.fill.clear();
    shape.outline.clear();
    if (!shape.inView) continue;
    shape.fill.reserve(nations[index].triangles.size());
    for (Vector2 point : nations[index].triangles) shape.fill.push_back(camera.WorldToScreen(point));
    BuildOutline(nations[index].outlines, camera, shape);
  }
}

void MapScreenShapes::BuildOutline(const std::vector<std::vector<Vector2>>& rings, const MapCamera& camera,
                                   Shape& shape) {
  const float half = outlineWidth_ / 2;
  constexpr float step = map_style::kOutlineMinimumStep;
  for (const std::vector<Vector2>& ring : rings) {
    if (ring.size() < 2) continue;
    const Vector2 first = camera.WorldToScreen(ring.front());
    Vector2 kept = first;
    for (std::size_t index = 1; index < ring.size(); ++index) {
      const Vector2 point = camera.WorldToScreen(ring[index]);
      // kept stays where it is when a point is skipped, so short steps add up: with a step of 2,
      // points 0.8, 1.6 and 2.4 away in a line yield one segment, to the third.
      if ((point - kept).Length() < step) continue;
      AddQuad(shape.outline, kept, point, half);
      kept = point;
    }
    // Closes the ring. If all its points were skipped, kept still equals first and no quad is
    // added.
    AddQuad(shape.outline, kept, first, half);
  }
}

}  // namespace manifesto
