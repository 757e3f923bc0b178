// Mapping between map units and window pixels, and the correction that keeps the view on the map.
#include "ui/views/map/map_camera.h"

#include <algorithm>
#include <cmath>

namespace manifesto {

namespace {

// The centre on one axis: clamped so the view stays inside [low, high], or the middle when it cannot.
float CorrectAxis(float center, float view, float low, float high) {
  // This has to come before the clamp, whose lower limit would otherwise exceed its upper one,
  // which std::clamp does not allow.
  if (view >= high - low) return (low + high) / 2;
  return std::clamp(center, low + view / 2, high - view / 2);
}

}  // namespace

MapCamera::MapCamera() { SetBounds({0, 0, 2000, 1000}); }

void MapCamera::SetBounds(const Rect& bounds) {
  // Written as negated comparisons so that NaN is turned away too, as in the other setters.
  if (!(bounds.width > 0) || !(bounds.height > 0)) return;
  bounds_ = bounds;
  position_ = bounds.Center();
  Correct();
}

void MapCamera::SetWidestSize(float size) {
  if (!(size > 0)) return;
  widestSize_ = size;
  Correct();
}

void MapCamera::SetViewport(Vector2 pixels) {
  // An unchanged viewport returns early, so Revision() stays put and views need not recompute
  // their positions.
  if (!(pixels.x > 0) || !(pixels.y > 0) || pixels == viewport_) return;
  viewport_ = pixels;
  Correct();
}

void MapCamera::SetOrthographicSize(float size) {
  if (!(size > 0) || size == size_) return;
  size_ = size;
  Correct();
}

void MapCamera::SetPosition(Vector2 center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y)) return;
  position_ = center;
  Correct();
}

// The larger of the two ratios makes both axes fit at the widest size. For a 2000 x 1000 map, 1280
// x 720 pixels and size 18 they are 31.25 and 27.8; 31.25 gives a view of 2000 x 1125, so the map
// is centred vertically.
float MapCamera::UnitsPerSize() const {
  const float aspect = viewport_.x / viewport_.y;
  return std::max(bounds_.width / (2 * widestSize_ * aspect), bounds_.height / (2 * widestSize_));
}

float MapCamera::PixelsPerMapUnit() const { return viewport_.y / (2 * size_ * UnitsPerSize()); }

Rect MapCamera::View() const {
  const float height = 2 * size_ * UnitsPerSize();
  const float width = height * viewport_.x / viewport_.y;
  return {position_.x - width / 2, position_.y - height / 2, width, height};
}

Vector2 MapCamera::ScreenToWorld(Vector2 screen) const {
  return position_ + (screen - viewport_ / 2) / PixelsPerMapUnit();
}

Vector2 MapCamera::WorldToScreen(Vector2 world) const {
  return (world - position_) * PixelsPerMapUnit() + viewport_ / 2;
}

// Every setter that changes the mapping ends here. The revision rises even if the clamp puts the
// position back where it was.
void MapCamera::Correct() {
  const Rect view = View();
  position_ = {CorrectAxis(position_.x, view.width, bounds_.x, bounds_.x + bounds_.width),
               CorrectAxis(position_.y, view.height, bounds_.y, bounds_.y + bounds_.height)};
  ++revision_;
}

}  // namespace manifesto
