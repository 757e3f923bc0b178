// The level's side of resistance and explosions: the chance of a new resistance, the paid removal
// through a tap on the marker, and the explosions of war mode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/stored_keys.h"
#include "platform/preferences.h"
#include "platform/silent_audio.h"
#include "platform/support/case_name.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks resistance from the bare roll up to a played level, then the explosions of war mode. The
// roll is a table of cases without a level. The level tests make a nation resistant with
// MakeResistant, set the money, then either call DestroyResistance or tap the nation's transform,
// and read the outcome from the level, its events, the stored preferences and the last sound
// played. Explosions are judged by the size of their sprite pool. Waits are counted in frames,
// sixty to a second.
constexpr SoundId kShowSound = 71;
constexpr SoundId kClickSound = 72;
constexpr SoundId kDestroySound = 73;

// A stored 1 makes the fixture's level count as resumed, so it runs without a fresh start.
void StoreRunning(Preferences& preferences) { Write(preferences, keys::ResumeGame, 1); }

struct RollCase {
  std::string name;
  float probability;
  int resistant;
  int roll;
  bool rises;
};

class ResistanceRollTest : public ::testing::TestWithParam<RollCase> {};

// The roll succeeds when it is below the probability in hundredths plus five for each resistant
// nation. With 0.15 and two resistant nations the limit is 15 + 10 = 25, so 24 rises and 25 does
// not.
TEST_P(ResistanceRollTest, EachResistantNationMakesTheNextLikelier) {
  const RollCase& tested = GetParam();
  EXPECT_EQ(LevelManager::ResistanceRises(tested.probability, tested.resistant, tested.roll), tested.rises);
}

// The first six rows stand in pairs on both sides of a limit: 15, 25 and 30. In the last, 99 + 5 =
// 104 lies above the roll of 99.
INSTANTIATE_TEST_SUITE_P(Rolls, ResistanceRollTest,
                         ::testing::Values(RollCase{"StartUnder", 0.15f, 0, 14, true},
                                           RollCase{"StartAt", 0.15f, 0, 15, false},
                                           RollCase{"TwoResistantUnder", 0.15f, 2, 24, true},
                                           RollCase{"TwoResistantAt", 0.15f, 2, 25, false},
                                           RollCase{"ThreeResistantUnder", 0.15f, 3, 29, true},
                                           RollCase{"ThreeResistantAt", 0.15f, 3, 30, false},
                                           RollCase{"Certain", 0.99f, 1, 99, true}),
                         CaseName{});

// A running Militarism level whose nations keep their followers.
class ResistanceTest : public ::testing::Test {
 protected:
  ResistanceTest() : world({.ideology = IdeologyType::Militarism, .stored = StoreRunning}) {
    LevelManager& level = world.level();
    // Three different ids let LastOneShot tell which of the sounds came last.
    level.showResistanceIconSound = kShowSound;
    level.nationCompletedClickSound = kClickSound;
    level.destroyResistanceSound = kDestroySound;
    // The start step runs before the nations' routines are stopped, so that whatever they start in
    // it is stopped too.
    world.Frames(1);
    for (Nation* nation : level.nations) nation->StopAllRoutines();
    // Some reaction left, so that the held world is not won.
    level.SetReaction(100);
  }
  // The cast is unchecked: it holds only while the fixture gives its engine a SilentAudio.
  SilentAudio& audio() { return static_cast<SilentAudio&>(world.engine().audio()); }
  LevelManager& level() { return world.level(); }
  // Runs the first resistance at once and waits for its marker to stand.
  Nation& MakeResistant(NationId id) {
    Nation& nation = world.nation(id);
    nation.StartRoutine(nation.ResistanceYield(0));
    world.Frames(60);
    return nation;
  }

  LevelFixture world;
};

// Probability 1 puts the limit at 100 or more, so a roll up to 99 succeeds and chance drops out.
// Checks fall every ten seconds, and the five extra frames keep each reading just past one.
TEST_F(ResistanceTest, ResumedMilitarismLevelRaisesResistanceEveryTenSecondsByChance) {
  level().SetResistanceProbability(1);
  world.Frames(10 * 60 + 5);
  EXPECT_EQ(level().ResistancedNationsCount(), 1);
  EXPECT_TRUE(level().firstResistanceNation());
  EXPECT_EQ(ReadInt(world.engine().preferences(), keys::FirstResistanceNation), 1);
  EXPECT_EQ(audio().LastOneShot(), kShowSound);
  world.Frames(20 * 60);
  EXPECT_EQ(level().ResistancedNationsCount(), 3);
  // Every nation resists: a successful roll finds none.
  world.Frames(10 * 60);
  EXPECT_EQ(level().ResistancedNationsCount(), 3);
}

// The price starts at 40: 100 - 40 leaves 60 money, and the next removal costs ten more, 50.
TEST_F(ResistanceTest, RemovalCostsThePriceAndRaisesIt) {
  Nation& nation = MakeResistant(NationId::CA);
  level().SetMoney(100);
  int moneyChanges = 0;
  int priceChanges = 0;
  level().moneyChanged.Add([&moneyChanges] { ++moneyChanges; });
  level().resistancePerkPriceChanged.Add([&priceChanges] { ++priceChanges; });
  std::vector<Nation*> completed;
  // Index 1 has to be the nation made resistant above, since the last check expects that very
  // nation to report itself completed.
  level().nations[1]->onCompleted.Add([&completed](Nation* done) { completed.push_back(done); });

  // The direct call needs no armed perk. Money, price, stored values, events and sound are
  // expected to have changed before another frame runs; only the end of the resistance takes time.
  level().DestroyResistance(&nation);
  EXPECT_EQ(level().Money(), 60);
  EXPECT_EQ(level().ResistancePrice(), 50);
  const Preferences& preferences = world.engine().preferences();
  EXPECT_EQ(ReadFloat(preferences, keys::ResistancePrice), 50);
  EXPECT_EQ(ReadFloat(preferences, keys::Money), 60);
  EXPECT_EQ(moneyChanges, 1);
  EXPECT_EQ(priceChanges, 1);
  EXPECT_EQ(audio().LastOneShot(), kDestroySound);
  // The resistance ends once its marker has gone.
  ASSERT_TRUE(world.RunUntil([&nation] { return !nation.nationData.resistanced; }, 10 * 60));
  EXPECT_THAT(completed, ElementsAre(&nation));
}

TEST_F(ResistanceTest, ArmedTapOnTheMarkerRemovesTheResistance) {
  Nation& nation = MakeResistant(NationId::ME);
  level().SetMoney(100);
  // Arming takes two steps here: the flag is set, then the listeners are told.
  level().SetResistancePerkIsActive(true);
  level().OnResistancePerkEnabled.Raise(true);
  world.Tap(nation.GetTransform());
  EXPECT_EQ(level().Money(), 60);
  EXPECT_EQ(level().ResistancePrice(), 50);
  // A removal by tap ends on the click sound, while the direct call ends on the destroy sound.
  EXPECT_EQ(audio().LastOneShot(), kClickSound);
  EXPECT_FALSE(level().resistancePerkIsActive());
}

TEST_F(ResistanceTest, TapOnTheMarkerWithoutMoneyDoesNothing) {
  Nation& nation = MakeResistant(NationId::ME);
  // One less than the price of 40. The tap buys nothing, yet it still disarms the perk.
  level().SetMoney(39);
  level().SetResistancePerkIsActive(true);
  level().OnResistancePerkEnabled.Raise(true);
  world.Tap(nation.GetTransform());
  EXPECT_EQ(level().Money(), 39);
  EXPECT_EQ(level().ResistancePrice(), 40);
  EXPECT_TRUE(nation.nationData.resistanced);
  EXPECT_FALSE(level().resistancePerkIsActive());
}

// With the perk unarmed the same tap goes to nation selection, and the money stays at 100 although
// it would pay for a removal.
TEST_F(ResistanceTest, UnarmedTapSelectsTheNationUnderTheMarker) {
  Nation& nation = MakeResistant(NationId::US);
  level().SetMoney(100);
  std::vector<Nation*> selected;
  level().AddOnNationSelected([&selected](Nation* tapped) { selected.push_back(tapped); });
  world.Tap(nation.GetTransform());
  EXPECT_THAT(selected, ElementsAre(&nation));
  EXPECT_EQ(level().Money(), 100);
}

TEST(ExplosionsTest, WarModeBurstsExplosionsOverRandomNations) {
  LevelFixture world({.ideology = IdeologyType::Pacifism, .stored = StoreRunning});
  world.Frames(1);
  for (Nation* nation : world.level().nations) nation->StopAllRoutines();
  PoolsManager& pools = *PoolsManager::Instance();
  // With the nations' routines stopped, forty seconds must still fill the pool, and no nation may
  // be exterminated meanwhile.
  world.Frames(40 * 60);
  EXPECT_GT(pools.explosionSpritePool.Size(), 0u);
  EXPECT_EQ(world.level().ExterminatedNationsCount(), 0);
}

TEST(ExplosionsTest, NoExplosionsOutsideWarMode) {
  LevelFixture world({.ideology = IdeologyType::Capitalism, .stored = StoreRunning});
  // The same forty seconds as in war mode, so the empty pool is not just a matter of too short a
  // wait.
  world.Frames(40 * 60);
  EXPECT_EQ(PoolsManager::Instance()->explosionSpritePool.Size(), 0u);
}

}  // namespace
}  // namespace manifesto
