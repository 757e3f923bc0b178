// Which perk slots can be bought: requirements, exclusions, statistics, the first nation, the
// follower threshold, the Militarism lock, stored states at start-up, and the per-frame update
// against the plain algorithm with nested searches.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/stored_keys.h"
#include "perks/perk_purchase_result.h"
#include "perks/perk_slot_links.h"
#include "perks/slot_accessibility.h"
#include "perks/support/perk_trees.h"
#include "platform/support/case_name.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using State = PerkSlot::State;
using Locked = PerkSlot::SlotLockedState;
constexpr auto kCommunism = IdeologyType::Communism;

// Stored values are read only by a resumed level; a new one wipes them.
std::function<void(Preferences&)> Resumed(std::string key, int value) {
  // Key and value are captured by copy because the fixture calls the function after this one has
  // returned.
  return [key, value](Preferences& preferences) {
    // Without this flag the level starts as a new one and the value set next is wiped before it is
    // read.
    preferences.SetInt("ResumeGame", 1);
    preferences.SetInt(key, value);
  };
}

// Shared ground for the rule tests: a test fills `tree` first, then calls Start, which builds the
// level from it. The accessors and Buy dereference `world`, so they may be used only after Start.
class SlotRulesTest : public ::testing::Test {
 protected:
  // Any perks or start mode in the passed setup are overwritten; the other fields, such as
  // ideology and stored values, are kept. The money is set after the first frame, to leave prices
  // out of what these tests decide.
  void Start(LevelFixtureSetup setup = {}) {
    setup.perks = &tree.content;
    setup.start = LevelFixtureSetup::Start::FirstFrame;
    world = std::make_unique<LevelFixture>(std::move(setup));
    level().SetMoney(10000);
  }
  LevelManager& level() { return world->level(); }
  PerkSlot& slot(int id) { return world->slot(id); }
  // A failed ASSERT leaves this helper but not the test that called it, so the test is marked as
  // failed and still runs on.
  void Buy(int id) { ASSERT_TRUE(level().PurchasePerk(slot(id)).ok) << "perk " << id; }

  // Members are destroyed in reverse order, so the level goes before the tree whose content it
  // points to.
  TestTree tree;
  std::unique_ptr<LevelFixture> world;
};

TEST_F(SlotRulesTest, RequiredPerksMustAllBeBought) {
  tree.Perk(5);
  tree.Perk(6);
  tree.Perk(7).requiredPerks = {5, 6};
  Start();
  EXPECT_EQ(slot(7).SlotState(), State::Inaccessible);
  EXPECT_EQ(slot(7).LockedState, Locked::RequiredPerk);
  // No update or frame is run between the purchase and the check, so buying itself must refresh
  // the other slots. With perk 5 alone, one of two requirements is met and perk 7 stays locked.
  Buy(5);
  EXPECT_EQ(slot(7).SlotState(), State::Inaccessible);
  Buy(6);
  EXPECT_EQ(slot(7).SlotState(), State::Accessible);
}

TEST_F(SlotRulesTest, ARequiredPerkOutsideTheTreeLocksForGood) {
  tree.Perk(5);
  // No slot carries id 6, so it can never count as bought: after perk 5 the count stays at one of
  // two, however many frames run.
  tree.Perk(7).requiredPerks = {5, 6};
  Start();
  Buy(5);
  world->Frames(3);
  EXPECT_EQ(slot(7).SlotState(), State::Inaccessible);
  EXPECT_EQ(slot(7).LockedState, Locked::RequiredPerk);
}

// The list is indexed by ideology. An entry of 0, the perk's own id or a list too short to reach
// the ideology all mean that nothing is required.
struct IdeologyRequirementCase {
  std::string name;
  std::vector<int> requiredPerkByIdeology;
  bool lockedBeforeFiveIsBought;
};

class IdeologyRequirementTest : public SlotRulesTest, public ::testing::WithParamInterface<IdeologyRequirementCase> {};

TEST_P(IdeologyRequirementTest, OnlyTheCurrentIdeologysEntryCounts) {
  tree.Perk(5);
  tree.Perk(7).requiredPerkByIdeology = GetParam().requiredPerkByIdeology;
  Start();
  // The level is Communism, so entry 0 decides. `{5}` locks perk 7 until 5 is bought, while in
  // `{0, 5}` the 5 belongs to Imperialism and perk 7 starts accessible.
  EXPECT_EQ(slot(7).SlotState() == State::Inaccessible, GetParam().lockedBeforeFiveIsBought);
  Buy(5);
  EXPECT_EQ(slot(7).SlotState(), State::Accessible);
}

// Communism is index 0, Imperialism 1.
INSTANTIATE_TEST_SUITE_P(Cases, IdeologyRequirementTest,
                         ::testing::Values(IdeologyRequirementCase{"OwnEntry", {5}, true},
                                           IdeologyRequirementCase{"OtherIdeologysEntry", {0, 5}, false},
                                           IdeologyRequirementCase{"ItsOwnIdMeansNone", {7, 5}, false},
                                           IdeologyRequirementCase{"EmptyMeansNone", {}, false}),
                         CaseName{});

TEST_F(SlotRulesTest, AnIdeologyRequirementOutsideTheTreeLocksForGood) {
  // 99 is neither 0 nor the perk's own id, so it is a real requirement, and no slot exists that
  // could meet it.
  tree.Perk(7).requiredPerkByIdeology = {99};
  Start();
  EXPECT_EQ(slot(7).SlotState(), State::Inaccessible);
  EXPECT_EQ(slot(7).LockedState, Locked::RequiredPerk);
}

TEST_F(SlotRulesTest, MutualExclusionLocksTheOtherSide) {
  tree.Perk(5).exclusionPerks = {6};
  tree.Perk(6).exclusionPerks = {5};
  Start();
  Buy(5);
  EXPECT_EQ(slot(6).SlotState(), State::Inaccessible);
  EXPECT_EQ(slot(6).LockedState, Locked::ExclusionPerk);
  // The per-frame update must reach the same verdict as the purchase did, since perk 6's own list
  // names the bought perk 5.
  world->Frames(2);
  EXPECT_EQ(slot(6).SlotState(), State::Inaccessible);
}

TEST_F(SlotRulesTest, BuyingTheExcludingPerkLocksABoughtOneButOnlyItsOwnListKeepsItLocked) {
  tree.Perk(5).exclusionPerks = {6};
  tree.Perk(6);
  Start();
  Buy(6);
  // Perk 5 is locked by its own list now; a stored purchase can still bring both together.
  slot(5).SetState(State::Purchased);
  // Locking does not write to the preferences, so the 2 from the purchase is still stored although
  // the slot is now inaccessible.
  EXPECT_EQ(world->preferences().GetInt("SlotData_6"), 2) << "the state changes, nothing is taken back";
  EXPECT_EQ(slot(6).SlotState(), State::Inaccessible);
  // Perk 6 does not list 5, so its own update finds nothing against it.
  level().UpdateSlotsState();
  // Being locked instead of purchased, perk 6 is examined again. It has no requirement and an
  // empty exclusion list, so it becomes accessible rather than purchased.
  EXPECT_EQ(slot(6).SlotState(), State::Accessible);
}

// `entry` plays two parts: it is the index into the perk's effects and it selects which of the
// level's statistics is set to `statistic`.
struct LowStatsCase {
  std::string name;
  IdeologyType ideology;
  std::size_t entry;  // 0 propaganda, 1 appeal, 2 community
  float statistic;
  float effect;
  bool accessible;
};

class LowStatsTest : public SlotRulesTest, public ::testing::WithParamInterface<LowStatsCase> {};

TEST_P(LowStatsTest, BuyingMayNotPushAStatisticBelowItsFloor) {
  const LowStatsCase& tested = GetParam();
  tree.Perk(5, tested.ideology).effect[tested.entry] = tested.effect;
  Start({.ideology = tested.ideology});
  // All three statistics start well above the floor, so the one overwritten below is the only one
  // that can lock the slot.
  level().SetPropaganda(0.5f);
  level().SetAppeal(0.5f);
  level().SetCommunity(0.5f);
  if (tested.entry == 0) level().SetPropaganda(tested.statistic);
  if (tested.entry == 1) level().SetAppeal(tested.statistic);
  if (tested.entry == 2) level().SetCommunity(tested.statistic);
  level().UpdateSlotsState();
  // The sum of statistic and effect must not be below 0.01. With 0.1 and -0.1 it is 0, which
  // locks; with 0.12 and -0.1 it is about 0.02, which passes.
  EXPECT_EQ(slot(5).SlotState() == State::Accessible, tested.accessible);
  if (!tested.accessible) {
    EXPECT_EQ(slot(5).LockedState, Locked::LowStats);
  }
}

// The two Capitalism rows belong together: they show that the exemption covers community alone and
// leaves the floor for appeal in force.
INSTANTIATE_TEST_SUITE_P(
    Cases, LowStatsTest,
    ::testing::Values(LowStatsCase{"PropagandaToZero", kCommunism, 0, 0.1f, -0.1f, false},
                      LowStatsCase{"PropagandaKeepsAFloor", kCommunism, 0, 0.12f, -0.1f, true},
                      LowStatsCase{"AppealToZero", kCommunism, 1, 0.1f, -0.1f, false},
                      LowStatsCase{"AppealKeepsAFloor", kCommunism, 1, 0.12f, -0.1f, true},
                      LowStatsCase{"CommunityToZero", kCommunism, 2, 0.1f, -0.1f, false},
                      LowStatsCase{"CapitalismMayDrainCommunity", IdeologyType::Capitalism, 2, 0.1f, -0.1f, true},
                      LowStatsCase{"CapitalismStillGuardsAppeal", IdeologyType::Capitalism, 1, 0.1f, -0.1f, false}),
    CaseName{});

TEST_F(SlotRulesTest, ABonusHidesNoLowPropaganda) {
  tree.Perk(5).effect[0] = -0.1f;
  Start();
  level().SetPropaganda(0.05f);
  // The level now shows a propaganda of 1, but the rule has to use the value 0.05 kept behind the
  // mode. With 1 the sum would be 0.9 and the slot accessible; with 0.05 it is -0.05 and locks.
  level().SetPropagandaValidValue(0.05f);
  level().SetMaximumPropagandaMode(true);
  level().SetPropaganda(1);
  level().UpdateSlotsState();
  EXPECT_EQ(slot(5).LockedState, Locked::LowStats);
  EXPECT_EQ(slot(5).SlotState(), State::Inaccessible);
}

// The frames skip the rule while nothing it reads changes, so each kind of change must still reach it.
TEST_F(SlotRulesTest, TheFramesFollowEveryChangeTheRuleReads) {
  tree.Perk(5).effect[0] = -0.1f;
  tree.Perk(6).firstNationCompletedIsRequired = true;
  Start();
  // From here on the test never calls UpdateSlotsState, so each result comes from the frame alone.
  // The sum is now 0.05 - 0.1, below the floor; raising propaganda to 0.5 later gives 0.4.
  level().SetPropaganda(0.05f);
  world->Frames(1);
  EXPECT_EQ(slot(5).SlotState(), State::Inaccessible) << "a statistic fell";
  level().SetPropaganda(0.5f);
  world->Frames(1);
  EXPECT_EQ(slot(5).SlotState(), State::Accessible) << "a statistic rose";
  // Nothing the rule reads from the level has changed here. Only the slot differs, so a frame that
  // watched just the level's values would leave it locked.
  slot(5).SetState(State::Inaccessible);
  world->Frames(1);
  EXPECT_EQ(slot(5).SlotState(), State::Accessible) << "a slot's state was set from outside";
  EXPECT_EQ(slot(6).SlotState(), State::Inaccessible);
  level().SetFirstNationIsCompleted(true);
  world->Frames(1);
  EXPECT_EQ(slot(6).SlotState(), State::Accessible) << "the first nation was completed";
}

TEST_F(SlotRulesTest, TheFirstNationRequirementLocksWithoutAReason) {
  tree.Perk(5).firstNationCompletedIsRequired = true;
  Start();
  EXPECT_EQ(slot(5).SlotState(), State::Inaccessible);
  // This requirement locks the slot without writing a reason, so the value read here is the one
  // the slot already had.
  EXPECT_EQ(slot(5).LockedState, Locked::LowPopulationOrTime);
  level().SetFirstNationIsCompleted(true);
  level().UpdateSlotsState();
  EXPECT_EQ(slot(5).SlotState(), State::Accessible);
}

TEST_F(SlotRulesTest, BelowTheFollowerThresholdNothingIsReconsidered) {
  tree.Perk(5);
  PerkItem& waiting = tree.Perk(7);
  waiting.requiredFollowers = 1'000'000;
  waiting.requiredPerks = {5};
  // The stored 1 makes the slot accessible at the start although perk 5 is not bought, a state the
  // rule itself would not give.
  Start({.stored = Resumed("SlotData_7", 1)});
  level().SetFollowers(999'999);
  level().UpdateSlotsState();
  EXPECT_EQ(slot(7).SlotState(), State::Accessible) << "the stored state stays while too few follow";
  // Reaching the threshold exactly is enough: 999,999 skips the slot and 1,000,000 examines it.
  // The missing perk 5 then locks it.
  level().SetFollowers(1'000'000);
  level().UpdateSlotsState();
  EXPECT_EQ(slot(7).SlotState(), State::Inaccessible);
  EXPECT_EQ(slot(7).LockedState, Locked::RequiredPerk);
}

TEST_F(SlotRulesTest, MilitarismLocksReactionSlotsUntilTheFirstResistance) {
  constexpr auto kMilitarism = IdeologyType::Militarism;
  tree.Perk(5, kMilitarism).category = tree.Category(PerkCategory::Category::Reaction);
  tree.Perk(6, kMilitarism);
  Start({.ideology = kMilitarism});
  int changes = 0;
  // The counter is attached after the start, so the changes of the first frame are not included.
  slot(5).stateChanged.Add([&](int, State) { ++changes; });
  level().UpdateSlotsState();
  level().UpdateSlotsState();
  EXPECT_EQ(slot(5).SlotState(), State::Inaccessible);
  EXPECT_EQ(slot(5).LockedState, Locked::LowPopulationOrTime);
  EXPECT_EQ(slot(6).SlotState(), State::Accessible);
  // The lock sets the state every time; the other steps only on a change.
  EXPECT_EQ(changes, 4);
  level().SetFirstResistanceNation(true);
  level().UpdateSlotsState();
  EXPECT_EQ(slot(5).SlotState(), State::Accessible);
}

// `stored` prepares the preferences before the level starts, and `atStartUp` is the state expected
// before enough followers are there for the rule to examine the slot.
struct StoredStateCase {
  std::string name;
  std::function<void(Preferences&)> stored;
  State atStartUp;
  bool logsAnError;
};

class StoredStateTest : public SlotRulesTest, public ::testing::WithParamInterface<StoredStateCase> {};

TEST_P(StoredStateTest, TheStartUpReadsTheStoredState) {
  // Perk 5 waits for perk 4, which is never bought, so the start's update locks a stored 1 again.
  tree.Perk(4).requiredFollowers = 1;
  PerkItem& perk = tree.Perk(5);
  perk.requiredPerks = {4};
  // The threshold of 1 holds the rule back while nobody follows, so the state checked first is the
  // one that was read.
  perk.requiredFollowers = 1;
  Start({.stored = GetParam().stored});
  EXPECT_EQ(slot(5).SlotState(), GetParam().atStartUp);
  bool logged = false;
  // The line has to begin with the perk's name; an error about something else does not count.
  for (const std::string& line : world->log().Lines(LogLevel::Error)) logged = logged || line.find("Perk 5") == 0;
  EXPECT_EQ(logged, GetParam().logsAnError);
  // One follower reaches the threshold and the rule runs. Perk 4 is still not bought, so a stored
  // 1 ends up locked, while a purchased slot is left out of the update.
  level().SetFollowers(1);
  level().UpdateSlotsState();
  if (GetParam().atStartUp != State::Purchased) {
    EXPECT_EQ(slot(5).SlotState(), State::Inaccessible);
  }
}

// An unknown number and a value of the wrong type both fall back to the locked state and log an
// error. A stored 0 gives the same state without one.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredStateTest,
    ::testing::Values(
        StoredStateCase{"Bought", Resumed("SlotData_5", 2), State::Purchased, false},
        StoredStateCase{"Accessible", Resumed("SlotData_5", 1), State::Accessible, false},
        StoredStateCase{"Locked", Resumed("SlotData_5", 0), State::Inaccessible, false},
        StoredStateCase{"UnknownNumber", Resumed("SlotData_5", 7), State::Inaccessible, true},
        StoredStateCase{"NotANumber",
                        [](Preferences& p) {
                          p.SetInt("ResumeGame", 1);
                          p.SetString("SlotData_5", "2");
                        },
                        State::Inaccessible, true}),
    CaseName{});

// Only a Militarism level resumes before the tutorial is done; its slots still start locked.
TEST_F(SlotRulesTest, StoredStatesWaitForTheTutorial) {
  // Militarism holds every follower from the start; the threshold keeps the start-up's state.
  tree.Perk(5, IdeologyType::Militarism).requiredFollowers = 1'000'000'000;
  Start({.ideology = IdeologyType::Militarism, .tutorialDone = false, .stored = Resumed("SlotData_5", 2)});
  // Had the stored 2 been read, the slot would be purchased. Without the high threshold the update
  // would make it accessible, as the perk has no requirement.
  EXPECT_EQ(slot(5).SlotState(), State::Inaccessible);
}

TEST_F(SlotRulesTest, StatesAreStoredExceptTheLockedOne) {
  tree.Perk(5);
  tree.Perk(6).requiredPerks = {5};
  Start();
  std::vector<std::pair<int, State>> raised;
  slot(5).stateChanged.Add([&](int id, State state) { raised.emplace_back(id, state); });
  // The first update made perk 5 accessible and stored a 1. Perk 6 has been locked throughout, so
  // its key was never written.
  EXPECT_EQ(world->preferences().GetInt("SlotData_5"), 1);
  EXPECT_FALSE(world->preferences().HasKey("SlotData_6"));
  Buy(5);
  EXPECT_EQ(world->preferences().GetInt("SlotData_5"), 2);
  slot(5).SetState(State::Inaccessible);
  EXPECT_EQ(world->preferences().GetInt("SlotData_5"), 2);
  // Both changes raise the event, in order, although the second left the stored 2 as it was.
  EXPECT_EQ(raised, (std::vector<std::pair<int, State>>{{5, State::Purchased}, {5, State::Inaccessible}}));
}

TEST_F(SlotRulesTest, TheLookFollowsTheState) {
  PerkCategory& category = tree.content.categories[static_cast<std::size_t>(PerkCategory::Category::Appeal)];
  category.accessibleColor = {0, 1, 0, 1};
  category.inaccessibleColor = {0.2f, 0.2f, 0.2f, 1};
  category.purchsedColor = {1, 1, 0, 1};
  category.glowColor = {0, 0, 1, 1};
  PerkItem& perk = tree.Perk(5);
  perk.category = &category;
  perk.icon = 0xf004;
  // No slot carries id 99, so perk 6 stays locked and can show the look of a locked slot.
  tree.Perk(6).requiredPerks = {99};
  Start();
  EXPECT_EQ(slot(5).iconRend.glyph, 0xf004u);
  EXPECT_EQ(slot(5).slotRend.color, category.accessibleColor);
  EXPECT_EQ(slot(5).glowRend.color, category.glowColor);
  EXPECT_TRUE(slot(5).glowRend.visible);
  Buy(5);
  EXPECT_EQ(slot(5).slotRend.color, category.purchsedColor);
  // Once bought, the glow takes the purchased colour and no longer the category's own glow colour.
  EXPECT_EQ(slot(5).glowRend.color, category.purchsedColor);
  EXPECT_EQ(slot(6).iconRend.glyph, PerkSlot::kBlockedGlyph);
  EXPECT_FALSE(slot(6).glowRend.visible);
}

TEST(MilitarismStartTest, TheRegimesPerksAreOwnedWithoutTheirEffects) {
  const PerkContent shipped = ShippedPerks();
  LevelFixture world(
      {.ideology = IdeologyType::Militarism, .perks = &shipped, .start = LevelFixtureSetup::Start::FirstFrame});
  LevelManager& level = world.level();
  for (int id : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1019, 1020}) {
    EXPECT_EQ(world.slot(id).SlotState(), State::Purchased) << "perk " << id;
    EXPECT_EQ(world.preferences().GetInt("SlotData_" + std::to_string(id)), 2);
  }
  // Appeal, community and money are compared with fixed values, because buying these perks in the
  // usual way would have charged for them and applied their effects.
  EXPECT_FLOAT_EQ(level.Appeal(), 0.05f);
  EXPECT_FLOAT_EQ(level.Community(), 0.22f);
  EXPECT_FLOAT_EQ(level.Money(), 200);
  // The owned perks must also count as bought for the rule, which leaves this one open for
  // purchase.
  EXPECT_EQ(world.slot(1011).SlotState(), State::Accessible);
}

// The rule as written, with a search of the slot list for every id it names.
struct PlainOutcome {
  // Both lists run parallel to the slot list: entry i belongs to slot i.
  std::vector<State> states;
  std::vector<Locked> locked;
  // Counts the calls and not just the changes, since the reaction lock sets the state even when it
  // is already the wanted one.
  int setStateCalls = 0;
};

// Works out the result on copies and leaves the slots untouched. Purchases are still looked up in
// the live slots, which is sound because the rule skips purchased slots and never makes one
// purchased, so no step changes what a later one sees as bought.
PlainOutcome PlainUpdate(const std::vector<PerkSlot*>& slots, const SlotAccessibilityInputs& inputs,
                         IdeologyType ideology) {
  PlainOutcome outcome;
  for (const PerkSlot* slot : slots) {
    outcome.states.push_back(slot->SlotState());
    outcome.locked.push_back(slot->LockedState);
  }
  // If several slots carry the same id, the first in the list decides whether a requirement is
  // met.
  const auto first = [&](int id) -> const PerkSlot* {
    for (const PerkSlot* slot : slots) {
      if (slot->GetPerkItem()->id == id) return slot;
    }
    return nullptr;
  };
  const auto bought = [](const PerkSlot* slot) { return slot && slot->SlotState() == State::Purchased; };
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const PerkItem& perk = *slots[i]->GetPerkItem();
    State& state = outcome.states[i];
    Locked& locked = outcome.locked[i];
    if (state == State::Purchased || inputs.followers < perk.requiredFollowers) continue;
    auto set = [&](State wanted, bool always) {
      if (always || state != wanted) ++outcome.setStateCalls;
      state = wanted;
    };
    std::size_t count = 0;
    // An id listed twice is counted twice, so comparing the count with the list's size still
    // holds: `{5, 5}` with perk 5 bought gives two of two.
    for (int id : perk.requiredPerks) count += bought(first(id));
    const auto index = static_cast<std::size_t>(ideology);
    // A list too short to reach the ideology reads as 0, which means no requirement.
    const int byIdeology = index < perk.requiredPerkByIdeology.size() ? perk.requiredPerkByIdeology[index] : 0;
    if (count < perk.requiredPerks.size() || (byIdeology != 0 && byIdeology != perk.id && !bought(first(byIdeology)))) {
      set(State::Inaccessible, false);
      locked = Locked::RequiredPerk;
    } else {
      bool ok = true;
      // Unlike a requirement, an exclusion looks at every slot with that id, so a purchased second
      // slot locks the perk even if the first one is not bought.
      for (int id : perk.exclusionPerks) {
        for (const PerkSlot* other : slots) {
          if (other->GetPerkItem()->id == id && bought(other)) {
            locked = Locked::ExclusionPerk;
            ok = false;
          }
        }
      }
      // The order of the checks decides the reason, since a later one overwrites an earlier one.
      // With an excluding perk bought and propaganda too low, the result is LowStats. An
      // accessible slot keeps whatever reason it had.
      if (inputs.propaganda + perk.effect[0] < 0.01f) {
        locked = Locked::LowStats;
        ok = false;
      }
      if (perk.firstNationCompletedIsRequired && !inputs.firstNationIsCompleted) ok = false;
      if (inputs.appeal + perk.effect[1] < 0.01f) {
        locked = Locked::LowStats;
        ok = false;
      }
      if (inputs.community + perk.effect[2] < 0.01f && !inputs.ignoreCommunityFloor) {
        locked = Locked::LowStats;
        ok = false;
      }
      set(ok ? State::Accessible : State::Inaccessible, false);
    }
    // The lock comes after the normal verdict and overrides it. A locked reaction slot with
    // nothing against it is set accessible and then inaccessible, two calls; one with a missing
    // requirement gets a single call, from the lock.
    if (inputs.lockReactionSlots && perk.Category() == PerkCategory::Category::Reaction) {
      set(State::Inaccessible, true);
      locked = Locked::LowPopulationOrTime;
    }
  }
  return outcome;
}

TEST(SlotIndexTest, TheLinkedUpdateEqualsThePlainOne) {
  // The seed is fixed and the numbers are reduced with `%`, because the generator's output is set
  // by the C++ standard while that of the library's distributions is not. A failure can thus be
  // repeated anywhere.
  std::mt19937 random(20240611);
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  // Both ends are included: `pick(1, 27)` takes the remainder by 27, which is 0 to 26, and adds 1.
  auto pick = [&](int low, int high) { return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1)); };

  for (int treeIndex = 0; treeIndex < 6; ++treeIndex) {
    TestTree tree;
    constexpr int kPerks = 24;
    std::vector<PerkItem*> perks;
    // The pointers are used after further perks have been added, so the test tree must keep each
    // perk at a fixed address.
    for (int id = 1; id <= kPerks; ++id) perks.push_back(&tree.Add(id));
    for (PerkItem* perk : perks) {
      // Ids up to 27 include some no slot carries.
      for (int n = pick(0, 2); n > 0; --n) perk->requiredPerks.push_back(pick(1, 27));
      for (int n = pick(0, 2); n > 0; --n) perk->exclusionPerks.push_back(pick(1, 27));
      // The one entry is for Communism. Half of these lists name the perk itself, to cover the
      // case where its own id means no requirement.
      if (chance(30)) perk->requiredPerkByIdeology = {chance(50) ? pick(1, 27) : perk->id};
      // Together with the statistics chosen below this hits both sides of the floor: 0.05 - 0.1
      // locks, while 0.5 - 0.1 and any positive effect pass.
      for (std::size_t entry = 0; entry < 3; ++entry) perk->effect[entry] = chance(30) ? -0.1f : 0.05f;
      perk->firstNationCompletedIsRequired = chance(15);
      // The followers are later either 0 or 1000, so a threshold of 500 is clearly missed or
      // clearly met.
      perk->requiredFollowers = chance(15) ? 500 : 0;
      if (chance(20)) perk->category = tree.Category(PerkCategory::Category::Reaction);
      tree.Place(*perk, kCommunism);
    }
    // Some perks sit in two slots: the first one decides.
    for (int n = 0; n < 4; ++n) tree.Place(*perks[static_cast<std::size_t>(pick(0, kPerks - 1))], kCommunism);

    LevelFixture world({.perks = &tree.content, .start = LevelFixtureSetup::Start::FirstFrame});
    const std::vector<PerkSlot*>& slots = world.level().slotsData();
    // 24 perks placed once and four extra placements give 28 slots; the extra ones must not be
    // merged with the slots they repeat.
    ASSERT_EQ(slots.size(), static_cast<std::size_t>(kPerks + 4));
    // The update called directly below relies on these links between slots, so they are set for
    // this list and ideology first.
    LinkPerkSlots(slots, kCommunism);
    int setStateCalls = 0;
    for (PerkSlot* slot : slots) slot->stateChanged.Add([&](int, State) { ++setStateCalls; });

    for (int round = 0; round < 200; ++round) {
      for (PerkSlot* slot : slots) {
        // States and reasons are set at random, including combinations the rule would not produce,
        // so the update has to cope with any starting point.
        slot->SetState(static_cast<State>(pick(0, 2)));
        slot->LockedState = static_cast<Locked>(pick(0, 3));
      }
      const SlotAccessibilityInputs inputs{.followers = chance(50) ? 1000 : 0,
                                           .propaganda = chance(50) ? 0.05f : 0.5f,
                                           .appeal = chance(50) ? 0.05f : 0.5f,
                                           .community = chance(50) ? 0.05f : 0.5f,
                                           .firstNationIsCompleted = chance(50),
                                           .ignoreCommunityFloor = chance(30),
                                           .lockReactionSlots = chance(30)};
      // The expected result must be worked out before the real update, which changes the slots it
      // is computed from.
      const PlainOutcome expected = PlainUpdate(slots, inputs, kCommunism);
      // Setting the random states above raised events too, so the counter is cleared just before
      // the update under test.
      setStateCalls = 0;
      UpdateSlotAccessibility(slots, inputs);
      for (std::size_t i = 0; i < slots.size(); ++i) {
        ASSERT_EQ(slots[i]->SlotState(), expected.states[i]) << "tree " << treeIndex << " round " << round << " slot " << i;
        ASSERT_EQ(slots[i]->LockedState, expected.locked[i]) << "tree " << treeIndex << " round " << round << " slot " << i;
      }
      // Equal states alone would not reveal a needless SetState call, so the number of events has
      // to match as well.
      ASSERT_EQ(setStateCalls, expected.setStateCalls) << "tree " << treeIndex << " round " << round;
    }
  }
}

}  // namespace
}  // namespace manifesto
