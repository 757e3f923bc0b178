// Miller's cylindrical projection and its inverse, scaled onto the map's bounds.
#include "ui/views/map/map_projection.h"

#include <cmath>
#include <numbers>

namespace manifesto::map_projection {

namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180;
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 4;

// Miller's formula is Mercator's at 0.8 of the latitude, stretched by 1 / 0.8; the 0.4 is half of
// 0.8. The equator gives log(tan(45°)) = 0.
float Northing(float latitude) { return 1.25f * std::log(std::tan(kQuarterTurn + 0.4f * latitude * kDegree)); }

float LatitudeOf(float northing) { return 2.5f * (std::atan(std::exp(northing / 1.25f)) - kQuarterTurn) / kDegree; }

}  // namespace

// Longitude 0 falls in the middle; values beyond 180 are not wrapped and land outside the bounds.
float MapX(const Rect& bounds, float longitude) { return bounds.x + (longitude + 180) / 360 * bounds.width; }

float MapY(const Rect& bounds, float latitude) {
  const float top = Northing(kTopLatitude);
  return bounds.y + (top - Northing(latitude)) / (top - Northing(kBottomLatitude)) * bounds.height;
}

// Undoes MapY step by step, so the bounds' height must not be zero.
float LatitudeAt(const Rect& bounds, float mapY) {
  const float top = Northing(kTopLatitude);
  return LatitudeOf(top - (mapY - bounds.y) / bounds.height * (top - Northing(kBottomLatitude)));
}

}  // namespace manifesto::map_projection
