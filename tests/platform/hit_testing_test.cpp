// Hit testing: shapes, layers, stacking order, enabling, removal, transforms and bad colliders.
#include "platform/hit_testing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/support/log_capture.h"

namespace manifesto {
namespace {

using ::testing::SizeIs;

// Adds colliders to a HitTesting world and casts points at it, checking which collider, if any,
// answers. A raycast considers enabled colliders whose layer bit is in the mask and returns the
// one with the highest order, the latest added winning a tie. The id from Add is the handle for
// moving, scaling, disabling and removing, and it goes stale with the removal. Log lines are
// counted where input is refused or corrected.
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// A "U" open at the top: arms from x 0..1 and 3..4, joined by a base at y 0..1.
const PolygonShape kCup{{{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}}};

// Ten points, 36 degrees apart, alternate between radius 10 and radius 4, which gives five tips,
// the first at (10, 0), with notches between them.
PolygonShape Star() {
  PolygonShape star;
  for (int point = 0; point < 10; ++point) {
    const float angle = static_cast<float>(point) * std::numbers::pi_v<float> / 5;
    const float radius = point % 2 == 0 ? 10.0f : 4.0f;
    star.points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return star;
}

TEST(HitTestingTest, TellsPointsInsideAShapeFromPointsOutside) {
  struct Case {
    const char* name;
    ColliderShape shape;
    Vector2 point;
    bool inside;
  };
  // Edges and corners count as inside: the rect covers x 1 to 3 and y 1 to 4. The circle point
  // (6.42, 6.42) is just out, as 2 * 1.42 * 1.42 = 4.03 exceeds 2 * 2. The point level with a
  // vertex catches an edge-crossing count that takes the vertex twice or not at all. The star
  // notch lies 6.2 from the centre, past the inner corner at 4 but short of the tips. The
  // clockwise square shows that winding does not matter.
  const Case cases[] = {
      {"rect inside", Rect{1, 1, 2, 3}, {2, 2}, true},
      {"rect left of it", Rect{1, 1, 2, 3}, {0.999f, 2}, false},
      {"rect on its edge", Rect{1, 1, 2, 3}, {3, 2.5f}, true},
      {"rect on its corner", Rect{1, 1, 2, 3}, {1, 4}, true},
      {"rect above it", Rect{1, 1, 2, 3}, {2, 4.001f}, false},
      {"circle centre", CircleShape{{5, 5}, 2}, {5, 5}, true},
      {"circle on its rim", CircleShape{{5, 5}, 2}, {7, 5}, true},
      {"circle just outside", CircleShape{{5, 5}, 2}, {6.42f, 6.42f}, false},
      {"circle inside its box corner", CircleShape{{5, 5}, 2}, {6.5f, 6.5f}, false},
      {"triangle inside", PolygonShape{{{0, 0}, {4, 0}, {0, 4}}}, {1, 1}, true},
      {"triangle beyond its slope", PolygonShape{{{0, 0}, {4, 0}, {0, 4}}}, {2.01f, 2.01f}, false},
      {"triangle on its slope", PolygonShape{{{0, 0}, {4, 0}, {0, 4}}}, {2, 2}, true},
      {"triangle on a vertex", PolygonShape{{{0, 0}, {4, 0}, {0, 4}}}, {4, 0}, true},
      {"triangle level with a vertex", PolygonShape{{{0, 0}, {4, 0}, {0, 4}}}, {-1, 4}, false},
      {"cup left arm", kCup, {0.5f, 3}, true},
      {"cup right arm", kCup, {3.5f, 3}, true},
      {"cup base", kCup, {2, 0.5f}, true},
      {"cup hollow", kCup, {2, 2}, false},
      {"cup hollow level with the arm tops", kCup, {2, 3.999f}, false},
      {"cup inner wall", kCup, {1, 2}, true},
      {"star centre", Star(), {0, 0}, true},
      {"star tip", Star(), {9.9f, 0}, true},
      {"star notch between tips", Star(), {5, 3.7f}, false},
      {"clockwise square", PolygonShape{{{0, 0}, {0, 2}, {2, 2}, {2, 0}}}, {1, 1}, true},
  };
  for (const auto& [name, shape, point, inside] : cases) {
    SCOPED_TRACE(name);
    HitTesting world;
    // A world of its own for each case, so no earlier shape can answer.
    world.Add({.shape = shape, .tag = name});
    EXPECT_EQ(world.Raycast(point, kAllLayers).has_value(), inside);
  }
}

TEST(HitTestingTest, AHitCarriesTheColliderItFound) {
  HitTesting world;
  // Only the address matters: the hit hands back the same pointer.
  int owner = 0;
  const ColliderId id = world.Add({.shape = Rect{0, 0, 1, 1}, .tag = "NationCompleted", .layer = 7, .order = 3, .owner = &owner});
  const std::optional<Hit> hit = world.Raycast({0.5f, 0.5f}, kAllLayers);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, id);
  EXPECT_EQ(hit->tag, "NationCompleted");
  EXPECT_EQ(hit->layer, 7);
  EXPECT_EQ(hit->order, 3);
  EXPECT_EQ(hit->owner, &owner);
  EXPECT_FALSE(world.Raycast({2, 2}, kAllLayers).has_value());
}

TEST(HitTestingTest, OnlyLayersInTheMaskAreHit) {
  HitTesting world;
  world.Add({.shape = Rect{0, 0, 4, 4}, .tag = "low", .layer = 3, .order = 0});
  // Layer 31 uses the top bit of the mask, hence the unsigned shifts below.
  world.Add({.shape = Rect{0, 0, 4, 4}, .tag = "high", .layer = 31, .order = 1});
  struct Case {
    std::uint32_t mask;
    const char* expected;
  };
  // Bit n of the mask admits layer n. With both admitted the higher order decides; a mask naming
  // the unused layer 4 as well still finds layer 3.
  for (const auto& [mask, expected] : {Case{1u << 3, "low"}, Case{1u << 31, "high"}, Case{kAllLayers, "high"},
                                       Case{(1u << 3) | (1u << 4), "low"}}) {
    const std::optional<Hit> hit = world.Raycast({1, 1}, mask);
    ASSERT_TRUE(hit.has_value()) << mask;
    EXPECT_EQ(hit->tag, expected) << mask;
  }
  EXPECT_FALSE(world.Raycast({1, 1}, 0).has_value());
  EXPECT_FALSE(world.Raycast({1, 1}, ~((1u << 3) | (1u << 31))).has_value());
}

TEST(HitTestingTest, TheHighestOrderIsOnTopThenTheLatestAdded) {
  HitTesting world;
  // Added first yet on top, so order outranks the time of adding.
  world.Add({.shape = Rect{0, 0, 4, 4}, .tag = "top", .order = 5});
  world.Add({.shape = Rect{0, 0, 4, 4}, .tag = "under", .order = 1});
  world.Add({.shape = CircleShape{{3, 3}, 1}, .tag = "under but later", .order = 1});
  world.Add({.shape = Rect{3, 3, 4, 4}, .tag = "aside", .order = 9});
  EXPECT_EQ(world.Raycast({1, 1}, kAllLayers)->tag, "top");
  // All four shapes cover this point, and order 9 wins although its corner merely overlaps the
  // others.
  EXPECT_EQ(world.Raycast({3.5f, 3.5f}, kAllLayers)->tag, "aside");
  EXPECT_EQ(world.Raycast({6, 6}, kAllLayers)->tag, "aside");

  HitTesting tied;
  // Equal orders by default, so the later one lies on top.
  tied.Add({.shape = Rect{0, 0, 4, 4}, .tag = "first"});
  tied.Add({.shape = Rect{0, 0, 4, 4}, .tag = "second"});
  EXPECT_EQ(tied.Raycast({1, 1}, kAllLayers)->tag, "second");
}

TEST(HitTestingTest, DisabledCollidersAreSkipped) {
  HitTesting world;
  world.Add({.shape = Rect{0, 0, 4, 4}, .tag = "below"});
  const ColliderId above = world.Add({.shape = Rect{0, 0, 4, 4}, .tag = "above", .order = 1});
  // Added disabled, without a call to SetEnabled.
  world.Add({.shape = Rect{5, 5, 1, 1}, .tag = "off", .enabled = false});
  EXPECT_TRUE(world.SetEnabled(above, false));
  EXPECT_EQ(world.Raycast({1, 1}, kAllLayers)->tag, "below");
  EXPECT_FALSE(world.Raycast({5.5f, 5.5f}, kAllLayers).has_value());
  EXPECT_TRUE(world.SetEnabled(above, true));
  EXPECT_EQ(world.Raycast({1, 1}, kAllLayers)->tag, "above");
}

TEST(HitTestingTest, RemovedCollidersAreGoneAndTheirIdsStale) {
  // Created before the calls whose warnings it has to collect.
  LogCapture log;
  HitTesting world;
  const ColliderId removed = world.Add({.shape = Rect{0, 0, 4, 4}, .tag = "removed"});
  EXPECT_TRUE(world.Remove(removed));
  EXPECT_FALSE(world.Raycast({1, 1}, kAllLayers).has_value());
  // Even if the new collider takes over the freed place, its id must differ; otherwise the old id
  // would remove or move the newcomer.
  const ColliderId reused = world.Add({.shape = Rect{0, 0, 4, 4}, .tag = "new"});
  EXPECT_FALSE(reused == removed);
  EXPECT_FALSE(world.Remove(removed));
  EXPECT_FALSE(world.SetEnabled(removed, false));
  EXPECT_FALSE(world.Move(removed, {10, 10}));
  EXPECT_FALSE(world.SetEnabled(ColliderId{}, false));
  // One warning for each of the four refused calls, the default id included.
  EXPECT_THAT(log.Lines(LogLevel::Warning), SizeIs(4));
  EXPECT_EQ(world.Raycast({1, 1}, kAllLayers)->tag, "new");
}

TEST(HitTestingTest, MovedAndScaledCollidersAreHitWhereTheyAreNow) {
  HitTesting world;
  const ColliderId marker = world.Add({.shape = CircleShape{{0, 0}, 1}, .tag = "marker"});
  const ColliderId nation = world.Add({.shape = kCup, .tag = "nation"});
  // Scale 2 turns radius 1 into 2, so around (20, 10) the rim is at x = 22: 21.9 hits and 22.1
  // misses.
  EXPECT_TRUE(world.SetTransform(marker, {20, 10}, 2));
  EXPECT_FALSE(world.Raycast({-0.5f, -0.5f}, kAllLayers).has_value());
  EXPECT_TRUE(world.Raycast({21.9f, 10}, kAllLayers).has_value());
  EXPECT_FALSE(world.Raycast({22.1f, 10}, kAllLayers).has_value());
  // Move sets the position rather than adding to it. The next point is 1.5 from the new centre,
  // inside radius 2 but outside the unscaled 1.
  EXPECT_TRUE(world.Move(marker, {-20, 0}));
  EXPECT_TRUE(world.Raycast({-18.5f, 0}, kAllLayers).has_value());  // the scale is kept

  EXPECT_TRUE(world.SetTransform(nation, {100, 100}, 0.5f));
  // Taking off the offset and dividing by 0.5 gives (0.5, 3) in the cup's own coordinates, its
  // left arm; (101, 101) below gives (2, 2).
  EXPECT_EQ(world.Raycast({100.25f, 101.5f}, kAllLayers)->tag, "nation");
  EXPECT_FALSE(world.Raycast({101, 101}, kAllLayers).has_value());  // in the hollow
}

TEST(HitTestingTest, BadCollidersAreLoggedAndNeverHit) {
  LogCapture log;
  HitTesting world;
  // Two points enclose no area. The casts below lie on this line, at its start and its middle, and
  // still find nothing.
  world.Add({.shape = PolygonShape{{{0, 0}, {4, 4}}}, .tag = "line"});
  world.Add({.shape = CircleShape{{0, 0}, -1}, .tag = "negative"});
  world.Add({.shape = PolygonShape{{{0, 0}, {4, 0}, {std::nanf(""), 4}}}, .tag = "not a number"});
  EXPECT_THAT(log.Lines(LogLevel::Error), SizeIs(3));
  EXPECT_FALSE(world.Raycast({0, 0}, kAllLayers).has_value());
  EXPECT_FALSE(world.Raycast({2, 2}, kAllLayers).has_value());

  // A layer beyond the 32 bits of the mask is logged, but the collider is kept and put on layer 0,
  // which the mask 1u admits.
  const ColliderId layered = world.Add({.shape = Rect{0, 0, 1, 1}, .tag = "layer", .layer = 40});
  EXPECT_THAT(log.Lines(LogLevel::Error), SizeIs(4));
  EXPECT_EQ(world.Raycast({0.5f, 0.5f}, 1u)->layer, 0);

  // A zero scale and a NaN position are both refused, and the collider stays where it was, as the
  // cast below shows. The log count runs on through the test: 3, 4, then 6.
  EXPECT_FALSE(world.SetTransform(layered, {5, 5}, 0));
  EXPECT_FALSE(world.SetTransform(layered, {std::nanf(""), 5}, 1));
  EXPECT_THAT(log.Lines(LogLevel::Error), SizeIs(6));
  EXPECT_TRUE(world.Raycast({0.5f, 0.5f}, kAllLayers).has_value());

  // A negative size is turned round instead of refused: from 10 back by 2 it covers 8 to 10. That
  // costs a warning, not an error.
  world.Add({.shape = Rect{10, 10, -2, -2}, .tag = "mirrored"});
  EXPECT_THAT(log.Lines(LogLevel::Warning), SizeIs(1));
  EXPECT_EQ(world.Raycast({9, 9}, kAllLayers)->tag, "mirrored");
}

TEST(HitTestingTest, ManyDetailedPolygonsFindTheRightOne) {
  // A grid of 10 x 10 polygons of 200 points each: a wavy ring around each cell's centre.
  HitTesting world;
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) {
      PolygonShape ring;
      for (int point = 0; point < 200; ++point) {
        const float angle = static_cast<float>(point) * 2 * std::numbers::pi_v<float> / 200;
        // The radius swings between 3.5 and 4.5. With centres 10 apart, neighbouring rings stay at
        // least 1 apart and no point belongs to two of them.
        const float radius = 4 + 0.5f * std::sin(angle * 12);
        ring.points.push_back({column * 10 + 5 + radius * std::cos(angle), row * 10 + 5 + radius * std::sin(angle)});
      }
      world.Add({.shape = std::move(ring), .tag = std::to_string(row * 10 + column)});
    }
  }
  // Column 7 has its centre at x = 75 and row 3 at y = 35, hence tag 3 * 10 + 7 = 37.
  EXPECT_EQ(world.Raycast({75, 35}, kAllLayers)->tag, "37");
  // 3.4 from the centre of row 9, column 0, just within the smallest radius of 3.5.
  EXPECT_EQ(world.Raycast({5 + 3.4f, 95}, kAllLayers)->tag, "90");
  // The corner shared by four cells is about 7.1 from their centres, outside the rings.
  EXPECT_FALSE(world.Raycast({10, 10}, kAllLayers).has_value());
}

}  // namespace
}  // namespace manifesto
