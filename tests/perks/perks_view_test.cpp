// The tree's arrangement by ideology: which branches a level keeps, which part is shown, and
// which slots can then be tapped.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/ideology_rules.h"
#include "perks/perk_tree_builder.h"
#include "perks/support/perk_trees.h"
#include "platform/clock.h"
#include "platform/hit_testing.h"
#include "platform/input_state.h"
#include "platform/support/case_name.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using Start = LevelFixtureSetup::Start;

using State = PerkSlot::State;

// One perk in each part of every branch and in the shared tree for every other ideology; ids are
// 100 × (ideology + 1) plus the part.
TestTree EveryPart() {
  TestTree tree;
  for (int index = 0; index < kIdeologyCount; ++index) {
    // The cast relies on the enumerators counting up from 0 without gaps. Imperialism, index 1,
    // gets base 200 and so the ids 201, 202 and 203.
    const auto ideology = static_cast<IdeologyType>(index);
    const int base = 100 * (index + 1);
    tree.Perk(base + 1, ideology);
    // An ideology without a branch of its own stops here with one perk, so Militarism, index 6,
    // has just 701.
    if (!RulesOf(ideology).ownPerkBranch) continue;
    tree.Place(tree.Add(base + 2), ideology, "additional");
    if (ideology == IdeologyType::Imperialism) tree.Place(tree.Add(base + 3), ideology, "war");
  }
  return tree;
}

// The ids keep the order of the slot list and any repeats, so comparing the result checks order
// and count as well as membership. Each slot must hold a perk, as the pointer is followed
// unchecked.
std::vector<int> CollectedIds(LevelManager& level) {
  std::vector<int> ids;
  for (const PerkSlot* slot : level.slotsData()) ids.push_back(slot->GetPerkItem()->id);
  return ids;
}

// The expected ids stand in slot-list order. `hasParts` tells a branch with parts to switch
// between from the shared tree, where the view has no main part.
struct ArrangementCase {
  std::string name;
  IdeologyType ideology;
  std::vector<int> collected;
  bool hasParts;
};

class ArrangementTest : public ::testing::TestWithParam<ArrangementCase> {};

TEST_P(ArrangementTest, OnlyTheIdeologysOwnBranchesAreCollected) {
  TestTree tree = EveryPart();
  // The fixture gets a pointer into `tree`, so the tree is declared first and destroyed last.
  LevelFixture world({.ideology = GetParam().ideology, .perks = &tree.content, .start = Start::FirstFrame});
  EXPECT_EQ(CollectedIds(world.level()), GetParam().collected);
  EXPECT_EQ(world.level().SlotsCount(), static_cast<int>(GetParam().collected.size()));
  PerksView& view = world.view();
  // One of the two arrangements survives. With parts, `_othersParent` is destroyed and
  // `_newParent` stays; without them it is the other way round and `_mainParent` is null.
  EXPECT_EQ(view._mainParent != nullptr, GetParam().hasParts);
  EXPECT_EQ(view._othersParent->IsDestroyed(), GetParam().hasParts);
  EXPECT_EQ(view._newParent->IsDestroyed(), !GetParam().hasParts);
}

// The ids follow from the enumerator's index: Ecologism is 5, which gives 601 and 602. Militarism,
// Pacifism and Capitalism have no branch of their own and collect one id each.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrangementTest,
    ::testing::Values(ArrangementCase{"Communism", IdeologyType::Communism, {101, 102}, true},
                      ArrangementCase{"Imperialism", IdeologyType::Imperialism, {201, 202, 203}, true},
                      ArrangementCase{"Ecologism", IdeologyType::Ecologism, {601, 602}, true},
                      ArrangementCase{"Militarism", IdeologyType::Militarism, {701}, false},
                      ArrangementCase{"Capitalism", IdeologyType::Capitalism, {901}, false},
                      ArrangementCase{"Pacifism", IdeologyType::Pacifism, {801}, false}),
    CaseName{});

TEST(PerksViewTest, TheOtherBranchesSlotsAreGoneAtOnce) {
  TestTree tree = EveryPart();
  LevelFixture world({.ideology = IdeologyType::Anarchy, .perks = &tree.content, .start = Start::FirstFrame});
  PerksView& view = world.view();
  // These checks come before any further frame is run, so the destruction must be visible straight
  // after the first one.
  EXPECT_TRUE(view._communismParent->IsDestroyed());
  EXPECT_TRUE(view._imperialismWarParent->IsDestroyed());
  EXPECT_TRUE(view._communismMainParent->Slots().empty()) << "the freed slots are forgotten";
  EXPECT_FALSE(view._anarchismParent->IsDestroyed());
  // Showing and hiding after the frame that freed them touches no freed slot.
  world.Frames(2);
  view.Root().SetActive(true);
  view.Show(false);
  // Anarchy is index 2, so 302 is its additional perk, and the `Show(false)` above has made that
  // part the active one.
  EXPECT_TRUE(world.slot(302).IsTappable());
}

TEST(PerksViewTest, ANodeWithoutAPerkForTheIdeologyLeavesTheSharedTree) {
  TestTree tree;
  tree.Perk(5, IdeologyType::Militarism);
  tree.Perk(7, IdeologyType::Militarism);
  // The last cell, perk 7's, now also holds perk 6 for Pacifism. Perk 5's cell holds nothing for
  // Pacifism, so its node has to go and one slot remains.
  tree.content.shared.cells.back().perkData[static_cast<std::size_t>(IdeologyType::Pacifism)] = &tree.Add(6);
  LevelFixture world({.ideology = IdeologyType::Pacifism, .perks = &tree.content, .start = Start::FirstFrame});
  world.Frames(2);
  // The size is asserted because the next line indexes the list.
  ASSERT_EQ(world.view()._othersParent->Slots().size(), 1u);
  EXPECT_EQ(world.view()._othersParent->Slots()[0], &world.slot(6));
  EXPECT_EQ(world.level().SlotsCount(), 1);
  // Showing the tree after the removed slot is freed touches only the slot that is left.
  world.view().Root().SetActive(true);
  EXPECT_TRUE(world.slot(6).IsTappable());
}

TEST(PerksViewTest, ShowSwitchesBetweenTheParts) {
  TestTree tree = EveryPart();
  LevelFixture world({.ideology = IdeologyType::Imperialism, .perks = &tree.content, .start = Start::FirstFrame});
  PerksView& view = world.view();
  int warOpened = 0;
  view.OnImperialismWarOpened.Add([&] { ++warOpened; });
  EXPECT_TRUE(view._mainParent->IsActive());
  EXPECT_FALSE(view._additionalParent->IsActive());
  // The first argument chooses between the main part (true) and the additional part (false).
  view.Show(false);
  EXPECT_FALSE(view._mainParent->IsActive());
  EXPECT_TRUE(view._additionalParent->IsActive());
  EXPECT_FALSE(view._warParent->IsActive());
  // The war flag outranks the first argument: with both true the war part shows and the main part
  // stays hidden.
  view.Show(true, true);
  EXPECT_FALSE(view._mainParent->IsActive());
  EXPECT_FALSE(view._additionalParent->IsActive());
  EXPECT_TRUE(view._warParent->IsActive());
  // The event is raised by opening the war part; the earlier `Show(false)` did not raise it.
  EXPECT_EQ(warOpened, 1);
  view.Show(true);
  EXPECT_TRUE(view._mainParent->IsActive());
  EXPECT_FALSE(view._warParent->IsActive());
}

TEST(PerksViewTest, WithoutAWarPartTheWarTabShowsTheRequestedPart) {
  TestTree tree = EveryPart();
  // The default ideology here has perks 101 and 102 but no war part, so the war flag falls back to
  // the first argument and the event stays silent.
  LevelFixture world({.perks = &tree.content, .start = Start::FirstFrame});
  PerksView& view = world.view();
  int warOpened = 0;
  view.OnImperialismWarOpened.Add([&] { ++warOpened; });
  view.Show(false, true);
  EXPECT_TRUE(view._additionalParent->IsActive());
  EXPECT_EQ(warOpened, 0);
}

TEST(PerksViewTest, OnlyShownSlotsCanBeTappedAndATapSelectsThem) {
  TestTree tree = EveryPart();
  LevelFixture world({.perks = &tree.content, .start = Start::FirstFrame});
  PerkSlot& main = world.slot(101);
  PerkSlot& additional = world.slot(102);
  HitTesting& hits = world.engine().hitTesting();
  // Raycast takes a bit mask, so the layer number is turned into the bit at that place.
  const std::uint32_t mask = 1u << LevelFixture::kTapLayer;
  EXPECT_FALSE(hits.Raycast(main.position, mask)) << "the tree starts hidden";

  world.view().Root().SetActive(true);
  EXPECT_TRUE(main.IsTappable());
  EXPECT_FALSE(additional.IsTappable());
  const auto hit = hits.Raycast(main.position, mask);
  // The hit is asserted before it is dereferenced, so a miss ends the test instead of reading an
  // empty result.
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->owner, &main);
  // The parts share their places; the hidden part's slot is never the one hit.
  EXPECT_EQ(additional.position, main.position);
  EXPECT_EQ(hits.Raycast(additional.position, mask)->owner, &main);

  std::vector<PerkSlot*> selected;
  world.level().onSlotSelected.Add([&](PerkSlot* slot) { selected.push_back(slot); });
  // Press and release go into separate frames, each opened with BeginFrame, so the engine sees the
  // pointer go down in one step and up in the next.
  InputState& input = world.engine().input();
  input.BeginFrame();
  input.OnPointerPressed(main.position);
  world.engine().RunFrame(Clock::kFixedStep);
  input.BeginFrame();
  input.OnPointerReleased(main.position);
  world.engine().RunFrame(Clock::kFixedStep);
  // The list must hold the slot once: neither the press nor the release may add a second
  // selection.
  EXPECT_EQ(selected, std::vector<PerkSlot*>{&main});
}

TEST(PerksViewTest, DuringTheTutorialALockedSlotIgnoresTheTap) {
  TestTree tree;
  tree.Perk(5);
  tree.Perk(6).requiredPerks = {5};
  // Perk 6 is locked because perk 5 is not bought. SelectPerkSlot is called directly, so the
  // refusal is tested in the level itself and not in the hit test.
  LevelFixture world({.tutorialDone = false, .perks = &tree.content, .start = Start::FirstFrame});
  std::vector<PerkSlot*> selected;
  world.level().onSlotSelected.Add([&](PerkSlot* slot) { selected.push_back(slot); });
  world.level().SelectPerkSlot(&world.slot(6));
  EXPECT_TRUE(selected.empty());
  world.level().SelectPerkSlot(&world.slot(5));
  EXPECT_EQ(selected, std::vector<PerkSlot*>{&world.slot(5)});
}

TEST(PerksViewTest, SlotsSitOnTheHexagonGrid) {
  TestTree tree;
  // The test tree places them in columns 1 and 2 of row 0.
  tree.Perk(5);
  tree.Perk(6);
  LevelFixture world({.perks = &tree.content, .start = Start::FirstFrame});
  // A default layout supplies the cell size, and only differences between slots are compared, so
  // the tree's origin does not matter.
  const PerkTreeLayout layout;
  const Vector2 first = world.slot(5).position;
  const Vector2 second = world.slot(6).position;
  // Odd columns stand half a cell higher and overlap the even ones by a quarter.
  EXPECT_NEAR(second.x - first.x, layout.cell.x * 0.75f, 1e-4f);
  // Perk 5 sits in the odd column 1, so its y is the larger one and the difference is positive.
  EXPECT_NEAR(first.y - second.y, layout.cell.y / 2, 1e-4f);
}

}  // namespace
}  // namespace manifesto
