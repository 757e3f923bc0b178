// How a nation looks and is tapped: colour by progress and its end colours by ideology, the
// drawing of a resumed nation, markers through the marker hook, and the tap collider.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/level_manager.h"
#include "nations/nation.h"
#include "nations/nation_markers.h"
#include "nations/progress_color.h"
#include "platform/hit_testing.h"
#include "platform/support/case_name.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using ::testing::ElementsAre;

// Any value but 0 would do: 0 is the sprite of a nation not yet reached, and the tests must tell
// the two apart.
constexpr TextureId kInfectedSprite = 7;

// Two neighbours of 1000 people each, so a follower count divided by 1000 is the share that the
// colours are computed from.
std::vector<NationItem> TwoNations() {
  return {TestNation(NationId::US, 1000, {NationId::CA}), TestNation(NationId::CA, 1000, {NationId::US})};
}

void UseInfectedSprite(Nation& nation) { nation.infectedSprite = kInfectedSprite; }

// The level most drawing tests start from. It works without pools, as colours and sprites are set
// on the nation's own renderer.
LevelFixtureSetup TwoDrawnNations() {
  return {.ideology = IdeologyType::Capitalism,
          .nations = TwoNations(),
          .configureNation = UseInfectedSprite,
          .pools = false};
}

// Follows one nation through its whole life: untouched, just infected, partly won and complete.
TEST(ColorByProgressTest, FromTheStartColourToTheEndColour) {
  LevelFixture world(TwoDrawnNations());
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  EXPECT_EQ(us.rend.color, kTestDefaultColor);
  EXPECT_EQ(us.rend.sprite, 0u);

  // The new colour and sprite are checked with no frame in between, so infection has to redraw the
  // nation at once, not at its next tick.
  us.Infect();
  EXPECT_EQ(us.rend.color, kTestStartColor);
  EXPECT_EQ(us.rend.sprite, kInfectedSprite);

  // Writing the field does not redraw anything by itself; the nation's tick does. The tick may
  // also change the count, which is why the share is worked out from the current value and not
  // from 400.
  us.nationData.followers = 400;
  ASSERT_TRUE(world.RunUntilTick(us));
  // Between the colours by the share of followers, keeping the start colour's alpha.
  const float share = static_cast<float>(us.nationData.followers) / 1000;
  EXPECT_EQ(us.rend.color,
            Color::Lerp(kTestStartColor, kTestEndColor, ShownProgress(share)).WithAlpha(kTestStartColor.a));

  ASSERT_TRUE(world.RunUntil([&us] { return us.IsCompleted; }));
  // A complete nation takes the end colour exactly, alpha included.
  EXPECT_EQ(us.rend.color, kTestEndColor);
}

// Tests the colour formula alone, without a level. The best share ever held decides which colour
// the way starts from, the present share how far it goes.
TEST(ProgressColorTest, EarlySharesShowAndALostShareTakesTheLostColour) {
  const ProgressColors colors{kTestStartColor, kTestEndColor, kTestExterminatedColor};
  // `from` is the colour the blend should start at and `way` how far it should have gone towards
  // the end colour, 0 to 1.
  struct Case {
    float share;
    float best;
    Color from;
    float way;
  };
  // The first two rows show small shares lifted above their square roots, which would be 0.1 and
  // 0.01. The third and fourth have the same share and the same way, so only the best share, 0.30
  // against 1.0, turns a growing nation into a lost one.
  const Case cases[] = {
      {0.01f, 0.01f, kTestStartColor, 1 / 3.0f},     // a hundredth of the people: a third of the way
      {0.0001f, 0.0001f, kTestStartColor, 1 / 6.0f}, // a month of the first nation's followers
      {0.25f, 0.30f, kTestStartColor, 0.5f},         // a little below its best: still growing
      {0.25f, 1.0f, kTestExterminatedColor, 0.5f},   // a quarter left of a whole nation: lost
      {0.0f, 0.9f, kTestExterminatedColor, 0.0f},    // every follower gone
  };
  EXPECT_NEAR(ShownProgress(0.25f), 0.5f, 1e-5f) << "the square root once a nation is well on its way";
  EXPECT_EQ(ShownProgress(1), 1);
  EXPECT_EQ(ShownProgress(0), 0);
  // The square root of 1e-7 is about 0.0003, so a handful of followers in a huge nation stays
  // practically at the start colour.
  EXPECT_LT(ShownProgress(1e-7f), 0.001f) << "below a millionth only the square root counts";
  for (const Case& tested : cases) {
    const Color shown = ProgressColor(colors, tested.share, tested.best);
    const Color expected = Color::Lerp(tested.from, kTestEndColor, tested.way);
    // Red, green and blue only; alpha is settled by the nation when it draws, and the level tests
    // check it there.
    EXPECT_NEAR(shown.r, expected.r, 1e-5f) << tested.share << " of " << tested.best;
    EXPECT_NEAR(shown.g, expected.g, 1e-5f) << tested.share << " of " << tested.best;
    EXPECT_NEAR(shown.b, expected.b, 1e-5f) << tested.share << " of " << tested.best;
  }
}

TEST(ColorByProgressTest, ANationThatLosesMostOfItsFollowersLooksLost) {
  LevelFixture world(TwoDrawnNations());
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  us.Infect();
  us.nationData.followers = 900;
  // This tick at 900 followers has to come before the loss. Without it the nation would never have
  // been seen holding that share, and the 100 left over would look like early growth.
  ASSERT_TRUE(world.RunUntilTick(us));
  const Color held = us.rend.color;
  us.DecreaseFollowers(800);
  ASSERT_TRUE(world.RunUntilTick(us));
  const float share = static_cast<float>(us.nationData.followers) / 1000;
  // Guards the setup: the tick may win followers back, and the share must stay under half of the
  // 0.9 held before for the nation to count as lost.
  ASSERT_LT(share, 0.45f);
  // The nation does not start from the full exterminated colour but only part of the way towards
  // it, so a lost nation can be told from a dead one.
  const Color lost = Color::Lerp(kTestStartColor, kTestExterminatedColor, kLostDarkening);
  EXPECT_EQ(us.rend.color, Color::Lerp(lost, kTestEndColor, ShownProgress(share)).WithAlpha(kTestStartColor.a));
  EXPECT_NE(us.rend.color, held);
}

// An ideology, its Freedom mode settings if it has them, and the end colour a nation should get
// from the two.
struct EndColorCase {
  std::string name;
  IdeologyType ideology;
  std::optional<FreedomModeData> freedom;
  Color expected;
};

class EndColorTest : public ::testing::TestWithParam<EndColorCase> {};

TEST_P(EndColorTest, ChosenAtCreation) {
  // No frame is run before the check: the end colour must be in place once the level is created,
  // as a resumed nation may need it for its first drawing.
  LevelFixture world(
      {.ideology = GetParam().ideology, .freedom = GetParam().freedom, .nations = TwoNations(), .pools = false});
  EXPECT_EQ(world.nation(NationId::US).endNationColor, GetParam().expected);
}

// Settings that differ from the defaults in the colour text alone. The text is not checked here,
// so a malformed one can be passed on purpose.
FreedomModeData FreedomColored(std::string color) {
  FreedomModeData data;
  data.IdeologyColor = std::move(color);
  return data;
}

// The eight digits are red, green, blue and alpha, two each, so 80 gives an alpha of 128 / 255,
// about 0.5. Text that is not such a colour leaves the authored end colour in place.
INSTANTIATE_TEST_SUITE_P(
    Ideologies, EndColorTest,
    ::testing::Values(EndColorCase{"Communism", IdeologyType::Communism, std::nullopt, kTestEndColor},
                      EndColorCase{"Ecologism", IdeologyType::Ecologism, std::nullopt, kTestEcologismColor},
                      EndColorCase{"FreedomModeColour", IdeologyType::FreedomMode, FreedomColored("#3366CC80"),
                                   Color{0x33 / 255.0f, 0x66 / 255.0f, 0xCC / 255.0f, 0x80 / 255.0f}},
                      EndColorCase{"FreedomModeBadColourKeepsTheAuthoredOne", IdeologyType::FreedomMode,
                                   FreedomColored("blue"), kTestEndColor}),
    CaseName{});

// Nobody calls Infect here, so the sprite and colour must come from the stored record alone.
TEST(ResumedDrawingTest, StoredNationsAreDrawnByTheirState) {
  NationData half;
  half.infected = true;
  half.followers = 500;
  half.ideologyModifier = 0.8f;
  // A copy, so the two nations differ only in followers: 500 and 1000 of 1000, a share of 0.5
  // against a complete nation.
  NationData full = half;
  full.followers = 1000;
  LevelFixture world({.ideology = IdeologyType::Capitalism,
                      .storedNations = {{NationId::US, half}, {NationId::CA, full}},
                      .nations = TwoNations(),
                      .configureNation = UseInfectedSprite,
                      .pools = false});
  world.Frames(1);
  const Nation& us = world.nation(NationId::US);
  EXPECT_EQ(us.rend.sprite, kInfectedSprite);
  // The alpha is the default colour's, unlike after an infection during play, where the start
  // colour's is kept.
  EXPECT_EQ(us.rend.color,
            Color::Lerp(kTestStartColor, kTestEndColor, ShownProgress(0.5f)).WithAlpha(kTestDefaultColor.a));
  const Nation& canada = world.nation(NationId::CA);
  EXPECT_TRUE(canada.IsCompleted);
  EXPECT_EQ(canada.rend.color, kTestEndColor);
}

// 200 dead followers and 800 dead others make up all 1000 people. The state must be recognised
// from these counts, as the record holds no flag for it.
TEST(ResumedDrawingTest, AWholeDeadNationStartsExterminated) {
  NationData dead;
  dead.followersDead = 200;
  dead.unfollowersDead = 800;
  LevelFixture world({.ideology = IdeologyType::Pacifism,
                      .storedNations = {{NationId::US, dead}},
                      .nations = TwoNations(),
                      .configureNation = UseInfectedSprite,
                      .pools = false});
  world.Frames(1);
  const Nation& us = world.nation(NationId::US);
  EXPECT_TRUE(us.IsExterminated);
  // Not reached, so not won either.
  EXPECT_FALSE(us.IsCompleted);
  EXPECT_EQ(us.rend.color, kTestExterminatedColor);
  // The sprite changes even though the record was never marked infected; the exterminated colour
  // is drawn on the same sprite as a reached nation.
  EXPECT_EQ(us.rend.sprite, kInfectedSprite);
}

// Records what the nation asks of the markers and completes explosions when told.
class RecordingMarkers final : public NationMarkers {
 public:
  // Drops the callback and returns no object, so a test sees only that a marker was asked for. The
  // word "paused" is added to the entry only when the flag is set, so an exact match on the plain
  // entry also checks the flag.
  SceneObject* ShowCompletedMarker(Nation& nation, std::function<void(SceneObject*)>, bool paused) override {
    calls.push_back("completed " + std::string(NationIdName(nation.NationItem().id)) + (paused ? " paused" : ""));
    return nullptr;
  }
  // Keeps the completion instead of running it, which leaves the test to choose when the explosion
  // ends and to look at the nation before and after.
  void ShowExplosion(Nation& nation, std::function<void()> onComplete) override {
    calls.push_back("explosion " + std::string(NationIdName(nation.NationItem().id)));
    pendingExplosions.push_back(std::move(onComplete));
  }
  void ShowResistanceMarker(Nation& nation) override {
    calls.push_back("resistance " + std::string(NationIdName(nation.NationItem().id)));
  }

  // One entry for each request, in order and across all nations, so a test can compare the entire
  // list.
  std::vector<std::string> calls;
  // Owned here once the nation has handed them over. They may refer to the nation, so they are to
  // be run only while the level is alive.
  std::vector<std::function<void()>> pendingExplosions;
};

TEST(MarkersTest, CompletedMarkerOnceAfterTheTutorial) {
  // Declared before the level, so it is destroyed after it; the nations hold a plain pointer to
  // it. The other marker tests keep the same order.
  RecordingMarkers markers;
  LevelFixture world(
      {.nations = TwoNations(), .configureNation = [&markers](Nation& n) { n.markers = &markers; }, .pools = false});
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  us.Infect();
  // One follower short, so that the nation completes in its own tick and the marker is not asked
  // for by the test's write.
  us.nationData.followers = 999;
  ASSERT_TRUE(world.RunUntilTick(us));
  ASSERT_TRUE(us.IsCompleted);
  // A second tick on a nation already complete: if the request were not remembered, a second entry
  // would appear in the list.
  ASSERT_TRUE(world.RunUntilTick(us));
  EXPECT_THAT(markers.calls, ElementsAre("completed US"));
  EXPECT_TRUE(world.StoredData(NationId::US).completedSpriteShowed);
}

// The nation still completes during the tutorial; only the marker is held back. Its flag stays
// false too, so the record does not claim a marker that was never shown.
TEST(MarkersTest, NoCompletedMarkerDuringTheTutorial) {
  RecordingMarkers markers;
  LevelFixture world({.tutorialDone = false,
                      .nations = TwoNations(),
                      .configureNation = [&markers](Nation& n) { n.markers = &markers; },
                      .pools = false});
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  us.Infect();
  us.nationData.followers = 999;
  ASSERT_TRUE(world.RunUntilTick(us));
  EXPECT_TRUE(us.IsCompleted);
  EXPECT_TRUE(markers.calls.empty());
  EXPECT_FALSE(us.nationData.completedSpriteShowed);
}

TEST(MarkersTest, ExterminatedColourWaitsForTheExplosion) {
  RecordingMarkers markers;
  std::vector<NationItem> nations = TwoNations();
  // Enough people elsewhere that the dead do not end the level first.
  nations[1].population = 1'000'000;
  // The raised population of the second nation is given to the level here, so the list has to be
  // changed before this point.
  LevelFixture world({.ideology = IdeologyType::Pacifism,
                      .nations = nations,
                      .configureNation = [&markers](Nation& n) { n.markers = &markers; },
                      .pools = false});
  world.RunNationsOnly();
  world.level().SetReactionModifier(5);
  world.level().SetProbabilityDiscontent(1);
  world.level().SetResistanceProbability(0.4f);
  Nation& us = world.nation(NationId::US);
  // The deaths come from the running level, not from counts written by the test, so the nation
  // passes through its normal route to extermination and asks for the explosion on the way.
  ASSERT_TRUE(world.RunUntil([&us] { return us.IsExterminated; }));
  // Only the first request is checked; what the nation or its neighbour asks for afterwards does
  // not matter here.
  EXPECT_EQ(markers.calls.front(), "explosion US");
  // Already exterminated by its state but still in its old colour: the state changes first, and
  // the drawing waits for the completion.
  EXPECT_EQ(us.rend.color, kTestDefaultColor);
  // Has to stop the test when nothing is pending, since taking the front of an empty list is
  // undefined.
  ASSERT_FALSE(markers.pendingExplosions.empty());
  markers.pendingExplosions.front()();
  EXPECT_EQ(us.rend.color, kTestExterminatedColor);
}

// The resistance was shown in an earlier session, so the marker has to be asked for again when the
// level starts. The exact list also rules out a completed marker for this nation, although its
// followers are its whole population.
TEST(MarkersTest, ResumedResistanceIsShownAtStart) {
  RecordingMarkers markers;
  NationData resistant;
  resistant.infected = true;
  resistant.resistanced = true;
  resistant.followers = 1000;
  LevelFixture world({.ideology = IdeologyType::Militarism,
                      .storedNations = {{NationId::CA, resistant}},
                      .nations = TwoNations(),
                      .configureNation = [&markers](Nation& n) { n.markers = &markers; },
                      .pools = false});
  world.Frames(1);
  EXPECT_THAT(markers.calls, ElementsAre("resistance CA"));
}

// Asks the hit testing directly, without a press and release. The layer number is turned into a
// mask with that one bit set, so colliders on other layers cannot answer; nothing under the point
// gives an empty result.
std::optional<Hit> TapAt(LevelFixture& world, Vector2 point) {
  return world.engine().hitTesting().Raycast(point, 1u << LevelFixture::kTapLayer);
}

TEST(TapColliderTest, EachNationIsTappedInItsOutline) {
  LevelFixture world({.nations = AuthoredNations(), .pools = false});
  world.Frames(1);
  for (std::size_t i = 0; i < world.nations().size(); ++i) {
    const std::optional<Hit> hit = TapAt(world, LevelFixture::CenterOf(i));
    // The result is dereferenced just below, so a miss has to end the test here.
    ASSERT_TRUE(hit);
    // Compared by address: the hit must lead to the nation object itself, not merely to something
    // with the right tag.
    EXPECT_EQ(hit->owner, world.nations()[i]);
    EXPECT_EQ(hit->tag, LevelFixture::kNationsTag);
  }
  // Canada is the second nation in the row, hence index 1. Switching its collider off must leave
  // the point with nothing to hit, rather than let a neighbour's outline take the tap.
  world.nation(NationId::CA).ActivateCollider(false);
  EXPECT_FALSE(TapAt(world, LevelFixture::CenterOf(1)));
}

// The first nation in the row is US. The loop starts at 1 and tries each of the others, so one
// collider left on is enough to fail.
TEST(TapColliderTest, DuringTheTutorialOnlyUSCanBeTapped) {
  LevelFixture world({.tutorialDone = false, .nations = AuthoredNations(), .pools = false});
  world.Frames(1);
  EXPECT_TRUE(TapAt(world, LevelFixture::CenterOf(0)));
  for (std::size_t i = 1; i < world.nations().size(); ++i) EXPECT_FALSE(TapAt(world, LevelFixture::CenterOf(i)));
}

TEST(TapColliderTest, WithoutAnOutlineACircleAroundTheCentre) {
  // Clearing the outline while the nation is being configured leaves it without a shape when the
  // level starts, which is what calls for the circle.
  LevelFixture world(
      {.nations = TwoNations(), .configureNation = [](Nation& n) { n.tapShape.clear(); }, .pools = false});
  world.Frames(1);
  const Vector2 center = LevelFixture::CenterOf(1);
  // Nine tenths of the radius to the side is inside, eleven tenths upwards or downwards is
  // outside. Using both axes and staying a tenth off the edge checks the size without depending on
  // rounding at the rim.
  const std::optional<Hit> inside = TapAt(world, center + Vector2{Nation::kFallbackTapRadius * 0.9f, 0});
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->owner, &world.nation(NationId::CA));
  EXPECT_FALSE(TapAt(world, center + Vector2{0, Nation::kFallbackTapRadius * 1.1f}));
}

}  // namespace
}  // namespace manifesto
