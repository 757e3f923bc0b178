// What news, perks, the tutorial and the level do to a nation: Infect, IncreaseFollowers,
// DecreaseFollowers with its single growth routine, ClearInfection and UpdateIdeologyModifier.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_manager.h"
#include "nations/nation.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using ::testing::HasSubstr;

// Each nation names the other as its neighbour, and 1000 inhabitants keep the expected counts easy
// to work by hand.
std::vector<NationItem> TwoNations() {
  return {TestNation(NationId::US, 1000, {NationId::CA}), TestNation(NationId::CA, 1000, {NationId::US})};
}

// Counts followersChanged events over the given frames. The handler holds a reference to the local
// counter, so it must be removed before returning; left in place, a later tick would write to a
// dead variable.
int TicksDuring(LevelFixture& world, Nation& nation, int frames) {
  int ticks = 0;
  const int id = nation.followersChanged.Add([&ticks](int) { ++ticks; });
  world.Frames(frames);
  nation.followersChanged.Remove(id);
  return ticks;
}

TEST(InfectTest, ReachesTheNationOnceStoredBeforeItsEvent) {
  LevelFixture world({.nations = TwoNations(), .pools = false});
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  int infections = 0;
  std::string storedAtEvent;
  // The handler reads the store while the event is still firing. Finding infected set there proves
  // the record was written first, so a listener may rely on the stored state.
  us.onInfected.Add([&] {
    ++infections;
    storedAtEvent = world.StoredJson(NationId::US);
  });
  us.Infect();
  // The repeated call must be silent: the event count stays at 1.
  us.Infect();
  EXPECT_EQ(infections, 1);
  EXPECT_THAT(storedAtEvent, HasSubstr("\"infected\":true"));
  EXPECT_EQ(us.rend.color, kTestStartColor);
  EXPECT_TRUE(world.RunUntilTick(us));
}

TEST(IncreaseFollowersTest, InfectsAndStaysWithinTheLiving) {
  LevelFixture world({.ideology = IdeologyType::Pacifism, .nations = TwoNations(), .pools = false});
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  // 100 dead followers leave 1000 − 100 = 900 living, so the 5000 asked for below is cut to 900,
  // in memory and in the store. Infect is never called here; the increase itself infects the
  // nation.
  us.nationData.followersDead = 100;
  bool infected = false;
  us.onInfected.Add([&infected] { infected = true; });
  us.IncreaseFollowers(5000);
  EXPECT_TRUE(infected);
  EXPECT_EQ(us.nationData.followers, 900);
  EXPECT_EQ(world.StoredData(NationId::US).followers, 900);
}

TEST(DecreaseFollowersTest, DoesNotStartASecondGrowthRoutine) {
  LevelFixture world({.nations = AuthoredNations(), .pools = false});
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  us.Infect();
  // Infect has already started the growth routine. Each decrease must leave that one alone: 100000
  // − 2 × 1000 = 98000, and a second routine would raise the tick count in four seconds from 4 to
  // 8.
  us.nationData.followers = 100000;
  us.DecreaseFollowers(1000);
  us.DecreaseFollowers(1000);
  EXPECT_EQ(us.nationData.followers, 98000);
  // One tick per second of game time and a frame: four in four seconds and a few frames.
  EXPECT_EQ(TicksDuring(world, us, 60 * 4 + 10), 4);
}

TEST(DecreaseFollowersTest, RestartsTheFinishedRoutineOfACompleteNation) {
  // 1000 followers equal the whole population from TwoNations, which is what makes this record
  // load as complete.
  NationData full;
  full.infected = true;
  full.followers = 1000;
  full.ideologyModifier = 0.8f;
  LevelFixture world({.ideology = IdeologyType::Imperialism,
                      .storedNations = {{NationId::US, full}},
                      .nations = TwoNations(),
                      .pools = false});
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  // A stored full nation under Imperialism is complete without a routine.
  ASSERT_TRUE(us.IsCompleted);
  EXPECT_FALSE(world.RunUntilTick(us, 120));

  // 1000 − 100 = 900 opens a gap, so the call has to clear IsCompleted, store the record and start
  // a routine, since none is running. That routine grows the nation back to 1000 and then stops.
  us.DecreaseFollowers(100);
  EXPECT_FALSE(us.IsCompleted);
  EXPECT_EQ(world.StoredData(NationId::US).followers, 900);
  ASSERT_TRUE(world.RunUntil([&us] { return us.IsCompleted; }));
  EXPECT_EQ(us.nationData.followers, 1000);
  // Complete again, the routine has ended.
  EXPECT_FALSE(world.RunUntilTick(us, 120));
}

TEST(DecreaseFollowersTest, MilitarismKeepsItsOwnRoutineOnly) {
  LevelFixture world({.ideology = IdeologyType::Militarism, .nations = TwoNations(), .pools = false});
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  // A Militarism nation starts with its full 1000 followers, so 500 remain. The routine from the
  // level start goes on alone: 130 frames give two ticks, and an added growth routine would show
  // as extra ones.
  us.DecreaseFollowers(500);
  EXPECT_EQ(us.nationData.followers, 500);
  EXPECT_EQ(TicksDuring(world, us, 60 * 2 + 10), 2);
}

TEST(ClearInfectionTest, TakesTheNationBackToItsStartAndWatchesAgain) {
  LevelFixture world({.nations = TwoNations(), .pools = false});
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  us.Infect();
  // Waiting for a tick makes sure that growth is really running, so clearing has a routine to stop
  // and values to reset.
  ASSERT_TRUE(world.RunUntilTick(us));
  // A marker for the last check. No neighbour has followers, so a running watch computes the
  // offset alone, 0.1. The value also has to survive the clearing.
  us.nationData.randomProbabilityValue = 0.1f;
  us.ClearInfection();
  EXPECT_FALSE(us.nationData.infected);
  EXPECT_FALSE(us.IsCompleted);
  EXPECT_EQ(us.nationData.followers, 0);
  EXPECT_EQ(us.followersPerSecond, 0);
  EXPECT_EQ(us.rend.color, kTestDefaultColor);
  EXPECT_FALSE(world.StoredData(NationId::US).infected);
  // The growth has stopped and the infection watch runs again.
  EXPECT_EQ(TicksDuring(world, us, 60 * 2), 0);
  EXPECT_FLOAT_EQ(us.infectedProbability, 0.1f);
}

TEST(ClearInfectionTest, DoesNothingUnderMilitarism) {
  LevelFixture world({.ideology = IdeologyType::Militarism, .nations = TwoNations(), .pools = false});
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  // Under Militarism the nation starts infected with all 1000 inhabitants as followers, and the
  // call must leave both as they are.
  us.ClearInfection();
  EXPECT_TRUE(us.nationData.infected);
  EXPECT_EQ(us.nationData.followers, 1000);
}

TEST(ResistanceTest, YieldAfterTheDelayStoresAndCallsBackOnce) {
  LevelFixture world({.ideology = IdeologyType::Militarism, .nations = TwoNations(), .pools = false});
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  int callbacks = 0;
  us.StartRoutine(us.ResistanceYield(2, [&callbacks] { ++callbacks; }));
  // 60 frames are one second, half the delay of 2. The next 70 bring the total to 130, just past
  // it.
  world.Frames(60);
  EXPECT_FALSE(us.nationData.resistanced);
  world.Frames(70);
  EXPECT_TRUE(us.nationData.resistanced);
  EXPECT_TRUE(world.StoredData(NationId::US).resistanced);
  EXPECT_EQ(callbacks, 1);
  // A resistant nation does not rise again.
  us.StartRoutine(us.ResistanceYield(0, [&callbacks] { ++callbacks; }));
  world.Frames(5);
  EXPECT_EQ(callbacks, 1);
}

TEST(ResistanceTest, ClearingEndsItAndReportsTheNationComplete) {
  LevelFixture world({.ideology = IdeologyType::Militarism, .nations = TwoNations(), .pools = false});
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  // Set directly, so the clearing is tested without waiting for a yield. The nation still has its
  // full 1000 followers, which is why ending the resistance reports it complete, once and with its
  // own pointer.
  us.nationData.resistanced = true;
  std::vector<Nation*> completed;
  us.onCompleted.Add([&completed](Nation* nation) { completed.push_back(nation); });
  us.ClearResistance();
  EXPECT_FALSE(us.nationData.resistanced);
  EXPECT_EQ(completed, std::vector<Nation*>{&us});
}

TEST(UpdateIdeologyModifierTest, FollowsANewWealthWithoutStoring) {
  LevelFixture world({.nations = AuthoredNations(), .pools = false});
  Nation& mexico = world.nation(NationId::ME);
  ASSERT_FLOAT_EQ(mexico.nationData.ideologyModifier, 1.0f);
  const std::string stored = world.StoredJson(NationId::ME);
  // Mexico starts poor with Communism's modifier of 1.0; as a rich nation it gets 0.8. The stored
  // text must stay the same although the record in memory has changed, so saving is left to the
  // caller.
  mexico.nationData.isRich = true;
  mexico.UpdateIdeologyModifier();
  EXPECT_FLOAT_EQ(mexico.nationData.ideologyModifier, 0.8f);
  EXPECT_EQ(world.StoredJson(NationId::ME), stored);
}

}  // namespace
}  // namespace manifesto
