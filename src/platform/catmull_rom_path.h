// A smooth curve through waypoints, walked by arc length so that the speed along it is even.
#pragma once

#include <span>
#include <vector>

#include "platform/math_types.h"

namespace manifesto {

class CatmullRomPath {
 public:
  CatmullRomPath() = default;
  // The curve passes through every waypoint, in order. With a single waypoint the path stays on it;
  // with none it stays at the origin. Both are logged as errors.
  explicit CatmullRomPath(std::vector<Vector2> waypoints);
  // Replaces the waypoints, reusing the path's storage: a path kept for repeated flights stops
  // allocating once it has held the longest one.
  void SetWaypoints(std::span<const Vector2> waypoints);

  // The point at `progress` (clamped to [0, 1]) of the curve's length: 0 is the first waypoint and
  // 1 exactly the last.
  Vector2 Evaluate(float progress) const;
  float Length() const;
  const std::vector<Vector2>& Waypoints() const { return waypoints_; }

 private:
  Vector2 SegmentPoint(std::size_t segment, float t) const;
  void CheckWaypoints();
  void MeasureArcLengths() const;

  std::vector<Vector2> waypoints_;
  // Arc length from the start to each of the evenly spaced parameter samples of every segment,
  // measured when a point inside the path is first asked for: a flight that is not drawn never is.
  mutable std::vector<float> arcLengths_;
  mutable bool measured_ = false;
};

}  // namespace manifesto
