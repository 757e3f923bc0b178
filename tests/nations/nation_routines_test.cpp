// The nations' routines as the level runs them: growth ticks and their bounds, completion by
// ideology, the tutorial's single growing nation, Militarism, war deaths and extermination, the
// infection probability and its cloud request, and the order of the events of a tick.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_manager.h"
#include "nations/nation.h"
#include "platform/support/case_name.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using ::testing::ElementsAre;

// Records the events of one nation, in order.
struct EventLog {
  // The handlers hold a pointer to this object, so it must stay where it was built and outlive the
  // ticks it records. Each line carries its amount, so one comparison checks both the order and
  // the numbers.
  explicit EventLog(Nation& nation) {
    nation.followersChanged.Add([this](int value) { lines.push_back("followersChanged " + std::to_string(value)); });
    nation.deadsChanged.Add([this](int value) { lines.push_back("deadsChanged " + std::to_string(value)); });
    nation.onCompleted.Add([this](Nation*) { lines.push_back("onCompleted"); });
    nation.onExterminated.Add([this] { lines.push_back("onExterminated"); });
    nation.onInfected.Add([this] { lines.push_back("onInfected"); });
  }
  std::vector<std::string> lines;
};

// Two neighbours of 1000 inhabitants: small enough to fill in a few ticks.
std::vector<NationItem> TwoNations() {
  // Each nation names the other as its neighbour, so either can act on the other.
  return {TestNation(NationId::US, 1000, {NationId::CA}), TestNation(NationId::CA, 1000, {NationId::US})};
}

TEST(GrowthRoutineTest, TickUnderCommunismWithKnownInputs) {
  LevelFixture world({.nations = AuthoredNations(), .pools = false});
  world.RunNationsOnly();
  LevelManager& level = world.level();
  level.SetMaxReaction(20000);
  level.SetReaction(0);
  level.SetAppealReactionCompleted(true);
  level.SetAppeal(0.5f);
  level.SetPropaganda(0.2f);
  Nation& us = world.nation(NationId::US);
  us.Infect();
  us.nationData.followers = 1000;
  ASSERT_TRUE(world.RunUntilTick(us));
  // US is rich, so Communism's modifier is 0.8: 0.8 × (0.5 × 300 + 0.2 × 300 × 0.25 + 75) = 192.
  EXPECT_EQ(us.followersPerSecond, 192);
  // In steps: 150 from appeal, 15 from propaganda and the fixed 75 make 240, and 0.8 of that is
  // 192. The reaction stands at 0 and takes nothing away.
  EXPECT_EQ(us.nationData.followers, 1192);
  EXPECT_FALSE(us.IsCompleted);
}

TEST(GrowthRoutineTest, TickPastThePopulationAppliesOnlyTheDifference) {
  LevelFixture world({.ideology = IdeologyType::Ecologism, .nations = TwoNations(), .pools = false});
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  us.Infect();
  us.nationData.followers = 990;
  ASSERT_TRUE(world.RunUntilTick(us));
  EXPECT_EQ(us.nationData.followers, 1000);
  // followersPerSecond reports what was applied, not what was worked out: from 990 just 10 fit
  // below the population of 1000, and reaching it completes the nation.
  EXPECT_EQ(us.followersPerSecond, 10);
  EXPECT_TRUE(us.IsCompleted);
}

TEST(GrowthRoutineTest, ReactionPastItsLimitWithFewFollowersTakesFifty) {
  LevelFixture world({.nations = TwoNations(), .pools = false});
  world.RunNationsOnly();
  LevelManager& level = world.level();
  level.SetMaxReaction(20000);
  // The reaction is at 30000 against a limit of 20000, which turns growth into loss. With 500
  // followers in the level, the nation drops by a flat 50 to 450.
  level.SetReaction(30000);
  level.SetFollowers(500);
  Nation& us = world.nation(NationId::US);
  us.Infect();
  us.nationData.followers = 500;
  ASSERT_TRUE(world.RunUntilTick(us));
  EXPECT_EQ(us.followersPerSecond, -50);
  EXPECT_EQ(us.nationData.followers, 450);
}

TEST(GrowthRoutineTest, NegativeFollowersComeBackToZero) {
  LevelFixture world({.nations = TwoNations(), .pools = false});
  world.RunNationsOnly();
  world.level().SetMaxReaction(20000);
  world.level().SetReaction(30000);
  world.level().SetFollowers(0);
  Nation& us = world.nation(NationId::US);
  us.Infect();
  // A fresh record has no followers, so this leaves the nation at -20. The tick brings it back to
  // 0 and reports the correction as +20, even though the reaction is past its limit.
  us.DecreaseFollowers(20);
  ASSERT_TRUE(world.RunUntilTick(us));
  EXPECT_EQ(us.nationData.followers, 0);
  EXPECT_EQ(us.followersPerSecond, 20);
}

struct CompletionCase {
  std::string name;
  IdeologyType ideology;
  // Whether a nation with its whole population won still gets ticks while the reaction is within
  // its limit.
  bool keepsTicking;
};

class CompletionTest : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(CompletionTest, CompleteNationStopsOrKeepsTicking) {
  LevelFixture world({.ideology = GetParam().ideology, .nations = TwoNations(), .pools = false});
  world.RunNationsOnly();
  world.level().SetMaxReaction(20000);
  Nation& us = world.nation(NationId::US);
  us.Infect();
  // One follower short, so the first tick with any growth completes the nation.
  us.nationData.followers = 999;
  int completions = 0;
  us.onCompleted.Add([&completions](Nation*) { ++completions; });
  ASSERT_TRUE(world.RunUntilTick(us));
  ASSERT_TRUE(us.IsCompleted);
  // RunUntilTick returns false when no further tick arrives, which is the expected result for the
  // ideologies that stop.
  EXPECT_EQ(world.RunUntilTick(us), GetParam().keepsTicking);
  // A nation that keeps ticking raises onCompleted again on its next full tick, so handlers must
  // cope with repeats.
  EXPECT_EQ(completions, GetParam().keepsTicking ? 2 : 1);
}

// Otherwise an Imperialism level past its reaction limit keeps its complete nations for ever and
// can neither be won nor lost.
TEST(GrowthRoutineTest, ImperialismsCompleteNationTicksAgainOnceTheReactionPassesItsLimit) {
  LevelFixture world({.ideology = IdeologyType::Imperialism, .nations = TwoNations(), .pools = false});
  world.RunNationsOnly();
  world.level().SetMaxReaction(20000);
  Nation& us = world.nation(NationId::US);
  us.Infect();
  us.nationData.followers = 999;
  ASSERT_TRUE(world.RunUntilTick(us));
  ASSERT_TRUE(us.IsCompleted);
  // The nation has stopped here, so the tick seen below can come only from the change in the
  // reaction.
  EXPECT_FALSE(world.RunUntilTick(us));
  world.level().SetReaction(30000);
  EXPECT_TRUE(world.RunUntilTick(us));
  // The renewed tick takes followers away, so the nation is no longer full.
  EXPECT_LT(us.nationData.followers, 1000);
}

// Militarism and Pacifism are left out because their ticks work differently; they have their own
// tests below.
INSTANTIATE_TEST_SUITE_P(Ideologies, CompletionTest,
                         ::testing::Values(CompletionCase{"Communism", IdeologyType::Communism, true},
                                           CompletionCase{"Anarchy", IdeologyType::Anarchy, true},
                                           CompletionCase{"Libertarianism", IdeologyType::Libertarianism, true},
                                           CompletionCase{"Ecologism", IdeologyType::Ecologism, true},
                                           CompletionCase{"Imperialism", IdeologyType::Imperialism, false},
                                           CompletionCase{"Capitalism", IdeologyType::Capitalism, false}),
                         CaseName{});

TEST(GrowthRoutineTest, DuringTheTutorialOnlyUSGrows) {
  LevelFixture world({.tutorialDone = false, .nations = AuthoredNations(), .pools = false});
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  Nation& canada = world.nation(NationId::CA);
  us.Infect();
  canada.Infect();
  int canadaTicks = 0;
  // A tick raises followersChanged even for a change of 0, so this counts Canada's ticks and not
  // just its growth.
  canada.followersChanged.Add([&canadaTicks](int) { ++canadaTicks; });
  ASSERT_TRUE(world.RunUntilTick(us));
  // The second US tick gives Canada, infected at the same moment, a full interval in which it
  // could have ticked.
  ASSERT_TRUE(world.RunUntilTick(us));
  EXPECT_EQ(canadaTicks, 0);
  EXPECT_EQ(canada.nationData.followers, 0);
}

TEST(GrowthRoutineTest, EventsOfACompletingTick) {
  LevelFixture world({.ideology = IdeologyType::Capitalism, .nations = TwoNations(), .pools = false});
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  us.Infect();
  us.nationData.followers = 990;
  EventLog events(us);
  ASSERT_TRUE(world.RunUntilTick(us));
  // The new amount is announced before the completion, so an onCompleted handler finds the
  // followers already counted. Without a war there is no deadsChanged.
  EXPECT_THAT(events.lines, ElementsAre("followersChanged 10", "onCompleted"));
}

TEST(MilitarismRoutineTest, AppealHoldsAndReactionWearsDown) {
  LevelFixture world({.ideology = IdeologyType::Militarism, .nations = AuthoredNations(), .pools = false});
  world.RunNationsOnly();
  LevelManager& level = world.level();
  level.SetMaxReaction(14000);
  level.SetReaction(7000);
  level.SetAppealReactionCompleted(true);
  level.SetAppeal(0.5f);
  Nation& us = world.nation(NationId::US);
  // The gap of 100000 leaves room for the whole gain, so the population limit neither trims the
  // result nor completes the nation.
  const int start = us.NationItem().population - 100000;
  us.nationData.followers = start;
  EventLog events(us);
  ASSERT_TRUE(world.RunUntilTick(us));
  // Appeal and reaction cancel at 0.5 each; the full neighbours CA, ME, CB and RU pull
  // 357,011,951 × 0.00001.
  EXPECT_EQ(us.followersPerSecond, 3570);
  // The neighbours' pull comes to 3570.12; the fraction is dropped, as followers are whole
  // numbers.
  EXPECT_EQ(us.nationData.followers, start + 3570);
  EXPECT_FALSE(us.IsCompleted);
  EXPECT_THAT(events.lines, ElementsAre("followersChanged 3570"));
}

TEST(MilitarismRoutineTest, ResistantNationLosesFaster) {
  LevelFixture world({.ideology = IdeologyType::Militarism, .nations = TwoNations(), .pools = false});
  world.RunNationsOnly();
  world.level().SetMaxReaction(10000);
  world.level().SetReaction(10000);
  world.level().SetAppeal(0.01f);
  Nation& us = world.nation(NationId::US);
  // Resistance raises the weight of the reaction from 1 to 1.3, which costs the nation 6.5
  // followers where it would otherwise lose 5.
  us.nationData.resistanced = true;
  // Appeal 0.01: 1000 + 0.01 × 5 − 1.3 × 5 = 993.55.
  ASSERT_TRUE(world.RunUntilTick(us));
  EXPECT_EQ(us.nationData.followers, 993);
  // The change is taken from the rounded-down result: 993 - 1000 = -7, not the -6.45 of the
  // formula.
  EXPECT_EQ(us.followersPerSecond, -7);
}

// The level's values of the war-mode example: 10^5 × 0.5 × (7 − votes) × ...
void SetWarConditions(LevelManager& level) {
  // These values fix the killing for a nation. With 2 votes, 10^5 × 0.5 × 5 gives 250000, and the
  // remaining factors come to 0.6, which makes the 150000 expected for Mexico below.
  level.SetReactionModifier(5);
  level.SetExterminatedModifier(0);
  level.SetProbabilityDiscontent(1);
  level.SetDifficultModificator(0.5f);
  level.SetResistanceProbability(0.4f);
}

TEST(WarRoutineTest, TickKillsInhabitantsOfAnUnreachedNation) {
  LevelFixture world({.ideology = IdeologyType::Pacifism, .nations = AuthoredNations(), .pools = false});
  world.RunNationsOnly();
  SetWarConditions(world.level());
  Nation& mexico = world.nation(NationId::ME);  // 2 votes
  EventLog events(mexico);
  ASSERT_TRUE(world.RunUntilTick(mexico));
  EXPECT_EQ(mexico.unfollowersDeadPerSecond, 150000);
  // Mexico was never infected, so it has no followers to lose and the deaths are counted under
  // unfollowersDead.
  EXPECT_EQ(mexico.nationData.unfollowersDead, 150000);
  EXPECT_EQ(mexico.AlivePopulation(), mexico.NationItem().population - 150000);
  EXPECT_THAT(events.lines, ElementsAre("followersChanged 0", "deadsChanged 150000"));
}

TEST(WarRoutineTest, TheLastTickKillsNoMoreThanLiveAndTheNationIsExterminated) {
  std::vector<NationItem> nations = TwoNations();
  // Less than the war could kill in a single tick under these conditions, so the limit of those
  // still alive takes effect.
  nations[0].population = 100000;
  LevelFixture world({.ideology = IdeologyType::Pacifism, .nations = nations, .pools = false});
  world.RunNationsOnly();
  SetWarConditions(world.level());
  Nation& us = world.nation(NationId::US);
  us.nationData.followersDead = 1000;
  EventLog events(us);
  ASSERT_TRUE(world.RunUntil([&us] { return us.IsExterminated; }));
  // With 1000 already dead, the first tick can kill 99000. The second followersChanged opens a
  // further tick that finds nobody left, and it raises onExterminated in place of deadsChanged.
  EXPECT_THAT(events.lines, ElementsAre("followersChanged 0", "deadsChanged 99000", "followersChanged 0",
                                        "onExterminated"));
  // The total joins both kinds of dead: 1000 followers and 99000 others.
  EXPECT_EQ(us.DeadsCount(), 100000);
  EXPECT_EQ(us.nationData.unfollowersDead, 99000);
  EXPECT_EQ(us.AlivePopulation(), 0);
  // Without explosion markers the exterminated colour is drawn at once.
  EXPECT_EQ(us.rend.color, kTestExterminatedColor);
  // The deaths reach the stored record through the tick itself; the test saves nothing.
  EXPECT_EQ(world.StoredData(NationId::US).unfollowersDead, 99000);
}

TEST(WarRoutineTest, EventsOfACompletingTick) {
  LevelFixture world({.ideology = IdeologyType::Pacifism, .nations = TwoNations(), .pools = false});
  world.RunNationsOnly();
  LevelManager& level = world.level();
  SetWarConditions(level);
  level.SetReactionModifier(0);  // a killing too small to take anyone
  Nation& us = world.nation(NationId::US);
  us.Infect();
  us.nationData.followers = 990;
  EventLog events(us);
  ASSERT_TRUE(world.RunUntilTick(us));
  // A war tick first applies growth, then the killing, then checks completion. deadsChanged is
  // raised even when nobody dies.
  EXPECT_THAT(events.lines, ElementsAre("followersChanged 10", "deadsChanged 0", "onCompleted"));
  EXPECT_TRUE(us.IsCompleted);
  EXPECT_EQ(us.rend.color, kTestEndColor);
}

TEST(WarRoutineTest, InfectDoesNotAddAGrowthRoutine) {
  LevelFixture world({.ideology = IdeologyType::Pacifism, .nations = AuthoredNations(), .pools = false});
  world.RunNationsOnly();
  world.level().SetReactionModifier(0);
  Nation& us = world.nation(NationId::US);
  us.Infect();
  int ticks = 0;
  us.followersChanged.Add([&ticks](int) { ++ticks; });
  // Ticks come every 60 frames, so 185 frames hold three of them with five frames to spare. A
  // second routine started by Infect would push the count beyond 3.
  world.Frames(60 * 3 + 5);
  EXPECT_EQ(ticks, 3);
}

TEST(InfectionRoutineTest, ReachingOneAsksForACloudOnce) {
  LevelFixture world({.nations = AuthoredNations(), .pools = false});
  world.RunNationsOnly();
  LevelManager& level = world.level();
  level.SetPropagandaReactionCompleted(true);
  level.SetPropaganda(0.5f);
  Nation& us = world.nation(NationId::US);
  Nation& canada = world.nation(NationId::CA);
  us.Infect();
  us.nationData.followers = 2'000'000;
  // Without a random offset, Canada's probability has to come from its infected neighbour, the US
  // with 2 million followers.
  canada.nationData.randomProbabilityValue = 0;
  // US's other neighbours stay short of the threshold.
  for (NationId other : {NationId::ME, NationId::CB, NationId::RU}) world.nation(other).nationData.randomProbabilityValue = -0.5f;
  std::vector<Nation*> requests;
  // Listens to every nation, so a request from the wrong one would appear in the list as well.
  for (Nation* nation : world.nations()) nation->infectedCloudRequested.Add([&requests](Nation* n) { requests.push_back(n); });
  ASSERT_TRUE(world.RunUntil([&requests] { return !requests.empty(); }));
  EXPECT_THAT(requests, ElementsAre(&canada));
  EXPECT_GE(canada.infectedProbability, 1.0f);
  // Three more seconds with the probability at 1 or above: the request must not be repeated.
  world.Frames(180);
  EXPECT_EQ(requests.size(), 1u);
}

TEST(InfectionRoutineTest, OffsetAloneNeverReachesANation) {
  LevelFixture world({.nations = AuthoredNations(), .pools = false});
  world.RunNationsOnly();
  Nation& us = world.nation(NationId::US);
  Nation& canada = world.nation(NationId::CA);
  us.Infect();
  us.nationData.followers = 50'000'000;
  canada.nationData.randomProbabilityValue = 0.2f;
  // Cancels the level's propaganda for Canada, so even a neighbour with 50 million followers adds
  // nothing.
  canada.nationData.addPropaganda = -world.level().Propaganda();
  bool requested = false;
  canada.infectedCloudRequested.Add([&requested](Nation*) { requested = true; });
  world.Frames(60 * 5);
  // The probability stays at exactly the offset instead of gathering it again on each check;
  // otherwise five seconds at 0.2 could have reached 1.
  EXPECT_FLOAT_EQ(canada.infectedProbability, 0.2f);
  EXPECT_FALSE(requested);
}

TEST(InfectionRoutineTest, ReachedNationStopsWatching) {
  LevelFixture world({.nations = TwoNations(), .pools = false});
  world.RunNationsOnly();
  Nation& canada = world.nation(NationId::CA);
  // A nonzero offset makes the check meaningful: had Canada still been watched, its probability
  // would have left 0.
  canada.nationData.randomProbabilityValue = 0.1f;
  canada.Infect();
  world.Frames(60 * 3);
  EXPECT_FLOAT_EQ(canada.infectedProbability, 0.0f);
}

}  // namespace
}  // namespace manifesto
