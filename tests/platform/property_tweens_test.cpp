// Property tweens: each reaches its end, is targeted at its property, and the path tween follows its path.
#include "platform/property_tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace manifesto {
namespace {

// Drives tweens on local Vector2 and Color values and checks them partway and at the end. The
// fixture owns the TweenManager; a test starts tweens that write to its locals, advances time with
// Frames in equal steps, then compares the locals or kills tweens by the address of the value they
// drive. Steps of 0.25 and 0.5 seconds are exact in binary, which lets the vector and colour tests
// compare with EXPECT_EQ.
class PropertyTweensTest : public ::testing::Test {
 protected:
  void Frames(int count, float delta) {
    for (int frame = 0; frame < count; ++frame) tweens.Update(delta, delta);
  }

  TweenManager tweens;
};

TEST_F(PropertyTweensTest, VectorPropertiesReachTheirEndAndAreKilledThroughTheirAddress) {
  struct Case {
    const char* name;
    Tween (*tween)(TweenManager&, Vector2&, Vector2, float);
  };
  const Case cases[] = {{"move", TweenMove},
                        {"scale", TweenScale},
                        {"size", TweenSize},
                        {"anchored position", TweenAnchoredPosition}};
  for (const auto& [name, tween] : cases) {
    SCOPED_TRACE(name);
    Vector2 finished{1, 2};
    tween(tweens, finished, {5, -2}, 1);
    Vector2 killed{0, 0};
    tween(tweens, killed, {4, 4}, 1);
    // A quarter of the way, {1, 2} heading for {5, -2} stands at {2, 1}, and {0, 0} heading for
    // {4, 4} stands at {1, 1}, where the kill must leave it.
    Frames(1, 0.25f);
    EXPECT_EQ(finished, Vector2(2, 1));
    tweens.Kill(&killed);
    Frames(3, 0.25f);
    EXPECT_EQ(finished, Vector2(5, -2));
    EXPECT_EQ(killed, Vector2(1, 1));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST_F(PropertyTweensTest, FadeChangesOnlyTheAlpha) {
  Color color{0.2f, 0.4f, 0.6f, 1};
  TweenFade(tweens, color, 0, 1);
  Frames(1, 0.5f);
  EXPECT_EQ(color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
  color.r = 0.9f;  // the tint may change while the alpha fades
  Frames(1, 0.5f);
  EXPECT_EQ(color, (Color{0.9f, 0.4f, 0.6f, 0}));
}

TEST_F(PropertyTweensTest, ColourAndFadeOfOneColourShareItsTarget) {
  Color color{1, 1, 1, 1};
  TweenColor(tweens, color, Color{0, 0, 0, 1}, 1);
  TweenFade(tweens, color, 0, 2);
  Frames(1, 0.5f);
  EXPECT_EQ(color, (Color{0.5f, 0.5f, 0.5f, 0.75f}));
  // Passing true makes the kill jump to the end values: the fade, only a quarter through its two
  // seconds at alpha 0.75, lands on 0.
  tweens.Kill(&color, true);
  EXPECT_EQ(color, (Color{0, 0, 0, 0}));
}

TEST_F(PropertyTweensTest, PathTweenPassesThroughEveryWaypointAndEndsOnTheLast) {
  const std::vector<Vector2> waypoints{{0, 0}, {3, 4}, {10, 4}, {12, -6}};
  const CatmullRomPath path(waypoints);
  Vector2 position{-100, -100};
  std::vector<Vector2> visited;
  TweenPath(tweens, position, path, 2).SetEase(Ease::InOutSine).OnUpdate([&] { visited.push_back(position); });
  Frames(400, 0.005f);
  ASSERT_FALSE(visited.empty());
  EXPECT_EQ(position, waypoints.back());
  // The mean step is Length() / 400, and InOutSine peaks at pi/2, about 1.571 times the mean
  // speed, so 1.6 leaves a small margin.
  const float tolerance = path.Length() / 400 * 1.6f;  // the fastest step of the eased walk
  for (Vector2 waypoint : waypoints) {
    float closest = std::numeric_limits<float>::max();
    for (Vector2 point : visited) closest = std::min(closest, (point - waypoint).Length());
    EXPECT_LE(closest, tolerance) << waypoint.x << "," << waypoint.y;
  }
}

}  // namespace
}  // namespace manifesto
