// The map camera rig: a virtual camera with an orthographic size, whose view stays inside the map's bounds.
#pragma once

#include <cstdint>

#include "level/world_camera.h"
#include "platform/math_types.h"

namespace manifesto {

// The orthographic size is half the visible height in camera units. Camera units are scaled so
// that the widest size shows the whole map on any screen shape; a smaller size shows less of it.
// The position is the centre of the view in map units, always corrected to the bounds: on an axis
// where the view is larger than the map it is centred.
class MapCamera final : public WorldCamera {
 public:
  // The screen shape the generated map fits best; wider screens add ocean at the sides.
  static constexpr float kReferenceAspect = 16.0f / 9.0f;

  MapCamera();

  void SetBounds(const Rect& bounds);
  const Rect& Bounds() const { return bounds_; }
  // The size at which the whole map is in view.
  void SetWidestSize(float size);
  float WidestSize() const { return widestSize_; }
  // The output in pixels; a degenerate size is ignored.
  void SetViewport(Vector2 pixels);
  Vector2 Viewport() const { return viewport_; }

  float OrthographicSize() const { return size_; }
  void SetOrthographicSize(float size);
  Vector2 Position() const { return position_; }
  void SetPosition(Vector2 center);

  // Map units per camera unit, from the bounds, the widest size and the viewport's shape.
  float UnitsPerSize() const;
  float PixelsPerMapUnit() const;
  // The part of the map in view, in map units.
  Rect View() const;

  Vector2 ScreenToWorld(Vector2 screen) const override;
  Vector2 WorldToScreen(Vector2 world) const;
  // Changes whenever the mapping between map and screen changes, so views can keep screen positions.
  std::uint64_t Revision() const { return revision_; }

 private:
  void Correct();

  Rect bounds_;
  float widestSize_ = 18;
  Vector2 viewport_{1280, 720};
  float size_ = 18;
  Vector2 position_;
  std::uint64_t revision_ = 0;
};

}  // namespace manifesto
