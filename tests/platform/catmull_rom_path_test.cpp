// Catmull-Rom path: passes through its waypoints, ends exactly, even speed, degenerate input.
#include "platform/catmull_rom_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace manifesto {
namespace {

// Samples CatmullRomPath at evenly spaced progress values and checks the curve by its points:
// whether it meets the waypoints, and whether neighbouring samples lie equally far apart. Sample
// and ClosestDistance serve the tests over kPaths; the remaining tests use small paths whose
// result is known by hand.
constexpr int kSteps = 2000;

std::vector<Vector2> Sample(const CatmullRomPath& path) {
  std::vector<Vector2> points;
  // Includes both ends, so there are 2001 points with 2000 gaps between them.
  for (int step = 0; step <= kSteps; ++step) points.push_back(path.Evaluate(static_cast<float>(step) / kSteps));
  return points;
}

float ClosestDistance(const std::vector<Vector2>& points, Vector2 target) {
  // Starts at the largest float so that the first point replaces it; an empty list returns that
  // value.
  float closest = std::numeric_limits<float>::max();
  for (Vector2 point : points) closest = std::min(closest, (point - target).Length());
  return closest;
}

// The last path mixes a segment of about 2 units with one of about 42 and ends in sharp turns,
// which is hard on even speed.
const std::vector<std::vector<Vector2>> kPaths = {
    {{0, 0}, {10, 0}},
    {{0, 0}, {5, 8}, {12, -3}},
    {{-3, 2}, {-1, 3}, {40, 10}, {41, -20}, {0, 0}},
};

TEST(CatmullRomPathTest, StartsOnTheFirstWaypointAndEndsExactlyOnTheLast) {
  for (const auto& waypoints : kPaths) {
    const CatmullRomPath path(waypoints);
    EXPECT_EQ(path.Evaluate(0), waypoints.front());
    EXPECT_EQ(path.Evaluate(1), waypoints.back());
    // Progress outside 0 to 1 stops at the nearer end instead of extending the curve.
    EXPECT_EQ(path.Evaluate(-1), waypoints.front());
    EXPECT_EQ(path.Evaluate(7), waypoints.back());
  }
}

TEST(CatmullRomPathTest, PassesThroughEveryWaypoint) {
  for (const auto& waypoints : kPaths) {
    const CatmullRomPath path(waypoints);
    const std::vector<Vector2> points = Sample(path);
    // One sample gap. At even speed the nearest sample is about half a gap from a waypoint at
    // most, so this leaves room for rounding.
    const float tolerance = path.Length() / kSteps;
    for (Vector2 waypoint : waypoints) EXPECT_LE(ClosestDistance(points, waypoint), tolerance);
  }
}

TEST(CatmullRomPathTest, MovesAtEvenSpeedOverUnequalSegments) {
  for (const auto& waypoints : kPaths) {
    const CatmullRomPath path(waypoints);
    const std::vector<Vector2> points = Sample(path);
    const float expected = path.Length() / kSteps;
    // Starts at 1 because each point is compared with the one before it.
    for (std::size_t index = 1; index < points.size(); ++index)
      EXPECT_NEAR((points[index] - points[index - 1]).Length(), expected, expected * 0.05f) << index;
  }
}

TEST(CatmullRomPathTest, StraightWaypointsGiveAStraightLine) {
  const CatmullRomPath path({{0, 0}, {1, 0}, {4, 0}});
  EXPECT_NEAR(path.Length(), 4, 1e-4f);
  // Half the length of 4 is x = 2. Progress shared out equally between the two segments would give
  // the middle waypoint, x = 1.
  EXPECT_NEAR(path.Evaluate(0.5f).x, 2, 1e-3f);
  EXPECT_NEAR(path.Evaluate(0.5f).y, 0, 1e-6f);
}

TEST(CatmullRomPathTest, DegenerateWaypointsStayPut) {
  EXPECT_EQ(CatmullRomPath().Evaluate(0.5f), Vector2());
  // The vector type is spelled out because bare braces could also be read as a default-constructed
  // path.
  EXPECT_EQ(CatmullRomPath(std::vector<Vector2>{}).Evaluate(0.5f), Vector2());
  EXPECT_EQ(CatmullRomPath({{3, 4}}).Evaluate(0.5f), Vector2(3, 4));
  // Two equal waypoints have no length to divide by, yet the point itself must come back.
  const CatmullRomPath repeated({{3, 4}, {3, 4}});
  EXPECT_EQ(repeated.Length(), 0);
  EXPECT_EQ(repeated.Evaluate(0.5f), Vector2(3, 4));
}

TEST(CatmullRomPathTest, RepeatedMiddleWaypointKeepsTheCurveFinite) {
  // The repeated point makes a segment of zero length, where a division by the spacing would yield
  // infinity or NaN.
  const CatmullRomPath path({{0, 0}, {5, 5}, {5, 5}, {10, 0}});
  for (Vector2 point : Sample(path)) {
    EXPECT_TRUE(std::isfinite(point.x));
    EXPECT_TRUE(std::isfinite(point.y));
  }
  EXPECT_EQ(path.Evaluate(1), Vector2(10, 0));
}

}  // namespace
}  // namespace manifesto
