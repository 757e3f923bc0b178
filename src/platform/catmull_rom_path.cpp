// Centripetal Catmull-Rom spline with mirrored ends and an arc-length table.
#include "platform/catmull_rom_path.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/log.h"

namespace manifesto {
namespace {

// Speed along the path stays within a few percent of even unless neighbouring segments differ
// in length by far more than ten to one.
constexpr std::size_t kSamplesPerSegment = 64;

}  // namespace

CatmullRomPath::CatmullRomPath(std::vector<Vector2> waypoints) : waypoints_(std::move(waypoints)) {
  CheckWaypoints();
}

void CatmullRomPath::SetWaypoints(std::span<const Vector2> waypoints) {
  waypoints_.assign(waypoints.begin(), waypoints.end());
  CheckWaypoints();
}

void CatmullRomPath::CheckWaypoints() {
  measured_ = false;
  if (waypoints_.size() < 2) {
    LogError("CatmullRomPath: needs at least two waypoints, got " + std::to_string(waypoints_.size()));
  }
}

float CatmullRomPath::Length() const {
  MeasureArcLengths();
  return arcLengths_.empty() ? 0 : arcLengths_.back();
}

void CatmullRomPath::MeasureArcLengths() const {
  if (measured_) return;
  measured_ = true;
  arcLengths_.clear();
  if (waypoints_.size() < 2) return;
  const std::size_t segments = waypoints_.size() - 1;
  arcLengths_.reserve(segments * kSamplesPerSegment + 1);
  arcLengths_.push_back(0);
  Vector2 previous = waypoints_.front();
  for (std::size_t segment = 0; segment < segments; ++segment) {
    for (std::size_t sample = 1; sample <= kSamplesPerSegment; ++sample) {
      const Vector2 point = SegmentPoint(segment, static_cast<float>(sample) / kSamplesPerSegment);
      arcLengths_.push_back(arcLengths_.back() + (point - previous).Length());
      previous = point;
    }
  }
}

Vector2 CatmullRomPath::SegmentPoint(std::size_t segment, float t) const {
  const Vector2 from = waypoints_[segment];
  const Vector2 to = waypoints_[segment + 1];
  if (from == to) return from;
  // The missing neighbour at either end is mirrored so that the curve leaves and arrives straight.
  const Vector2 before = segment > 0 ? waypoints_[segment - 1] : from * 2 - to;
  const Vector2 after = segment + 2 < waypoints_.size() ? waypoints_[segment + 2] : to * 2 - from;

  // Centripetal knots (square root of the chord): unlike the uniform spline, the curve never forms
  // cusps or loops when the waypoints are unevenly spaced. Coincident waypoints get a tiny chord.
  const auto knotStep = [](Vector2 a, Vector2 b) { return std::max(std::sqrt((b - a).Length()), 1e-4f); };
  const float knot1 = knotStep(before, from);
  const float knot2 = knot1 + knotStep(from, to);
  const float knot3 = knot2 + knotStep(to, after);
  const float knot = knot1 + (knot2 - knot1) * t;
  const auto blend = [knot](Vector2 a, Vector2 b, float startKnot, float endKnot) {
    return (a * (endKnot - knot) + b * (knot - startKnot)) / (endKnot - startKnot);
  };
  const Vector2 first = blend(before, from, 0, knot1);
  const Vector2 second = blend(from, to, knot1, knot2);
  const Vector2 third = blend(to, after, knot2, knot3);
  return blend(blend(first, second, 0, knot2), blend(second, third, knot1, knot3), knot1, knot2);
}

Vector2 CatmullRomPath::Evaluate(float progress) const {
  if (waypoints_.empty()) return {};
  // The ends need no measuring (a path of no length has all its waypoints in one place).
  if (!(progress > 0)) return waypoints_.front();
  if (progress >= 1) return waypoints_.back();
  const float length = Length();
  if (!(length > 0)) return waypoints_.front();

  const float distance = progress * length;
  const auto above = std::upper_bound(arcLengths_.begin(), arcLengths_.end(), distance);
  const std::size_t sample =
      std::min(static_cast<std::size_t>(above - arcLengths_.begin()) - 1, arcLengths_.size() - 2);
  const float sampleLength = arcLengths_[sample + 1] - arcLengths_[sample];
  const float within = sampleLength > 0 ? (distance - arcLengths_[sample]) / sampleLength : 0;
  const std::size_t segment = sample / kSamplesPerSegment;
  const float t = (static_cast<float>(sample % kSamplesPerSegment) + within) / kSamplesPerSegment;
  return SegmentPoint(segment, t);
}

}  // namespace manifesto
