// Buying perks: the price, the adjustments by id, filtered perks, the random value, the second
// application of entries 5 to 8, modes, special popups and reputation; completing a purchase;
// removal by news; the lookups over the slots.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/stored_keys.h"
#include "perks/perk_purchase_result.h"
#include "perks/support/perk_trees.h"
#include "platform/support/case_name.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using State = PerkSlot::State;
using Category = PerkCategory::Category;

// Sets up perk records in a small tree, starts a level over them and checks what buying or
// removing them does to the level, the nations and the stored preferences. The usual order is to
// author the records, call Start, set money or other values, and then act. BuyPerk is tested for
// price and effects, while PurchasePerk works on a slot and also changes its state. The level uses
// the test's own records, so a purchase that alters a record can be seen in the tree and lasts
// into the next level started from it.
class PerkPurchaseTest : public ::testing::Test {
 protected:
  // Whatever the caller asks for, the perks come from this fixture's tree and the level is brought
  // to its first frame. Other settings, such as the nations, pass through.
  void Start(LevelFixtureSetup setup = {}) {
    setup.perks = &tree.content;
    setup.start = LevelFixtureSetup::Start::FirstFrame;
    world = std::make_unique<LevelFixture>(std::move(setup));
  }
  LevelManager& level() { return world->level(); }
  PerkSlot& slot(int id) { return world->slot(id); }
  // The id must be in the tree, because the result of the lookup is dereferenced at once.
  PerkItem& perk(int id) { return *tree.content.Find(id); }

  // Declared before the world, so it is destroyed after it: the level holds a pointer to this
  // content.
  TestTree tree;
  std::unique_ptr<LevelFixture> world;
};

// 99.5 against a price of 100 is refused and costs nothing; exactly 100 is enough and leaves 0.
TEST_F(PerkPurchaseTest, ThePriceMustBeCoveredInFull) {
  tree.Perk(5).price = 100;
  tree.Perk(5 + 1).price = 100;
  Start();
  level().SetMoney(99.5f);
  EXPECT_FALSE(level().BuyPerk(&perk(5)));
  EXPECT_FLOAT_EQ(level().Money(), 99.5f);
  level().SetMoney(100);
  EXPECT_TRUE(level().BuyPerk(&perk(5)));
  EXPECT_FLOAT_EQ(level().Money(), 0);
  EXPECT_FLOAT_EQ(world->preferences().GetFloat("Money"), 0) << "stored at once";
}

TEST_F(PerkPurchaseTest, AWorldPerkCountsResistanceAndDiscontentTwice) {
  PerkItem& perk = tree.Perk(5);
  perk.effect[7] = 0.1f;
  perk.effect[8] = 0.05f;
  Start();
  const float resistance = level().ResistanceProbability();
  const float discontent = level().ProbabilityDiscontent();
  ASSERT_TRUE(level().BuyPerk(&perk));
  EXPECT_FLOAT_EQ(level().ResistanceProbability(), resistance + 0.2f);
  EXPECT_FLOAT_EQ(level().ProbabilityDiscontent(), discontent + 0.1f);
  EXPECT_FLOAT_EQ(world->preferences().GetFloat("resistanceProbability"), resistance + 0.2f);
}

// With a region filter, entry 0 goes to the matching nations and leaves the world's propaganda
// alone. Resistance still rises for the world, but by 0.1 and not the 0.2 of an unfiltered perk.
TEST_F(PerkPurchaseTest, ARegionPerkReachesItsContinentOnlyAndCountsResistanceOnce) {
  PerkItem& perk = tree.Perk(5);
  perk.countryRegionFilter = CountryRegionFilter::Africa;
  perk.effect[0] = 0.2f;
  perk.effect[7] = 0.1f;
  std::vector<NationItem> nations{TestNation(NationId::US), TestNation(NationId::NG), TestNation(NationId::SA),
                                  TestNation(NationId::FR)};
  nations[1].continent = Continent::Africa;
  nations[2].continent = Continent::Africa;
  nations[3].continent = Continent::Europe;
  Start({.nations = nations});
  const float propaganda = level().Propaganda();
  const float resistance = level().ResistanceProbability();
  ASSERT_TRUE(level().BuyPerk(&perk));
  EXPECT_FLOAT_EQ(level().Propaganda(), propaganda);
  EXPECT_FLOAT_EQ(level().ResistanceProbability(), resistance + 0.1f);
  EXPECT_FLOAT_EQ(world->nation(NationId::NG).nationData.addPropaganda, 0.2f);
  EXPECT_FLOAT_EQ(world->nation(NationId::SA).nationData.addPropaganda, 0.2f);
  EXPECT_FLOAT_EQ(world->nation(NationId::US).nationData.addPropaganda, 0);
  EXPECT_FLOAT_EQ(world->nation(NationId::FR).nationData.addPropaganda, 0);
}

// The filter reads rich on the nation's authored item, not isRich in its running data. The United
// States gets the 0.15, Mexico gets nothing, and the world's own appeal stays as it was.
TEST_F(PerkPurchaseTest, AWealthPerkFollowsTheAuthoredRecordNotTheConvertedOne) {
  PerkItem& perk = tree.Perk(5);
  perk.contryWealthFilter = CountryWealthFilter::Rich;
  perk.effect[1] = 0.15f;
  std::vector<NationItem> nations{TestNation(NationId::US), TestNation(NationId::ME)};
  nations[0].rich = true;
  Start({.nations = nations});
  // A news made Mexico rich; the perk still reads the authored record.
  world->nation(NationId::ME).nationData.isRich = true;
  const float appeal = level().Appeal();
  ASSERT_TRUE(level().BuyPerk(&perk));
  EXPECT_FLOAT_EQ(world->nation(NationId::US).nationData.addAppeal, 0.15f);
  EXPECT_FLOAT_EQ(world->nation(NationId::ME).nationData.addAppeal, 0);
  EXPECT_FLOAT_EQ(level().Appeal(), appeal);
}

TEST_F(PerkPurchaseTest, TheRandomValueStaysInTheRecordForTheRun) {
  PerkItem& perk = tree.Perk(5);
  perk.addRandomValue = true;
  perk.randMin = 0.05f;
  // Equal bounds make the draw certain, so exact sums can be expected.
  perk.randMax = 0.05f;
  perk.effect[0] = 0.1f;
  Start();
  ASSERT_TRUE(level().BuyPerk(&perk));
  // The first purchase adds the drawn 0.05 to the authored 0.1 and applies 0.15 on top of the
  // starting 0.05.
  EXPECT_FLOAT_EQ(level().Propaganda(), 0.05f + 0.15f);
  EXPECT_FLOAT_EQ(perk.effect[0], 0.15f);
  EXPECT_EQ(perk.effect[1], 0) << "entries of 0 get nothing";

  // A later level of the same run starts from the changed record.
  world.reset();
  Start();
  ASSERT_TRUE(level().BuyPerk(&perk));
  // The record already stood at 0.15, so another 0.05 makes the entry 0.2. The level itself starts
  // again from 0.05.
  EXPECT_FLOAT_EQ(level().Propaganda(), 0.05f + 0.2f);
}

// Entries 5 and 6 are the steps by which appeal and community fall. Each replaces the current
// step, so applying the entry a second time still gives 0.02 and not 0.04.
TEST_F(PerkPurchaseTest, DecreaseStepsAreSetNotAdded) {
  PerkItem& perk = tree.Perk(5);
  perk.effect[5] = 0.02f;
  perk.effect[6] = 0.003f;
  perk.enableAppealDecreaseMode = true;
  perk.enableCommunityDecreaseMode = true;
  perk.enableIncomeDecreaseMode = true;
  Start();
  ASSERT_TRUE(level().BuyPerk(&perk));
  EXPECT_FLOAT_EQ(level().appealDecreaseValue(), 0.02f);
  EXPECT_FLOAT_EQ(level().communityDecreaseValue(), 0.003f);
  EXPECT_TRUE(level().appealDecreseMode());
  EXPECT_TRUE(level().communityDecreaseMode());
  EXPECT_TRUE(level().incomeDecreaseMode());
  // The keys are spelled differently from some of the getters, and saved games depend on the keys.
  for (const char* key : {"appealDecreaseMode", "communityDecreaseMode", "incomeDecreaseMode"}) {
    EXPECT_EQ(world->preferences().GetInt(key), 1) << key;
  }
}

// The reputation is the total after one purchase, which equals the change because a new level
// starts at 0.
struct ReputationCase {
  std::string name;
  Category category;
  float reputation;
};

// The parameter interface is added to the existing fixture, so these tests can use its tree and
// Start as well as GetParam.
class CategoryReputationTest : public PerkPurchaseTest, public ::testing::WithParamInterface<ReputationCase> {};

TEST_P(CategoryReputationTest, SomeCategoriesChangeTheReputationBonus) {
  tree.Perk(5).category = tree.Category(GetParam().category);
  Start();
  ASSERT_TRUE(level().BuyPerk(&perk(5)));
  EXPECT_FLOAT_EQ(level().reputationBonus(), GetParam().reputation);
  EXPECT_FLOAT_EQ(world->preferences().GetFloat("reputationBonus"), GetParam().reputation);
}

// Sabotage weighs more than Ecotage and ClassStruggle, Elections lowers the bonus, and the last
// two rows pin categories that leave it alone.
INSTANTIATE_TEST_SUITE_P(Cases, CategoryReputationTest,
                         ::testing::Values(ReputationCase{"Ecotage", Category::Ecotage, 2.5f},
                                           ReputationCase{"ClassStruggle", Category::ClassStruggle, 2.5f},
                                           ReputationCase{"Sabotage", Category::Sabotage, 3},
                                           ReputationCase{"Elections", Category::Elections, -1},
                                           ReputationCase{"Uzurpation", Category::Uzurpation, 0},
                                           ReputationCase{"Propaganda", Category::Propaganda, 0}),
                         CaseName{});

TEST_F(PerkPurchaseTest, ASpecialPerkAsksForItsPopupAndEveryPurchaseIsLogged) {
  tree.Perk(5).specialCategory = SpecialCategory::Green;
  tree.Perk(6);
  Start();
  std::vector<PerkItem*> popups;
  // The event belongs to the level, so the listener can be added only after Start.
  level().onSpecCategoryPerkPurchased.Add([&](PerkItem* item) { popups.push_back(item); });
  ASSERT_TRUE(level().BuyPerk(&perk(5)));
  ASSERT_TRUE(level().BuyPerk(&perk(6)));
  // Compares the whole list: perk 6 has no special category, so its purchase must not add a second
  // popup.
  EXPECT_EQ(popups, std::vector<PerkItem*>{&perk(5)});
  const std::vector<std::string> lines = world->log().Lines(LogLevel::Info);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Perk: 5"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Perk: 6"), lines.end());
}

// The world a perk is bought in, and the values its own entries 1, 7 and 8 must hold afterwards.
struct AdjustmentCase {
  std::string name;
  int perkId;
  bool worldWon;
  std::vector<NationId> completed;
  float entry1;
  float entry7;
  float entry8;
};

class PerkAdjustmentTest : public PerkPurchaseTest, public ::testing::WithParamInterface<AdjustmentCase> {};

// The record itself is rewritten during the purchase, so the expectations read the perk and not
// the level. Every case starts from 0.01, 0.02 and 0.03, which makes an untouched entry easy to
// spot.
TEST_P(PerkAdjustmentTest, SomePerksAreAdjustedToTheWorldWhenBought) {
  const AdjustmentCase& tested = GetParam();
  PerkItem& adjusted = tree.Perk(tested.perkId);
  adjusted.effect[1] = 0.01f;
  adjusted.effect[7] = 0.02f;
  adjusted.effect[8] = 0.03f;
  Start({.nations = {TestNation(NationId::BR), TestNation(NationId::FR)}});
  // Won means that everyone alive follows; otherwise 10 followers stand for a world still far from
  // it.
  level().SetFollowers(tested.worldWon ? level().TotalAlivePopulation() : 10);
  for (NationId id : tested.completed) world->nation(id).IsCompleted = true;
  ASSERT_TRUE(level().BuyPerk(&adjusted));
  EXPECT_FLOAT_EQ(adjusted.effect[1], tested.entry1);
  EXPECT_FLOAT_EQ(adjusted.effect[7], tested.entry7);
  EXPECT_FLOAT_EQ(adjusted.effect[8], tested.entry8);
}

// Perks 1115 and 1124 depend on whether the world is won, and some entries change in one case and
// not the other. Perk 1125 depends on which nations are completed: Brazil leaves all three entries
// as authored, while France changes entries 7 and 8 to -0.35.
INSTANTIATE_TEST_SUITE_P(
    Cases, PerkAdjustmentTest,
    ::testing::Values(AdjustmentCase{"HumanShieldsWhileTheWorldResists", 1115, false, {}, 0.01f, 0.3f, 0.03f},
                      AdjustmentCase{"HumanShieldsOnceTheWorldFollows", 1115, true, {}, 0.01f, 0.09f, -0.15f},
                      AdjustmentCase{"SafeHavensWhileTheWorldResists", 1124, false, {}, 0.2f, 0.5f, 0.03f},
                      AdjustmentCase{"SafeHavensOnceTheWorldFollows", 1124, true, {}, 0.3f, 0.05f, 0.3f},
                      AdjustmentCase{"SummitWithoutAGreatPower", 1125, false, {NationId::BR}, 0.01f, 0.02f, 0.03f},
                      AdjustmentCase{"SummitWithFrance", 1125, false, {NationId::FR}, 0.01f, -0.35f, -0.35f}),
    CaseName{});

// Each refusal has its own reason and leaves the slot as it was. Perk 5 costs 50, so 40 is too
// little and 60 leaves 10; asking again afterwards charges nothing.
TEST_F(PerkPurchaseTest, PurchasingTellsWhyItCannot) {
  tree.Perk(5).price = 50;
  tree.Perk(6).requiredPerks = {5};
  Start();
  level().SetMoney(40);
  EXPECT_EQ(level().PurchasePerk(slot(6)).reason, PerkPurchaseFailure::Locked);
  EXPECT_EQ(level().PurchasePerk(slot(5)).reason, PerkPurchaseFailure::NotEnoughMoney);
  EXPECT_EQ(slot(5).SlotState(), State::Accessible);
  level().SetMoney(60);
  const PerkPurchaseResult bought = level().PurchasePerk(slot(5));
  EXPECT_TRUE(bought.ok);
  EXPECT_EQ(slot(5).SlotState(), State::Purchased);
  EXPECT_EQ(slot(6).SlotState(), State::Accessible) << "the tree is reconsidered at once";
  EXPECT_EQ(level().PurchasePerk(slot(5)).reason, PerkPurchaseFailure::AlreadyBought);
  EXPECT_FLOAT_EQ(level().Money(), 10);
}

// Removal reverses one application of the world entries and reopens the slot. Military power, the
// decrease mode and the reputation bonus stay, and the price is not paid back.
TEST_F(PerkPurchaseTest, RemovalTakesBackTheWorldEntriesOnly) {
  PerkItem& perk = tree.Perk(5);
  perk.price = 30;
  // Fifteen entries, because index 14 is written below.
  perk.effect = std::vector<float>(15, 0.0f);
  perk.effect[2] = 0.1f;
  perk.effect[3] = -0.05f;
  perk.effect[7] = 0.1f;
  perk.effect[14] = 5;
  perk.enableAppealDecreaseMode = true;
  perk.category = tree.Category(Category::Sabotage);
  Start();
  level().SetMoney(100);
  level().SetReaction(5000);
  const float community = level().Community();
  const float resistance = level().ResistanceProbability();
  ASSERT_TRUE(level().PurchasePerk(slot(5)).ok);
  // Entry 3 is a share of the maximum reaction, not an amount.
  EXPECT_FLOAT_EQ(level().Reaction(), 5000 - 0.05f * level().MaxReaction());

  level().DestroyEffects(&slot(5));
  EXPECT_EQ(slot(5).SlotState(), State::Accessible);
  // The reopened state is stored too, so a reloaded game would not bring the perk back as bought.
  EXPECT_EQ(world->preferences().GetInt("SlotData_5"), 1);
  EXPECT_FLOAT_EQ(level().Community(), community);
  EXPECT_FLOAT_EQ(level().Reaction(), 5000);
  // Buying added 0.1 twice and removal takes 0.1 once, so half of the gain remains.
  EXPECT_FLOAT_EQ(level().ResistanceProbability(), resistance + 0.1f) << "the second application stays";
  EXPECT_EQ(level().MilitaryPower(), 5);
  EXPECT_TRUE(level().appealDecreseMode());
  EXPECT_FLOAT_EQ(level().reputationBonus(), 3);

  // Bought again at the full price, with the effects again.
  ASSERT_TRUE(level().PurchasePerk(slot(5)).ok);
  // Two payments of 30 from 100 leave 40.
  EXPECT_FLOAT_EQ(level().Money(), 40);
  EXPECT_FLOAT_EQ(level().Community(), community + 0.1f);
}

// Taking 0.1 from 0.05 would give -0.05, so the result is held at 0.01.
TEST_F(PerkPurchaseTest, RemovalKeepsCommunityAboveItsFloor) {
  tree.Perk(5).effect[2] = 0.1f;
  Start();
  ASSERT_TRUE(level().PurchasePerk(slot(5)).ok);
  level().SetCommunity(0.05f);
  level().DestroyEffects(&slot(5));
  EXPECT_FLOAT_EQ(level().Community(), 0.01f);
  // Passing no slot must be accepted without a crash.
  level().DestroyEffects(nullptr);
}

// Buying gave 0.1 to the American nation and nothing to the world, yet removal takes 0.1 from the
// world: 0.3 becomes 0.2, and the nation keeps its share.
TEST_F(PerkPurchaseTest, RemovalLeavesTheNationsOfAFilteredPerkButTakesItsEntriesFromTheWorld) {
  PerkItem& perk = tree.Perk(5);
  perk.countryRegionFilter = CountryRegionFilter::America;
  perk.effect[0] = 0.1f;
  Start();
  level().SetPropaganda(0.3f);
  ASSERT_TRUE(level().PurchasePerk(slot(5)).ok);
  level().DestroyEffects(&slot(5));
  EXPECT_FLOAT_EQ(world->nation(NationId::US).nationData.addPropaganda, 0.1f);
  EXPECT_FLOAT_EQ(level().Propaganda(), 0.2f);
}

TEST_F(PerkPurchaseTest, TheRandomBoughtSlotIsAlwaysABoughtOne) {
  for (int id = 1; id <= 8; ++id) tree.Perk(id);
  Start();
  // With nothing bought there is nothing to draw, so callers have to expect null.
  EXPECT_EQ(level().GetRandomPurchasedSlot(), nullptr);
  ASSERT_TRUE(level().PurchasePerk(slot(3)).ok);
  ASSERT_TRUE(level().PurchasePerk(slot(7)).ok);
  std::set<PerkSlot*> drawn;
  // Enough draws that missing one of the two bought slots by chance is out of the question.
  // Comparing the whole set also shows that none of the six unbought slots came up.
  for (int draw = 0; draw < 200; ++draw) drawn.insert(level().GetRandomPurchasedSlot());
  EXPECT_EQ(drawn, (std::set<PerkSlot*>{&slot(3), &slot(7)}));
}

// One record placed twice gives two slots with the same id, which with perk 6 makes three. A
// lookup by id returns the earlier slot, and null for an id that is not in this level's tree.
TEST_F(PerkPurchaseTest, LookupsFindTheFirstSlotCarryingTheId) {
  PerkItem& twice = tree.Perk(5);
  tree.Place(twice, IdeologyType::Communism);
  tree.Perk(6);
  // Another ideology's perks are not in this level's tree.
  tree.Perk(7, IdeologyType::Anarchy);
  Start();
  ASSERT_EQ(level().SlotsCount(), 3);
  EXPECT_EQ(level().GetPerkSlot(5), level().slotsData()[0]);
  EXPECT_EQ(level().GetPerkItem(6), &perk(6));
  EXPECT_EQ(level().GetPerkSlot(7), nullptr);
  EXPECT_EQ(level().GetPerkItem(99), nullptr);
}

}  // namespace
}  // namespace manifesto
