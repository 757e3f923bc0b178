// The three nation markers, all in real time while the game is paused: the completed-nation marker's
// pop-up, automatic and early hiding and the first completion; the resistance marker's armed collider
// and grey hiding; the explosion's burst and sound; and the markers a nation asks the pools for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "nations/nation.h"
#include "nations/nation_completed_sprite.h"
#include "nations/nation_explosion_sprite.h"
#include "nations/nation_resistance_sprite.h"
#include "nations/pools_manager.h"
#include "nations/support/marker_scene.h"
#include "platform/silent_audio.h"
#include "platform/support/log_capture.h"

namespace manifesto {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Ge;
using ::testing::Gt;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Le;
using ::testing::Lt;

// Scales and tints are read after whole frames, so they land near their ideal values, not on them.
// The slack still tells apart the sizes compared here, such as 0.5 and 1.
constexpr float kTolerance = 0.02f;
constexpr Vector2 kNationPosition{5, 5};

// Both axes must match on their own, because the explosion changes width and height separately.
// The 0.02 in the description is typed by hand and has to follow kTolerance.
MATCHER_P2(ScaleNear, x, y, "is (" + ::testing::PrintToString(x) + ", " + ::testing::PrintToString(y) + ") within 0.02") {
  *result_listener << "is (" << arg.x << ", " << arg.y << ")";
  return std::abs(arg.x - x) <= kTolerance && std::abs(arg.y - y) <= kTolerance;
}

class NationMarkersTest : public ::testing::Test {
 protected:
  // The ideology decides what the pools make: the same PoolType::NationCompletedSprite yields a
  // NationCompletedSprite here and a NationResistanceSprite in the Militarism fixture below.
  explicit NationMarkersTest(IdeologyType ideology = IdeologyType::Communism) : scene(ideology) {
    // Marker animations must not depend on game time.
    scene.engine().clock().SetTimeScale(0);
    // Counts how often the event is raised, so a repeated completion shows up as 2, which the
    // level's own yes-or-no flag could not reveal.
    scene.level().firstNationOnCompleted.Add([this] { ++firstNationCompletions; });
  }

  // Takes a marker and places it by hand, doing the part a nation does in the later tests. T has
  // to be the type that the scene's ideology puts in that pool; for another type the cast gives
  // null.
  template <class T>
  T& Take(PoolType type) {
    auto* marker = dynamic_cast<T*>(scene.pools().TakeFromPool(type));
    EXPECT_NE(marker, nullptr);
    marker->position = kNationPosition;
    marker->depth = -1;
    return *marker;
  }

  MarkerScene scene;
  int firstNationCompletions = 0;
};

// Completed-nation markers.

TEST_F(NationMarkersTest, CompletedMarkerPopsUpStaysAndReturnsToItsPool) {
  auto& marker = Take<NationCompletedSprite>(PoolType::NationCompletedSprite);
  EXPECT_THAT(marker.scale, ScaleNear(0, 0));
  EXPECT_EQ(scene.TapAt(kNationPosition), nullptr);

  // A tap finds the marker at once, although no frame has run and its scale is still zero, so
  // being tappable depends on activation and not on the visible size.
  marker.Activate();
  EXPECT_EQ(scene.TapAt(kNationPosition), &marker);
  // Half of the 0.5 s scale-in, hence half the size.
  scene.Seconds(0.25f);
  EXPECT_THAT(marker.scale, ScaleNear(0.5f, 0.5f));
  scene.Seconds(0.25f);
  EXPECT_THAT(marker.scale, ScaleNear(1, 1));
  // Shown for startDuration + displayDuration after the scale-in.
  scene.Seconds(1.4f);
  EXPECT_THAT(marker.scale, ScaleNear(1, 1));
  EXPECT_EQ(scene.TapAt(kNationPosition), &marker);
  // The clock now stands at 2.25 s: 0.5 s of growing, 1.5 s of standing and half of a 0.5 s
  // scale-out. Taps stop as soon as the shrinking starts, well before the marker is back in its
  // pool.
  scene.Seconds(0.35f);
  EXPECT_THAT(marker.scale, ScaleNear(0.5f, 0.5f));
  EXPECT_EQ(scene.TapAt(kNationPosition), nullptr);
  EXPECT_FALSE(marker.IsInPool());

  scene.Seconds(0.3f);
  EXPECT_TRUE(marker.IsInPool());
  // Returning also moves the marker to the pools' parking position, so it does not stay on the
  // nation it marked.
  EXPECT_EQ(marker.position, scene.pools().defaultPos);
  EXPECT_THAT(marker.scale, ScaleNear(0, 0));
  EXPECT_EQ(firstNationCompletions, 1);
  EXPECT_TRUE(scene.level().FirstNationIsCompleted());
}

TEST_F(NationMarkersTest, OnlyTheFirstMarkerCompletesTheFirstNation) {
  auto& first = Take<NationCompletedSprite>(PoolType::NationCompletedSprite);
  auto& second = Take<NationCompletedSprite>(PoolType::NationCompletedSprite);
  first.Activate();
  // The two markers overlap on purpose. The first starts at 0 s and is hidden at 0.3 s, before its
  // scale-in ends, so it returns while the second is still standing.
  scene.Seconds(0.1f);
  second.Activate();
  scene.Seconds(0.2f);
  first.Hide();
  scene.Seconds(0.6f);
  EXPECT_TRUE(first.IsInPool());
  EXPECT_EQ(firstNationCompletions, 1);
  // Longer than a whole cycle of about 2.5 s, so the second marker returns through its automatic
  // hide.
  scene.Seconds(3);
  EXPECT_TRUE(second.IsInPool());
  EXPECT_EQ(firstNationCompletions, 1);
  // Reused, the marker completes nothing more either.
  EXPECT_EQ(scene.pools().TakeFromPool(PoolType::NationCompletedSprite), &first);
  first.Activate();
  scene.Seconds(3);
  EXPECT_EQ(firstNationCompletions, 1);
}

TEST_F(NationMarkersTest, HidingWhileScalingInScalesOutFromTheCurrentSize) {
  auto& marker = Take<NationCompletedSprite>(PoolType::NationCompletedSprite);
  marker.Activate();
  scene.Seconds(0.25f);
  const float reached = marker.scale.x;
  ASSERT_THAT(reached, FloatNear(0.5f, kTolerance));

  marker.Hide();
  EXPECT_EQ(scene.TapAt(kNationPosition), nullptr);
  scene.Seconds(Clock::kFixedStep);
  // One frame after Hide the size must have dropped a little. A scale-out that began from full
  // size would fail the upper bound, and one that jumped to zero would fail the lower one.
  EXPECT_THAT(marker.scale.x, AllOf(Lt(reached), Gt(reached - 0.1f)));
  scene.Seconds(0.5f);
  EXPECT_TRUE(marker.IsInPool());
  EXPECT_EQ(scene.pools().nationCompletedSpritePool.Size(), 1u);

  // The auto-hide it had pending never comes: it stays parked, flat, and returns only once.
  scene.Seconds(3);
  EXPECT_THAT(marker.scale, ScaleNear(0, 0));
  EXPECT_EQ(scene.pools().nationCompletedSpritePool.Size(), 1u);
  // Hiding early still counts as completing the first nation, and the cancelled automatic hide
  // adds no second completion.
  EXPECT_EQ(firstNationCompletions, 1);
}

TEST_F(NationMarkersTest, HidingTwiceReturnsTheMarkerOnce) {
  auto& marker = Take<NationCompletedSprite>(PoolType::NationCompletedSprite);
  marker.Activate();
  scene.Seconds(0.6f);
  marker.Hide();
  // The second Hide comes 0.2 s into a 0.5 s scale-out, while the marker is still on its way to
  // the pool.
  scene.Seconds(0.2f);
  marker.Hide();
  // The capture has to start before the frames in which the marker returns, or a warning raised by
  // a repeated return would go unseen.
  LogCapture log;
  scene.Seconds(1);
  EXPECT_TRUE(marker.IsInPool());
  EXPECT_THAT(log.Lines(LogLevel::Warning), IsEmpty());
}

TEST_F(NationMarkersTest, PausedMarkerHandsItselfOverAndStaysUntilHidden) {
  auto& marker = Take<NationCompletedSprite>(PoolType::NationCompletedSprite);
  // A list of pointers records both which marker was handed over and how many times.
  std::vector<NationCompletedSprite*> handed;
  marker.ActivateAndPause([&handed](NationCompletedSprite& shown) { handed.push_back(&shown); });
  EXPECT_EQ(scene.TapAt(kNationPosition), &marker);
  // The callback waits for the end of the scale-in at 0.5 s: nothing at 0.4 s, one call by 0.55 s.
  scene.Seconds(0.4f);
  EXPECT_THAT(handed, IsEmpty());
  scene.Seconds(0.15f);
  EXPECT_THAT(handed, ElementsAre(&marker));

  // Far beyond the 2 s after which a marker shown with Activate would begin to hide itself.
  scene.Seconds(10);
  EXPECT_THAT(marker.scale, ScaleNear(1, 1));
  EXPECT_FALSE(marker.IsInPool());
  EXPECT_THAT(handed, ElementsAre(&marker));

  // An explicit Hide takes the usual way out: scale-out, return to the pool and the first
  // completion, which pausing had only put off.
  marker.Hide();
  scene.Seconds(0.6f);
  EXPECT_TRUE(marker.IsInPool());
  EXPECT_EQ(firstNationCompletions, 1);
}

// Resistance markers (Militarism).

class ResistanceMarkerTest : public NationMarkersTest {
 protected:
  ResistanceMarkerTest() : NationMarkersTest(IdeologyType::Militarism) {}

  // The marker only keeps its nation; a stand-in address will do.
  Nation* MarkedNation() { return reinterpret_cast<Nation*>(&nationStandIn); }

  // The level's state changes before the event is raised, so a listener that reads the level
  // during the event finds the same value as the one it is passed.
  void ArmRemoval(bool armed) {
    scene.level().SetResistancePerkIsActive(armed);
    scene.level().OnResistancePerkEnabled.Raise(armed);
  }

  // Supplies an address with suitable alignment. No Nation lives there, so nothing may read
  // through the pointer; it serves for comparison alone.
  std::max_align_t nationStandIn{};
};

TEST_F(ResistanceMarkerTest, GrowsToItsAuthoredScale) {
  auto& marker = Take<NationResistanceSprite>(PoolType::NationCompletedSprite);
  EXPECT_EQ(marker.startScale, MarkerScene::kAuthoredScale.x);
  EXPECT_THAT(marker.scale, ScaleNear(0, 0));
  marker.Activate(MarkedNation());
  EXPECT_EQ(marker.nation, MarkedNation());
  // The scale-in takes 0.5 s whatever the target: half way to an authored scale of 2 is 1.
  scene.Seconds(0.25f);
  EXPECT_THAT(marker.scale, ScaleNear(1, 1));
  scene.Seconds(0.3f);
  EXPECT_THAT(marker.scale, ScaleNear(2, 2));
  // Unlike a completed-nation marker, this one has no automatic hide.
  scene.Seconds(10);
  EXPECT_THAT(marker.scale, ScaleNear(2, 2));
}

TEST_F(ResistanceMarkerTest, IsTappableOnlyWhileTheRemovalIsArmed) {
  auto& marker = Take<NationResistanceSprite>(PoolType::NationCompletedSprite);
  ArmRemoval(true);
  EXPECT_EQ(scene.TapAt(kNationPosition), nullptr) << "it marks no nation yet";
  ArmRemoval(false);

  marker.Activate(MarkedNation());
  EXPECT_EQ(scene.TapAt(kNationPosition), nullptr);
  ArmRemoval(true);
  EXPECT_EQ(scene.TapAt(kNationPosition), &marker);
  ArmRemoval(false);
  EXPECT_EQ(scene.TapAt(kNationPosition), nullptr);

  ArmRemoval(true);
  // No time passes in this test, so the grey blinking has barely begun; the marker stops taking
  // taps the moment Hide is called.
  marker.Hide({});
  EXPECT_EQ(scene.TapAt(kNationPosition), nullptr);
  // A hidden marker never covers its nation, even when the removal is armed again.
  ArmRemoval(false);
  ArmRemoval(true);
  EXPECT_EQ(scene.TapAt(kNationPosition), nullptr);
}

TEST_F(ResistanceMarkerTest, AMarkerShownWhileArmedIsTappableAtOnce) {
  auto& marker = Take<NationResistanceSprite>(PoolType::NationCompletedSprite);
  ArmRemoval(true);
  marker.Activate(MarkedNation());
  EXPECT_EQ(scene.TapAt(kNationPosition), &marker);
}

TEST_F(ResistanceMarkerTest, HidingBlinksGreyTenTimesThenScalesOutAndKeepsTheMarker) {
  auto& marker = Take<NationResistanceSprite>(PoolType::NationCompletedSprite);
  marker.Activate(MarkedNation());
  scene.Seconds(0.5f);
  int completions = 0;
  marker.Hide([&completions] { ++completions; });
  // The nation is forgotten when hiding starts, not when it ends.
  EXPECT_EQ(marker.nation, nullptr);

  // Five trips to grey and five back in 5 s, the size held meanwhile.
  const float grey = NationResistanceSprite::kHideTint.r;
  int greyVisits = 0;
  bool atGrey = false;
  // Ten trips of 0.5 s fill 300 frames. The loop stops one frame short, so the size can be checked
  // on every frame before the scale-out may begin.
  for (int frame = 0; frame < 299; ++frame) {
    scene.Seconds(Clock::kFixedStep);
    // atGrey holds from reaching grey until the tint is nearly back, so several frames close to
    // grey count as one visit. Counting has to come before the flag is set, or no visit would be
    // counted.
    if (!atGrey && marker.tint.r < grey + kTolerance) ++greyVisits;
    if (marker.tint.r < grey + kTolerance) atGrey = true;
    if (marker.tint.r > MarkerScene::kAuthoredTint.r - kTolerance) atGrey = false;
    ASSERT_THAT(marker.scale, ScaleNear(2, 2)) << "frame " << frame;
  }
  EXPECT_EQ(greyVisits, 5);
  EXPECT_EQ(completions, 0);
  scene.Seconds(Clock::kFixedStep);
  EXPECT_THAT(marker.tint.r, FloatNear(MarkerScene::kAuthoredTint.r, kTolerance));

  // Half of the 0.5 s scale-out takes the marker from 2 to 1; the callback waits for the other
  // half.
  scene.Seconds(0.25f);
  EXPECT_THAT(marker.scale, ScaleNear(1, 1));
  scene.Seconds(0.3f);
  EXPECT_THAT(marker.scale, ScaleNear(0, 0));
  EXPECT_EQ(completions, 1);
  // The marker shrinks to nothing but keeps its place and stays out of the pool, since its nation
  // holds on to it for the next showing.
  EXPECT_FALSE(marker.IsInPool());
  EXPECT_EQ(scene.pools().nationCompletedSpritePool.Size(), 0u);
  EXPECT_EQ(marker.position, kNationPosition);
}

TEST_F(ResistanceMarkerTest, ShownAgainAfterHidingItComesBackWhole) {
  auto& marker = Take<NationResistanceSprite>(PoolType::NationCompletedSprite);
  marker.Activate(MarkedNation());
  scene.Seconds(0.6f);
  int completions = 0;
  marker.Hide([&completions] { ++completions; });
  // Well inside the 5 s of blinking, so Activate has to call off a hide in progress and restore
  // the tint at once.
  scene.Seconds(1.2f);
  marker.Activate(MarkedNation());
  EXPECT_EQ(marker.tint, MarkerScene::kAuthoredTint);
  // The interrupted hide had 4.3 s left. Waiting 6 s would expose a leftover scale-out or a late
  // callback.
  scene.Seconds(6);
  EXPECT_THAT(marker.scale, ScaleNear(2, 2));
  EXPECT_EQ(completions, 0);
}

// Explosions.

class ExplosionTest : public NationMarkersTest {
 protected:
  // A cast to a reference throws std::bad_cast if the engine runs another audio backend, so the
  // tests cannot go on with a wrong one.
  SilentAudio& Audio() { return dynamic_cast<SilentAudio&>(scene.engine().audio()); }
};

TEST_F(ExplosionTest, GrowsHoldsWidensFlattensAndReturnsFlat) {
  auto& explosion = Take<NationExplosionSprite>(PoolType::ExplosionSprite);
  EXPECT_THAT(explosion.scale, ScaleNear(2, 0));
  EXPECT_THAT(explosion.startScale, ScaleNear(2, 3));
  EXPECT_THAT(explosion.endScale, ScaleNear(3, 0));
  EXPECT_THAT(explosion.defaultScale, ScaleNear(2, 0));
  EXPECT_EQ(explosion.explosionSoundsCount, 3);

  int completions = 0;
  explosion.Show([&completions] { ++completions; });
  EXPECT_EQ(Audio().OneShotCount(), 1);
  EXPECT_THAT(Audio().LastOneShot(), AllOf(Ge(11u), Le(13u)));

  scene.Seconds(0.25f);
  EXPECT_THAT(explosion.scale, ScaleNear(2, 1.5f));
  scene.Seconds(0.25f);
  EXPECT_THAT(explosion.scale, ScaleNear(2, 3));
  scene.Seconds(0.9f);
  EXPECT_THAT(explosion.scale, ScaleNear(2, 3));
  // At 1.75 s the explosion is half way from (2, 3) to (3, 0): it widens and flattens together,
  // after 0.5 s of growth and 1 s of holding.
  scene.Seconds(0.35f);
  EXPECT_THAT(explosion.scale, ScaleNear(2.5f, 1.5f));
  EXPECT_FALSE(explosion.IsInPool());
  EXPECT_EQ(completions, 0);

  scene.Seconds(0.3f);
  EXPECT_TRUE(explosion.IsInPool());
  // It ends its burst at (3, 0) but is parked at defaultScale, ready to grow from width 2 again.
  EXPECT_THAT(explosion.scale, ScaleNear(2, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Audio().OneShotCount(), 1);
}

TEST_F(ExplosionTest, PicksEachSoundAsOften) {
  auto& explosion = Take<NationExplosionSprite>(PoolType::ExplosionSprite);
  std::map<SoundId, int> picked;
  for (int i = 0; i < 3000; ++i) ++picked[explosion.GetRandomExplosionClip()];
  // A sound that was never drawn has no entry in the map, so the loop below would not miss it; the
  // size check does.
  ASSERT_EQ(picked.size(), 3u);
  for (const auto& [sound, count] : picked) {
    EXPECT_THAT(sound, AllOf(Ge(11u), Le(13u)));
    // An even choice gives about 1000 draws each with a standard deviation near 26, so the bounds
    // lie almost four deviations away.
    EXPECT_THAT(count, AllOf(Gt(900), Lt(1100))) << "sound " << sound;
  }
}

TEST_F(ExplosionTest, WithoutSoundsItBurstsSilently) {
  auto& explosion = Take<NationExplosionSprite>(PoolType::ExplosionSprite);
  // With an empty list the pick yields 0 and nothing is played, yet the burst runs its usual 2 s
  // and returns to the pool.
  explosion.explosionSounds.clear();
  explosion.Show();
  EXPECT_EQ(explosion.GetRandomExplosionClip(), 0u);
  EXPECT_EQ(Audio().OneShotCount(), 0);
  scene.Seconds(2.2f);
  EXPECT_TRUE(explosion.IsInPool());
}

// The markers a nation asks for.

class PooledNationMarkersTest : public ::testing::Test {
 protected:
  // These tests take no marker by hand. They call the nation's Show methods and check which marker
  // it got, where it stands and what comes back.
  explicit PooledNationMarkersTest(IdeologyType ideology = IdeologyType::Communism)
      : scene(ideology, std::nullopt) {
    scene.engine().clock().SetTimeScale(0);
  }

  Nation& First() { return *scene.nations().front(); }
  PoolsManager& pools() { return scene.pools(); }

  MarkerScene scene;
};

TEST_F(PooledNationMarkersTest, CompletedMarkerStandsOverTheNation) {
  std::vector<SceneObject*> handed;
  SceneObject* shown = First().ShowCompletedSprite([&handed](SceneObject* marker) { handed.push_back(marker); }, true);
  auto* marker = dynamic_cast<NationCompletedSprite*>(shown);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->position, First().tr);
  EXPECT_EQ(marker->depth, PooledNationMarkers::kMarkerDepth);
  EXPECT_TRUE(marker->visible);
  // Past the 0.5 s scale-in, when a marker shown with a callback and true is handed over.
  scene.Seconds(0.6f);
  EXPECT_THAT(handed, ElementsAre(shown));
}

TEST_F(PooledNationMarkersTest, ExplosionStandsOverTheNationAndCallsBack) {
  int completions = 0;
  First().ShowExplosionSprite([&completions] { ++completions; });
  ASSERT_EQ(scene.Made("explosion"), 1);
  // The test uses no result from ShowExplosionSprite, so it finds the explosion through the object
  // the pools made last. The count before it makes sure that one was made.
  auto* explosion = dynamic_cast<NationExplosionSprite*>(pools().newObject);
  ASSERT_NE(explosion, nullptr);
  EXPECT_EQ(explosion->position, First().tr);
  scene.Seconds(2.6f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(explosion->IsInPool());
}

TEST_F(PooledNationMarkersTest, WithoutAnExplosionTheCallbackRunsAtOnce) {
  // An empty template leaves the pool nothing to copy. The callback must still run, or whatever
  // waits for the end of the explosion would wait for ever.
  pools().explosionSpriteTemplate = {};
  LogCapture log;
  int completions = 0;
  First().ShowExplosionSprite([&completions] { ++completions; });
  EXPECT_EQ(completions, 1);
  EXPECT_THAT(log.Lines(LogLevel::Error), ElementsAre(HasSubstr("made no object")));
}

TEST_F(PooledNationMarkersTest, OutsideMilitarismThereIsNoResistanceMarker) {
  LogCapture log;
  First().ShowResistanceSprite();
  // Outside Militarism the shared pool type yields a marker of the wrong kind, which the nation
  // must not keep.
  EXPECT_EQ(First().resistanceSprite, nullptr);
  EXPECT_THAT(log.Lines(LogLevel::Error), ElementsAre(HasSubstr("needs another marker")));
  // The completed-nation marker went back for the next completion.
  EXPECT_EQ(pools().nationCompletedSpritePool.Size(), 1u);
}

class MilitarismNationMarkersTest : public PooledNationMarkersTest {
 protected:
  MilitarismNationMarkersTest() : PooledNationMarkersTest(IdeologyType::Militarism) {}
};

TEST_F(MilitarismNationMarkersTest, ANationKeepsItsResistanceMarker) {
  First().ShowResistanceSprite();
  NationResistanceSprite* marker = First().resistanceSprite;
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->nation, &First());
  EXPECT_EQ(marker->position, First().tr);
  EXPECT_EQ(marker->depth, PooledNationMarkers::kMarkerDepth);

  marker->Hide({});
  // Longer than the 5 s of blinking and the 0.5 s scale-out, so the marker is fully hidden when
  // the nation asks again. It reuses the marker it kept, and the count of made markers stays at 1.
  scene.Seconds(6.5f);
  First().ShowResistanceSprite();
  EXPECT_EQ(First().resistanceSprite, marker);
  EXPECT_EQ(marker->nation, &First());
  EXPECT_EQ(scene.Made("resistance"), 1);
}

TEST_F(MilitarismNationMarkersTest, NoCompletedMarkerComesFromResistanceMarkers) {
  LogCapture log;
  // The reverse of the case above: under Militarism the pool holds resistance markers, so the
  // nation returns null and logs an error.
  EXPECT_EQ(First().ShowCompletedSprite(), nullptr);
  EXPECT_THAT(log.Lines(LogLevel::Error), ElementsAre(HasSubstr("needs another marker")));
}

}  // namespace
}  // namespace manifesto
