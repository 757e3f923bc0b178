// The world's followers and dead as the nations report them, the defeats they cause, the spread
// by infection clouds, and the selectors and counters over the nations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "game/stored_keys.h"
#include "level/level_modifier_tables.h"
#include "nations/map_sprite.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/support/case_name.h"
#include "platform/tween_manager.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Puts known numbers into a few small nations and checks what the level makes of them. Start
// builds the level, runs one frame, stops the nations' routines and records the end of the game in
// `ends`. The tests then write followers, rates or flags straight into the nations and call
// AddFollowers, AddExterminated or CheckAliveInfectedNations to make the level take them in.
// Infection clouds are followed through their flight, and the selectors and counters are checked
// against nations with known marks. The modifier tables are tested without a level.
void StoreRunning(Preferences& preferences) { Write(preferences, keys::ResumeGame, 1); }

// Combines the stored resume flag with the test's own nations. The list is taken by value and
// moved on, so a temporary list is not copied.
LevelFixtureSetup Running(IdeologyType ideology, std::vector<NationItem> nations) {
  return {.ideology = ideology, .stored = StoreRunning, .nations = std::move(nations)};
}

// The list's size before each push becomes the id, so a nation's id equals its index: three
// populations give the ids 0, 1 and 2.
std::vector<NationItem> Nations(std::initializer_list<int> populations) {
  std::vector<NationItem> nations;
  for (int population : populations) nations.push_back(TestNation(static_cast<NationId>(nations.size()), population));
  return nations;
}

// The test sets the nations' numbers: their routines are stopped after the start step.
class SpreadTest : public ::testing::Test {
 protected:
  // Has to be called before level() or at(), which go through the optional without checking it.
  LevelFixture& Start(LevelFixtureSetup setup) {
    world_.emplace(std::move(setup));
    world_->Frames(1);
    for (Nation* nation : level().nations) nation->StopAllRoutines();
    // Added after the first frame, so `ends` holds only what happens once the test has control.
    level().endGameCallback.Add([this](bool victory, std::int64_t) { ends.push_back(victory); });
    return *world_;
  }
  LevelManager& level() { return world_->level(); }
  Nation& at(std::size_t index) { return *level().nations[index]; }

  // Empty until Start, because each test chooses its own ideology, settings and nations.
  std::optional<LevelFixture> world_;
  // One entry for each reported end, false for a defeat. An empty list means that the game has not
  // ended.
  std::vector<bool> ends;
};

TEST_F(SpreadTest, RecountSumsTheNations) {
  Start(Running(IdeologyType::Capitalism, Nations({1000, 1000, 1000})));
  at(0).nationData.followers = 300;
  at(0).followersPerSecond = 12;
  at(1).nationData.followers = 700;
  at(1).followersPerSecond = -2;
  int raised = 0;
  level().followersChanged.Add([&raised] { ++raised; });
  // Adding zero followers is a way to ask for a recount: 300 + 700 = 1000 followers and 12 - 2 =
  // 10 a second, announced once for the whole sum and not once for each nation.
  level().AddFollowers(0);
  EXPECT_EQ(level().Followers(), 1000);
  EXPECT_EQ(level().FollowersPerSecond(), 10);
  EXPECT_EQ(raised, 1);
}

// Seen in a collapse: two nations falling by 2.1 billion and 53 million a second.
TEST_F(SpreadTest, RecountStopsTheWorldsRateAtItsLimitInACollapse) {
  Start(Running(IdeologyType::Capitalism, Nations({1000, 1000})));
  // Together these make -2,164,940,381, below the int minimum of -2,147,483,648. A plain int sum
  // would overflow, so the level has to stop at the limit instead.
  at(0).followersPerSecond = -2112107246;
  at(1).followersPerSecond = -52833135;
  level().AddFollowers(0);
  EXPECT_EQ(level().FollowersPerSecond(), std::numeric_limits<int>::min());
  // One past the maximum checks the upper limit in the same way.
  at(0).followersPerSecond = std::numeric_limits<int>::max();
  at(1).followersPerSecond = 1;
  level().AddFollowers(0);
  EXPECT_EQ(level().FollowersPerSecond(), std::numeric_limits<int>::max());
}

TEST_F(SpreadTest, RecountNeverPassesTheLivingPopulation) {
  Start(Running(IdeologyType::Capitalism, Nations({1000, 1000})));
  at(0).nationData.followers = 1000;
  at(1).nationData.followers = 1000;
  // The nations report 2000 followers together, but 1500 people are set as living, so the recount
  // stops at 1500.
  level().SetTotalAlivePopulation(1500);
  level().AddFollowers(0);
  EXPECT_EQ(level().Followers(), 1500);
}

struct ReputationCase {
  std::string name;
  int followers;
  float bonus;
  // Zero or negative: the cost of the followers alone, before the bonus is added.
  float calculated;
  float reputation;
};

class ReputationTest : public SpreadTest, public ::testing::WithParamInterface<ReputationCase> {};

// The world holds 1,000,000 people, so a step of two percent is 20,000 followers. 69,000 followers
// fill three steps and cost 3 points; the 9,000 left over cost nothing.
TEST_P(ReputationTest, CostsAPointForEachFullTwoPercent) {
  const ReputationCase& tested = GetParam();
  Start(Running(IdeologyType::Capitalism, Nations({500000, 500000})));
  level().SetReputationBonus(tested.bonus);
  at(0).nationData.followers = tested.followers;
  level().AddFollowers(0);
  EXPECT_EQ(level().reputationCalculated(), tested.calculated);
  EXPECT_EQ(level().Reputation(), tested.reputation);
  const Preferences& preferences = world_->engine().preferences();
  // The cost and the bonus are stored apart. Their sum, which is what Reputation shows, can be
  // formed again from the two.
  EXPECT_EQ(ReadFloat(preferences, keys::ReputationCalculated), tested.calculated);
  EXPECT_EQ(ReadFloat(preferences, keys::ReputationBonus), tested.bonus);
}

// In the last row 90,000 followers fill four steps, and 3 - 4 = -1 is raised to 0. The calculated
// part keeps its -4, so only the sum has a floor.
INSTANTIATE_TEST_SUITE_P(Shares, ReputationTest,
                         ::testing::Values(ReputationCase{"BelowTwoPercent", 19000, 0, 0, 0},
                                           ReputationCase{"ThreeSteps", 69000, 0, -3, 0},
                                           ReputationCase{"BonusCoversIt", 69000, 5, -3, 2},
                                           ReputationCase{"NeverNegative", 90000, 3, -4, 0}),
                         CaseName{});

TEST_F(SpreadTest, ClassicLevelLosesTwoRealSecondsAfterItsLastFollowerEvenPaused) {
  LevelFixture& world = Start(Running(IdeologyType::Communism, Nations({1000, 1000})));
  // An infected nation without followers: the recount finds nobody left and starts the wait for
  // the defeat.
  at(0).nationData.infected = true;
  level().AddFollowers(0);
  level().SetGameSpeed(GameSpeedState::Paused);
  // Two seconds are 120 frames. At 119 the game still runs, at 121 it has ended once. The level is
  // paused throughout, so this wait must not run on game time.
  world.Frames(119);
  EXPECT_THAT(ends, IsEmpty());
  world.Frames(2);
  EXPECT_THAT(ends, ElementsAre(false));
  EXPECT_EQ(world.scores.sent.size(), 1u);
  // A defeat wipes the level.
  EXPECT_FALSE(Has(world.engine().preferences(), keys::ResumeGame));
}

// The same lack of followers that loses a Communism level after two seconds is held here for three
// seconds without an end.
TEST_F(SpreadTest, CapitalismDoesNotLoseByItsFollowers) {
  LevelFixture& world = Start(Running(IdeologyType::Capitalism, Nations({1000, 1000})));
  level().AddFollowers(0);
  world.Frames(3 * 60);
  EXPECT_THAT(ends, IsEmpty());
}

TEST_F(SpreadTest, StalledGrowthSendsACloudToAnUnreachedNation) {
  LevelFixture& world = Start(Running(IdeologyType::Communism, Nations({1000, 1000})));
  at(0).nationData.infected = true;
  // The only infected nation is full and grows by 0 a second, so the spread can go on only through
  // a nation not yet reached.
  at(0).nationData.followers = 1000;
  at(0).followersPerSecond = 0;
  level().SetFirstNationIsCompleted(true);
  level().AddFollowers(0);
  // The recount itself infects nobody. The other nation is reached a little later, within two
  // seconds.
  EXPECT_FALSE(at(1).nationData.infected);
  ASSERT_TRUE(world.RunUntil([this] { return at(1).nationData.infected; }, 2 * 60));
}

struct WarCase {
  std::string name;
  int dead;
  bool lost;
  // Checked only when the level is not lost, so the 0 in the losing row is never compared.
  std::int64_t alive;
};

class PacifismDeathsTest : public SpreadTest, public ::testing::WithParamInterface<WarCase> {};

// The limit equals the world's 5,000,000 people. From 4,999,990, ten more dead reach it and lose
// the level, while nine give 4,999,999 and leave one person alive.
TEST_P(PacifismDeathsTest, TheDeadAreTheReaction) {
  const WarCase& tested = GetParam();
  LevelFixture& world = Start(Running(IdeologyType::Pacifism, Nations({2500000, 2500000})));
  ASSERT_EQ(level().MaxReaction(), 5000000);
  level().SetReaction(4999990);
  int reactionSteps = 0;
  level().reactionChanged.Add([&reactionSteps] { ++reactionSteps; });
  level().AddExterminated(tested.dead);
  EXPECT_EQ(ReadFloat(world.engine().preferences(), keys::Reaction), tested.lost ? 5000000 : 4999990 + tested.dead);
  // The defeat is reported after a wait of two seconds, and one more frame carries the test past
  // it.
  world.Frames(2 * 60 + 1);
  EXPECT_EQ(ends, tested.lost ? std::vector<bool>{false} : std::vector<bool>{});
  if (!tested.lost) {
    EXPECT_EQ(level().TotalAlivePopulation(), tested.alive);
    EXPECT_EQ(reactionSteps, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Deaths, PacifismDeathsTest,
                         ::testing::Values(WarCase{"TheLastTenEndIt", 10, true, 0},
                                           WarCase{"NineLeaveOneAlive", 9, false, 1}),
                         CaseName{});

TEST_F(SpreadTest, PacifismCountsEveryDeadOfAWorldOfBillions) {
  LevelFixture& world =
      Start(Running(IdeologyType::Pacifism, Nations({2000000000, 2000000000, 2000000000, 2000000000})));
  ASSERT_EQ(level().MaxReaction(), 8e9f);
  // A float holds 8e9 to 1024 people: the reaction reads 7,999,998,976.
  level().SetReaction(level().MaxReaction() - 1000);
  // Floats of this size lie 512 apart, so a sum kept as a float would move by 512 for these 333
  // dead. The 691 left alive show that the people are counted exactly.
  level().AddExterminated(333);
  EXPECT_EQ(level().TotalAlivePopulation(), 1024 - 333);
  // With the first report this makes 4 * 333 = 1332 dead, more than the 1024 who were left, so the
  // level is lost.
  for (int report = 0; report < 3; ++report) level().AddExterminated(333);
  world.Frames(2 * 60 + 1);
  EXPECT_EQ(ends, std::vector<bool>{false});
}

TEST_F(SpreadTest, WarFactorsFollowTheCompleteAndExterminatedNations) {
  std::vector<NationItem> nations;
  for (int i = 0; i < 12; ++i) nations.push_back(TestNation(static_cast<NationId>(i), 1000000));
  FreedomModeData settings;
  settings.WarMode = true;
  settings.MaxReaction = 1000;
  // No ideology is named, since WarMode in the freedom settings makes this a war.
  LevelFixture& world = Start({.freedom = settings, .stored = StoreRunning, .nations = nations});
  // Seven completed and five exterminated nations both stand at the start of a table step, which
  // gives the factors 4.0 and 0.5 below.
  for (std::size_t i = 0; i < 7; ++i) at(i).IsCompleted = true;
  for (std::size_t i = 7; i < 12; ++i) {
    at(i).IsExterminated = true;
    at(i).nationData.unfollowersDead = 1000000;
  }
  // The nation's own dead are set to match the 250 reported in the next call, because the living
  // are counted from the nations here: 7,000,000 - 250 = 6,999,750.
  at(0).nationData.followersDead = 250;
  level().AddExterminated(250);
  EXPECT_EQ(level().ReactionModifier(), 4.0f);
  EXPECT_EQ(level().ExterminatedModifier(), 0.5f);
  EXPECT_EQ(ReadFloat(world.engine().preferences(), keys::ExterminatedModifier), 0.5f);
  // Freedom mode's war counts the living nations' people.
  EXPECT_EQ(level().TotalAlivePopulation(), 7 * 1000000 - 250);
}

// Serves both tables below: a number of nations and the modifier expected for it.
struct CountCase {
  std::string name;
  int count;
  float value;
};

class CompletedModifierTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CompletedModifierTest, FallsAsNationsComplete) {
  EXPECT_EQ(ReactionModifierByCompleted(GetParam().count), GetParam().value);
}

// The modifier falls in steps and not evenly. Rows at both ends of a step pin its edges: 7 and 9
// give 4.0, 10 and 19 give 3.75, and 20 gives 3.0.
INSTANTIATE_TEST_SUITE_P(Table, CompletedModifierTest,
                         ::testing::Values(CountCase{"None", 0, 5.0f}, CountCase{"One", 1, 4.75f},
                                           CountCase{"Two", 2, 4.75f}, CountCase{"Three", 3, 4.5f},
                                           CountCase{"Six", 6, 4.2f}, CountCase{"Seven", 7, 4.0f},
                                           CountCase{"Nine", 9, 4.0f}, CountCase{"Ten", 10, 3.75f},
                                           CountCase{"Nineteen", 19, 3.75f}, CountCase{"Twenty", 20, 3.0f}),
                         CaseName{});

class ExterminatedModifierTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(ExterminatedModifierTest, RisesAsNationsDie) {
  EXPECT_EQ(ExterminatedModifierByCount(GetParam().count), GetParam().value);
}

// Four nations still give 0 and the fifth brings 0.5. The step at 20 holds through 29, and 30 then
// adds a whole point.
INSTANTIATE_TEST_SUITE_P(Table, ExterminatedModifierTest,
                         ::testing::Values(CountCase{"None", 0, 0}, CountCase{"Four", 4, 0}, CountCase{"Five", 5, 0.5f},
                                           CountCase{"Ten", 10, 1.0f}, CountCase{"Fifteen", 15, 1.5f},
                                           CountCase{"Twenty", 20, 2.0f}, CountCase{"TwentyNine", 29, 2.0f},
                                           CountCase{"Thirty", 30, 3.0f}),
                         CaseName{});

// Two infected nations that are not completed can still grow, so the check sends nothing for two
// seconds. Once both are completed, the same check leads to the third nation being infected.
TEST_F(SpreadTest, WhenNoNationCanGrowANewOneIsReached) {
  LevelFixture& world = Start(Running(IdeologyType::Communism, Nations({1000, 1000, 1000})));
  at(0).nationData.infected = true;
  at(1).nationData.infected = true;
  level().CheckAliveInfectedNations();
  world.Frames(2 * 60);
  EXPECT_FALSE(at(2).nationData.infected);

  at(0).IsCompleted = true;
  at(1).IsCompleted = true;
  level().CheckAliveInfectedNations();
  ASSERT_TRUE(world.RunUntil([this] { return at(2).nationData.infected; }, 2 * 60));
}

TEST_F(SpreadTest, InfectionCloudBowsOffTheLineAndInfectsOnArrival) {
  LevelFixture& world = Start(Running(IdeologyType::Communism, Nations({1000, 1000})));
  // The fixture draws nothing; the cloud's flight is followed as if it were drawn.
  world.engine().tweens().SetDrawing(true);
  // TransitionInfectedCloud is given only the target. With a single infected nation the start is
  // certain, so the cloud must stand at the centre of nation 0.
  at(0).nationData.infected = true;
  PoolsManager& pools = *PoolsManager::Instance();
  level().TransitionInfectedCloud(&at(1));
  // The pools keep the object last taken in newObject. It is checked before the reference below is
  // bound to it.
  ASSERT_NE(pools.newObject, nullptr);
  const MapSprite& cloud = *pools.newObject;
  EXPECT_EQ(cloud.position, LevelFixture::CenterOf(0));

  // The cloud fades in: after 18 frames, 0.3 seconds, it is fully opaque.
  world.Frames(18);
  EXPECT_NEAR(cloud.tint.a, 1, 0.01f);
  // Half the flight: the curve's middle point, (S + T) / 2 - 40 n with n turned from T towards S.
  world.Frames(30);
  // The normal is written out as {0, 1}, which fits while the two centres lie level with each
  // other. If the fixture moves them, this value has to change too.
  const Vector2 middle = (LevelFixture::CenterOf(0) + LevelFixture::CenterOf(1)) / 2 - Vector2{0, 1} * 40.0f;
  EXPECT_NEAR(cloud.position.x, middle.x, 0.05f);
  EXPECT_NEAR(cloud.position.y, middle.y, 0.05f);
  EXPECT_FALSE(at(1).nationData.infected);

  // Flights run on game time.
  level().SetGameSpeed(GameSpeedState::Paused);
  world.Frames(120);
  EXPECT_FALSE(at(1).nationData.infected);
  level().SetGameSpeed(GameSpeedState::Played);
  // Half the flight took 18 + 30 = 48 frames, so the whole takes 96. The 120 paused frames do not
  // count: 78 are flown here, and the next 20 make 98, past the arrival.
  world.Frames(30);
  EXPECT_FALSE(cloud.IsInPool());
  world.Frames(20);
  EXPECT_TRUE(cloud.IsInPool());
  EXPECT_TRUE(at(1).nationData.infected);
}

TEST_F(SpreadTest, NoCloudWithoutAnInfectedNationToStartFrom) {
  LevelFixture& world = Start(Running(IdeologyType::Communism, Nations({1000, 1000})));
  level().TransitionInfectedCloud(&at(1));
  // Three seconds are longer than a whole flight, so a cloud sent after all would have arrived.
  world.Frames(3 * 60);
  EXPECT_FALSE(at(1).nationData.infected);
}

// Nobody is infected at the start, and the clouds that fill the pool in thirty seconds must leave
// it so.
TEST_F(SpreadTest, InformationCloudsChangeNothing) {
  LevelFixture& world = Start(Running(IdeologyType::Communism, Nations({1000, 1000, 1000, 1000})));
  PoolsManager& pools = *PoolsManager::Instance();
  world.Frames(30 * 60);
  EXPECT_GT(pools.infoCloudPool.Size(), 0u);
  EXPECT_EQ(level().InfectedNationCount(), 0);
}

// Selectors and counters.

// Marks of five nations and the nation each selector finds for each random start.
struct ScanCase {
  std::string name;
  std::function<Nation*(LevelManager&)> select;
  // The position is the random start and the value the index of the nation found.
  std::vector<int> foundFromStart;  // -1 for none
};

class SelectorTest : public SpreadTest, public ::testing::WithParamInterface<ScanCase> {};

// Nations 0 and 3 are infected, 2 is resistant, 4 is exterminated and 1 is the neighbour of 0.
// Each selector steps forward from its start, wraps past the end and takes the first nation that
// fits.
TEST_P(SelectorTest, ScansForwardFromARandomStart) {
  LevelFixture& world = Start(Running(IdeologyType::Communism, Nations({10, 10, 10, 10, 10})));
  at(0).nationData.infected = true;
  at(3).nationData.infected = true;
  at(4).IsExterminated = true;
  at(2).nationData.resistanced = true;
  at(0).neighbors = {&at(1)};
  std::set<int> starts;
  for (std::uint64_t seed = 0; seed < 40; ++seed) {
    // A second generator with the same seed foretells the start. This works only while a
    // selector's first draw is the same Range over the five nations; an added draw before it would
    // break the match.
    Random probe(seed);
    const int start = probe.Range(0, 5);
    starts.insert(start);
    // Seeded right before the selector runs, so that no other draw comes between.
    world.engine().random().Seed(seed);
    const int expected = GetParam().foundFromStart[static_cast<std::size_t>(start)];
    Nation* found = GetParam().select(level());
    EXPECT_EQ(found, expected < 0 ? nullptr : &at(static_cast<std::size_t>(expected))) << "start " << start;
  }
  // Makes sure that the forty seeds reach all five starts, so that no column of the table goes
  // untested.
  EXPECT_EQ(starts.size(), 5u);
}

// For example, the infected scan from start 1 passes 1 and 2 and finds 3, and from start 4 it
// wraps round to 0. Extermination keeps nation 4 out of the not-infected scan, but the last three
// selectors still return it from start 4.
INSTANTIATE_TEST_SUITE_P(
    Scans, SelectorTest,
    ::testing::Values(
        ScanCase{"Infected", [](LevelManager& level) { return level.GetRandomInfectedNation(); }, {0, 3, 3, 3, 0}},
        ScanCase{"NotInfectedNorExterminated",
                 [](LevelManager& level) { return level.GetRandomNotInfectedNation(); },
                 {1, 1, 2, 1, 1}},
        ScanCase{
            "Resistanced", [](LevelManager& level) { return level.GetRandomResistancedNation(); }, {2, 2, 2, 2, 2}},
        ScanCase{
            "Unresistanced", [](LevelManager& level) { return level.GetRandomUnresistancedNation(); }, {0, 1, 3, 3, 4}},
        ScanCase{"AwayFromANationAndItsNeighbours",
                 [](LevelManager& level) { return level.GetRandomNation(level.nations[0]); },
                 {2, 2, 2, 3, 4}},
        ScanCase{"AnyNation", [](LevelManager& level) { return level.GetRandomNation(); }, {0, 1, 2, 3, 4}}),
    CaseName{});

TEST_F(SpreadTest, SelectorsFindNoneWhenNoNationQualifies) {
  Start(Running(IdeologyType::Communism, Nations({10, 10})));
  // One nation is the one to stay away from and the other its neighbour, so the scan runs out and
  // gives null.
  at(0).neighbors = {&at(1)};
  EXPECT_EQ(level().GetRandomNation(&at(0)), nullptr);
  EXPECT_EQ(level().GetRandomInfectedNation(), nullptr);
  EXPECT_EQ(level().GetRandomResistancedNation(), nullptr);
  EXPECT_EQ(level().GetNationById(NationId::CH), nullptr);
}

// Each nation carries marks for several counters, so a counter that reads the wrong mark shows up.
// The living are 100 + (200 - 50) = 250; the exterminated nation adds none of its 300, though it
// still counts as resistant.
TEST_F(SpreadTest, CountersCountTheNations) {
  Start(Running(IdeologyType::Communism,
                {TestNation(NationId::US, 100), TestNation(NationId::CA, 200), TestNation(NationId::CH, 300)}));
  at(0).IsCompleted = true;
  at(0).nationData.infected = true;
  at(1).nationData.infected = true;
  at(1).nationData.followersDead = 50;
  at(2).IsExterminated = true;
  at(2).nationData.resistanced = true;
  EXPECT_EQ(level().CompletedNationsCount(), 1);
  EXPECT_EQ(level().ExterminatedNationsCount(), 1);
  EXPECT_EQ(level().InfectedNationCount(), 2);
  EXPECT_EQ(level().ResistancedNationsCount(), 1);
  EXPECT_EQ(level().AliveNationsCount(), 2);
  EXPECT_EQ(level().AlivePopulationCount(), 100 + 150);
  EXPECT_TRUE(level().CheckNationCompleted(NationId::US));
  EXPECT_FALSE(level().CheckNationCompleted(NationId::CH));
  // A nation that is not on the map counts as not completed.
  EXPECT_FALSE(level().CheckNationCompleted(NationId::JP));
  EXPECT_EQ(level().GetNationById(NationId::CH), &at(2));
}

}  // namespace
}  // namespace manifesto
