// A sweep over the shipped perk trees: each ideology's tree loads into a level with every perk in
// reach, the icons are Font Awesome 4.7 glyphs, every text exists, and the war part can beat any
// nation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content_errors.h"
#include "perks/perk_content_check.h"
#include "perks/perk_purchase_result.h"
#include "perks/perk_terms.h"
#include "perks/perk_tree_node.h"
#include "perks/perks_view.h"
#include "perks/support/perk_trees.h"
#include "platform/localization.h"
#include "platform/support/case_name.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using Start = LevelFixtureSetup::Start;

using State = PerkSlot::State;

// Font Awesome 4.7's private-use range.
constexpr char32_t kFirstGlyph = 0xf000;
// The last code point is itself allowed, as the check below compares with `<=`.
constexpr char32_t kLastGlyph = 0xf2e0;

TEST(ShippedTreesTest, PassTheContentCheck) {
  const PerkContent content = ShippedPerks();
  ContentErrors errors;
  CheckPerkContent(content, errors);
  // Each error is a non-fatal failure of its own, so one run lists every problem in the content.
  for (const ContentError& error : errors.All()) ADD_FAILURE() << error.file << ": " << error.recordId << ": " << error.message;
}

TEST(ShippedTreesTest, EveryPerkHasAGlyphAndItsTexts) {
  const PerkContent content = ShippedPerks();
  Localization localization;
  // Without the texts every lookup below would fail, so a failed load ends the test here.
  ASSERT_TRUE(localization.Load(std::string(MANIFESTO_SOURCE_DIR) + "/content"));
  for (const AuthoredPerk& perk : content.perks) {
    const PerkItem& item = perk.item;
    EXPECT_TRUE(item.icon >= kFirstGlyph && item.icon <= kLastGlyph) << "perk " << item.id;
    EXPECT_TRUE(localization.HasTranslation(PerkNameTerm(item.id), "en")) << "perk " << item.id;
    EXPECT_TRUE(localization.HasTranslation(PerkDescriptionTerm(item.id), "en")) << "perk " << item.id;
    // The purchase text is stored as a localization term, not as the text itself; an empty one
    // means there is nothing to look up.
    if (!item.onPurchasedText.empty()) {
      EXPECT_TRUE(localization.HasTranslation(item.onPurchasedText, "en")) << "perk " << item.id;
    }
  }
}

// The content is a member so that it outlives the level each test builds on a pointer to it.
class ShippedTreeTest : public ::testing::TestWithParam<IdeologyType> {
 protected:
  const PerkContent shipped = ShippedPerks();
};

// With money and statistics to spare, buying whatever is accessible until nothing is must reach
// every perk but those an exclusion shuts out.
TEST_P(ShippedTreeTest, EveryPerkCanBeReached) {
  LevelFixture world({.ideology = GetParam(), .perks = &shipped, .start = Start::FirstFrame});
  LevelManager& level = world.level();
  // A lower bound on the slots keeps a tree that failed to load from passing, as the loops below
  // would then have nothing to check.
  ASSERT_GE(level.SlotsCount(), 24);
  // These three calls open the gates that buying perks cannot: the first-nation requirement,
  // Militarism's lock on reaction slots and the follower thresholds, the last up to the whole
  // population.
  level.SetFirstNationIsCompleted(true);
  level.SetFirstResistanceNation(true);
  level.SetFollowers(level.TotalPopulation());
  // One pass is not enough, since a purchase may unlock a slot that stands earlier in the list.
  // The loop ends with a pass that buys nothing.
  for (bool bought = true; bought;) {
    bought = false;
    for (PerkSlot* slot : level.slotsData()) {
      // Money and statistics are refilled before each slot because the last purchase may have
      // lowered them. The update must follow, or the state read next would still reflect the old
      // values.
      level.SetMoney(1e6f);
      level.SetPropaganda(10);
      level.SetAppeal(10);
      level.SetCommunity(10);
      level.UpdateSlotsState();
      if (slot->SlotState() != State::Accessible) continue;
      ASSERT_TRUE(level.PurchasePerk(*slot).ok);
      bought = true;
    }
  }
  for (const PerkSlot* slot : level.slotsData()) {
    if (slot->SlotState() == State::Purchased) continue;
    // The rule checks requirements before exclusions, so a perk that needs an excluded one reports
    // RequiredPerk and fails here. Only a perk whose own exclusion list shuts it out is accepted.
    EXPECT_EQ(slot->LockedState, PerkSlot::SlotLockedState::ExclusionPerk)
        << "perk " << slot->GetPerkItem()->id << " of " << IdeologyTypeName(GetParam()) << " cannot be reached";
  }
}

TEST_P(ShippedTreeTest, TheFirstPerksCostLittle) {
  LevelFixture world({.ideology = GetParam(), .perks = &shipped, .start = Start::FirstFrame});
  int affordable = 0;
  for (const PerkSlot* slot : world.level().slotsData()) {
    // The condition adds 1 or 0. No money, followers or statistics are set beforehand, so this
    // counts what a fresh level offers.
    affordable += slot->SlotState() == State::Accessible && slot->GetPerkItem()->price <= 50;
  }
  EXPECT_GE(affordable, 2) << "a level starts with at least two choices within a quarter of the starting money";
}

INSTANTIATE_TEST_SUITE_P(Ideologies, ShippedTreeTest,
                         ::testing::Values(IdeologyType::Communism, IdeologyType::Imperialism, IdeologyType::Anarchy,
                                           IdeologyType::Libertarianism, IdeologyType::FreedomMode,
                                           IdeologyType::Ecologism, IdeologyType::Militarism, IdeologyType::Pacifism,
                                           IdeologyType::Capitalism),
                         [](const ::testing::TestParamInfo<IdeologyType>& tested) {
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name, and each name must be unique, so the ideology names have to
                           // meet that.
                           return std::string(IdeologyTypeName(tested.param));
                         });

// Appends a node's own slots first and then its children's, depth first. `out` is not cleared, so
// a caller wanting one part passes an empty list.
void CollectSlots(const PerkTreeNode& node, std::vector<PerkSlot*>& out) {
  out.insert(out.end(), node.Slots().begin(), node.Slots().end());
  for (const PerkTreeNode* child : node.Children()) CollectSlots(*child, out);
}

// The interface shows the war part only once the military operation's perk is bought, so a player
// who buys what the shown parts offer must still reach both war operations.
TEST(ShippedTreesTest, BothWarOperationsCanBeReachedThroughTheShownParts) {
  const PerkContent shipped = ShippedPerks();
  LevelFixture world({.ideology = IdeologyType::Imperialism, .perks = &shipped, .start = Start::FirstFrame});
  LevelManager& level = world.level();
  PerksView& view = world.view();
  // The loop dereferences all three parts, so they must exist before it starts.
  ASSERT_TRUE(view._mainParent && view._additionalParent && view._warParent);
  level.SetFirstNationIsCompleted(true);
  level.SetFollowers(level.TotalPopulation());
  // The purchase state is looked up anew on each call, so the war part opens as soon as perk 1243
  // is bought.
  const auto warShown = [&] {
    const PerkSlot* military = level.GetPerkSlot(1243);
    return military && military->SlotState() == State::Purchased;
  };
  for (bool bought = true; bought;) {
    bought = false;
    // The war part comes last, so buying perk 1243 in one of the other parts opens it within the
    // same pass.
    for (const PerkTreeNode* part : {view._mainParent, view._additionalParent, view._warParent}) {
      if (part == view._warParent && !warShown()) continue;
      std::vector<PerkSlot*> slots;
      CollectSlots(*part, slots);
      for (PerkSlot* slot : slots) {
        level.SetMoney(1e6f);
        level.SetPropaganda(10);
        level.SetAppeal(10);
        level.SetCommunity(10);
        level.UpdateSlotsState();
        // The state is read after the update above, so it already counts purchases made earlier in
        // this pass.
        if (!slot || slot->SlotState() != State::Accessible) continue;
        ASSERT_TRUE(level.PurchasePerk(*slot).ok);
        bought = true;
      }
    }
  }
  EXPECT_TRUE(warShown());
  const PerkSlot* coup = level.GetPerkSlot(1231);
  ASSERT_NE(coup, nullptr);
  EXPECT_EQ(coup->SlotState(), State::Purchased);
}

TEST(ShippedTreesTest, TheWarPartCanOutgunEveryNation) {
  const PerkContent content = ShippedPerks();
  int power = 0;
  for (const PerkTreePart* part : content.PartsOf(IdeologyType::Imperialism)) {
    for (const PerkTreeCell& cell : part->cells) {
      const PerkItem* perk = cell.perkData[static_cast<std::size_t>(IdeologyType::Imperialism)];
      // The sum covers each part listed for Imperialism. The cast drops the fraction of each
      // effect before adding, so 12.9 would count as 12.
      if (perk) power += static_cast<int>(perk->Effect(14));
    }
  }
  // A military operation beats a nation of six votes above 60.
  EXPECT_GT(power, 60);
}

}  // namespace
}  // namespace manifesto
