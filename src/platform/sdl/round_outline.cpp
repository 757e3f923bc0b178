// The outlines the SDL renderer fills round shapes by, as a fan of triangles from their centre.
#include "platform/sdl/round_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace manifesto {

namespace {

// About one segment per three pixels of arc; clamped as a float so that huge radii cannot overflow.
int Segments(float radius, float sweep) {
  return static_cast<int>(std::clamp(std::ceil(radius * sweep / 3), 4.0f, 128.0f));
}

// Appends segments + 1 points of an arc; angles in radians, y down.
void AddArc(std::vector<Vector2>& points, Vector2 centre, float radius, float startAngle, float sweep, int segments) {
  for (int segment = 0; segment <= segments; ++segment) {
    const float angle = startAngle + sweep * static_cast<float>(segment) / static_cast<float>(segments);
    points.push_back(centre + Vector2{std::cos(angle), std::sin(angle)} * radius);
  }
}

}  // namespace

bool RoundedRectOutline(const Rect& rect, float radius, std::vector<Vector2>& points) {
  points.clear();
  const float corner = std::min({radius, rect.width / 2, rect.height / 2});
  if (!(corner >= 0.5f)) return false;
  const float left = rect.x + corner, top = rect.y + corner;
  const float right = rect.x + rect.width - corner, bottom = rect.y + rect.height - corner;
  constexpr float quarter = std::numbers::pi_v<float> / 2;
  const int segments = Segments(corner, quarter);
  AddArc(points, {right, bottom}, corner, 0, quarter, segments);
  AddArc(points, {left, bottom}, corner, quarter, quarter, segments);
  AddArc(points, {left, top}, corner, 2 * quarter, quarter, segments);
  AddArc(points, {right, top}, corner, 3 * quarter, quarter, segments);
  return true;
}

void CircleOutline(Vector2 centre, float radius, std::vector<Vector2>& points) {
  points.clear();
  constexpr float turn = 2 * std::numbers::pi_v<float>;
  const int segments = Segments(radius, turn);
  AddArc(points, centre, radius, 0, turn * static_cast<float>(segments - 1) / static_cast<float>(segments),
         segments - 1);
}

}  // namespace manifesto
