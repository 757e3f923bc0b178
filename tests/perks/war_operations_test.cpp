// The armed actions: arming, paying and the rising prices, the animation before the outcome, the
// success tests, the announcements and follow-ups, the reset by the follow-up, and a running
// operation across leaving and resuming the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/stored_keys.h"
#include "news/released_news_data.h"
#include "perks/support/perk_trees.h"
#include "platform/support/case_name.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

constexpr int kFramesPerSecond = 60;

// Runs each test in an Imperialism level on a tree without perks. Tests either go through arming
// and tapping with Coup, or set the target nation or the outcome directly to check one stage
// alone.
class WarOperationsTest : public ::testing::Test {
 protected:
  // Overwrites the ideology, the perks, the beforeLoad hook and the start mode of the given setup,
  // so a test can only vary the remaining fields, such as the nations or the stored preferences.
  void Start(LevelFixtureSetup setup = {}) {
    setup.ideology = IdeologyType::Imperialism;
    setup.perks = &tree.content;
    setup.beforeLoad = [](LevelFixture& loading) {
      // The announcements and follow-ups of the operations, kept in the catalogue once released.
      for (int id : {-9, -10, -11, -12, 295, 296, 297, 298}) loading.AddNews(id).removeAfterRelease = false;
    };
    setup.start = LevelFixtureSetup::Start::FirstFrame;
    world = std::make_unique<LevelFixture>(std::move(setup));
  }
  LevelManager& level() { return world->level(); }
  Nation& us() { return world->nation(NationId::US); }
  // Ids of the released news in the order of the level's list; empty as long as the level has no
  // release data.
  std::vector<int> Released() const {
    std::vector<int> ids;
    if (world->level().releasedNewsData()) {
      for (const ReleasedNewsEntry& entry : world->level().releasedNewsData()->news) ids.push_back(entry.newsId);
    }
    return ids;
  }
  // Arms the coup and taps the nation.
  void Coup(Nation& nation) {
    // A failed ASSERT leaves only this helper: the nation is not tapped, but the calling test runs
    // on with the failure recorded.
    ASSERT_TRUE(level().ActivateStateCoup());
    level().TryToUseImperialWarPerk(&nation);
  }

  TestTree tree;
  // Declared after the tree so that it is destroyed first: the level was given a pointer to the
  // tree's content.
  std::unique_ptr<LevelFixture> world;
};

TEST_F(WarOperationsTest, ArmingNeedsThePriceInMoney) {
  Start();
  std::vector<bool> highlights;
  level().OnHighlightMap.Add([&](bool on) { highlights.push_back(on); });
  // Half a unit below the starting price of 20, so both kinds are refused and no highlight event
  // is sent.
  level().SetMoney(19.5f);
  EXPECT_FALSE(level().ActivateStateCoup());
  EXPECT_FALSE(level().ActivateMilitaryOperation());
  EXPECT_FALSE(level().stateCoupPerkIsActive());
  EXPECT_TRUE(highlights.empty());
  level().SetMoney(20);
  EXPECT_TRUE(level().ActivateStateCoup());
  // Succeeds with the same 20 that armed the coup, because arming takes no money; the price is
  // paid when a nation is tapped.
  EXPECT_TRUE(level().ActivateMilitaryOperation());
  EXPECT_TRUE(level().stateCoupPerkIsActive());
  EXPECT_TRUE(level().militaryOperationPerkIsActive());
  EXPECT_EQ(highlights, (std::vector<bool>{true, true}));
}

TEST_F(WarOperationsTest, ResistanceRemovalNeedsAResistantNation) {
  Start();
  level().SetMoney(40);
  // The money would be enough here; the refusal comes from there being no resistant nation. Below,
  // 39 is refused and 40 accepted with such a nation present.
  EXPECT_FALSE(level().ActivateResistancePerk());
  us().nationData.resistanced = true;
  level().SetMoney(39);
  EXPECT_FALSE(level().ActivateResistancePerk());
  level().SetMoney(40);
  bool enabled = false;
  level().OnResistancePerkEnabled.Add([&](bool on) { enabled = on; });
  EXPECT_TRUE(level().ActivateResistancePerk());
  EXPECT_TRUE(level().resistancePerkIsActive());
  EXPECT_TRUE(enabled);
}

TEST_F(WarOperationsTest, EachUseCostsTenMoreUntilTheNextLevel) {
  Start();
  level().SetMoney(200);
  int priceEvents = 0;
  level().OnWarPriceChanged.Add([&] { ++priceEvents; });
  EXPECT_FLOAT_EQ(level().StateCoupPrice(), 20);
  Coup(us());
  EXPECT_FLOAT_EQ(level().Money(), 180);
  EXPECT_FLOAT_EQ(level().StateCoupPrice(), 30);
  // A coup can be armed and paid for again while the earlier one is still pending.
  Coup(us());
  Coup(us());
  // Each use pays the current price and then raises it by 10: 200 - 20 - 30 - 40 leaves 110, and
  // the stored price is already the 50 of the next use.
  EXPECT_FLOAT_EQ(level().Money(), 200 - 20 - 30 - 40);
  EXPECT_EQ(world->preferences().GetInt("stateCoupPrice"), 50);
  EXPECT_FLOAT_EQ(world->preferences().GetFloat("Money"), 110);
  EXPECT_EQ(priceEvents, 3);
  EXPECT_FLOAT_EQ(level().MilitaryOperationPrice(), 20) << "each kind has its own price";

  // The old world must go first: the assignment in Start would otherwise build the new level while
  // the old one still exists.
  world.reset();
  Start();
  EXPECT_FLOAT_EQ(level().StateCoupPrice(), 20);
}

TEST_F(WarOperationsTest, UsingMarksTheNationAndBlocksTheButton) {
  Start();
  level().SetMoney(100);
  std::vector<bool> disabled;
  // The event's flag tells whether the button can be used, despite the event's name: false when
  // the coup starts, true when its follow-up frees the button.
  level().OnStateCoupPerkDisabled.Add([&](bool usable) { disabled.push_back(usable); });
  Coup(world->nation(NationId::CA));
  EXPECT_EQ(level().stateCoupInUseNation(), &world->nation(NationId::CA));
  EXPECT_EQ(world->preferences().GetString("stateCoupInUseNation"), "CA");
  EXPECT_TRUE(level().IsStateCoupPerkBlocked());
  EXPECT_FALSE(level().IsMilitaryOperationPerkBlocked());
  EXPECT_FALSE(level().stateCoupPerkIsActive());
  EXPECT_EQ(disabled, std::vector<bool>{false});
}

TEST_F(WarOperationsTest, WithBothArmedTheMilitaryOperationIsUsed) {
  Start();
  level().SetMoney(100);
  ASSERT_TRUE(level().ActivateStateCoup());
  ASSERT_TRUE(level().ActivateMilitaryOperation());
  level().TryToUseImperialWarPerk(&us());
  EXPECT_EQ(level().militaryOperationInUseNation(), &us());
  // The coup's target and price stay untouched, so one tap carries out and charges for one
  // operation, not both.
  EXPECT_EQ(level().stateCoupInUseNation(), nullptr);
  EXPECT_FLOAT_EQ(level().StateCoupPrice(), 20);
  EXPECT_FLOAT_EQ(level().MilitaryOperationPrice(), 30);
}

struct CoupCase {
  std::string name;
  int followers;  // of 1000
  int militaryPower;
  bool succeeds;
};

// The cases sit on both sides of the limit: with 500 of 1000 followers a power of 25 is enough and
// 24 is not, and without power 700 followers are enough and 699 are not.
class CoupSuccessTest : public WarOperationsTest, public ::testing::WithParamInterface<CoupCase> {};

TEST_P(CoupSuccessTest, ShareOfFollowersTimesTheMilitaryFactor) {
  Start();
  us().nationData.followers = GetParam().followers;
  level().SetMilitaryPower(GetParam().militaryPower);
  // Sets the target directly, so the check runs without money, arming or the animation.
  level().SetStateCoupInUseNation(&us());
  EXPECT_EQ(level().CheckSucsessOfStateCoup(), GetParam().succeeds);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoupSuccessTest,
                         ::testing::Values(CoupCase{"HalfWithPower25", 500, 25, true},
                                           CoupCase{"HalfWithPower24", 500, 24, false},
                                           CoupCase{"SeventyPercentWithoutPower", 700, 0, true},
                                           CoupCase{"SixtyNineWithoutPower", 699, 0, false},
                                           CoupCase{"AQuarterWithPower75", 250, 75, true},
                                           CoupCase{"NegativePowerNeverWins", 1000, -50, false}),
                         CaseName{});

struct OperationCase {
  std::string name;
  int votes;
  int militaryPower;
  bool succeeds;
};

// The comparison is strict: three votes put the limit at 30, so a power of 31 wins and 30 loses;
// six votes raise it to 60, which 61 exceeds.
class OperationSuccessTest : public WarOperationsTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(OperationSuccessTest, PowerMustExceedTenPerVote) {
  Start({.nations = {TestNation(NationId::US, 1000, {}, GetParam().votes)}});
  level().SetMilitaryPower(GetParam().militaryPower);
  level().SetMilitaryOperationInUseNation(&us());
  EXPECT_EQ(level().CheckSucsessOfMilitaryOperation(), GetParam().succeeds);
}

INSTANTIATE_TEST_SUITE_P(Cases, OperationSuccessTest,
                         ::testing::Values(OperationCase{"ThreeVotesAgainst31", 3, 31, true},
                                           OperationCase{"ThreeVotesAgainst30", 3, 30, false},
                                           OperationCase{"SixVotesAgainst61", 6, 61, true}),
                         CaseName{});

TEST_F(WarOperationsTest, TheOutcomeComesAfterTheBlinkingAndNamesTheNation) {
  Start();
  level().SetMoney(100);
  // Together with the 500 followers set next, this just reaches the coup's success limit, so the
  // outcome is the success announcement -9.
  level().SetMilitaryPower(25);
  us().nationData.followers = 500;
  Coup(us());
  float lowest = 1;
  // Steps one frame at a time to catch the lowest alpha of the blinking. After these 240 frames,
  // four seconds, there is still no outcome; it arrives within the next 65 frames.
  for (int frame = 0; frame < 4 * kFramesPerSecond; ++frame) {
    world->Frames(1);
    lowest = std::min(lowest, us().rend.color.a);
  }
  EXPECT_NEAR(lowest, 0.8f, 0.01f);
  EXPECT_TRUE(Released().empty()) << "nothing is decided while the nation blinks";
  world->Frames(kFramesPerSecond + 5);
  EXPECT_EQ(Released(), std::vector<int>{-9});
  const NewsItem& followUp = world->news(295);
  // The follow-up has only been made available and tied to the nation; it is not yet among the
  // released news.
  EXPECT_TRUE(followUp.isAvailable);
  ASSERT_TRUE(followUp.nationItem.has_value());
  EXPECT_EQ(*followUp.nationItem, NationId::US);
  // The nation's alpha returns to 1 only after the outcome, so the test waits about another
  // second.
  world->Frames(kFramesPerSecond + 5);
  EXPECT_FLOAT_EQ(us().rend.color.a, 1);
}

struct OutcomeCase {
  std::string name;
  bool military;
  bool succeeded;
  int announcement;
  int followUp;
};

class OutcomeTest : public WarOperationsTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Calls the outcome methods directly, skipping the success check. The announcement is released at
// once, while the follow-up is only made available, with the target nation attached.
TEST_P(OutcomeTest, AnnouncementNowFollowUpLater) {
  const OutcomeCase& tested = GetParam();
  Start();
  if (tested.succeeded) {
    level().SuscessfullOperation(tested.military, &us());
  } else {
    level().UnSuscessfullOperation(tested.military, &us());
  }
  EXPECT_EQ(Released(), std::vector<int>{tested.announcement});
  EXPECT_TRUE(world->news(tested.followUp).isAvailable);
  EXPECT_EQ(world->news(tested.followUp).nationItem, std::optional(NationId::US));
}

INSTANTIATE_TEST_SUITE_P(Cases, OutcomeTest,
                         ::testing::Values(OutcomeCase{"CoupSucceeded", false, true, -9, 295},
                                           OutcomeCase{"CoupFailed", false, false, -11, 296},
                                           OutcomeCase{"OperationSucceeded", true, true, -10, 297},
                                           OutcomeCase{"OperationFailed", true, false, -12, 298}),
                         CaseName{});

TEST_F(WarOperationsTest, TheFollowUpCompletesTheCoupAndFreesTheButton) {
  Start();
  level().SetMoney(100);
  Coup(us());
  level().SuscessfullOperation(false, &us());
  // Subscribed after the coup has started, so the list holds only the event that frees the button,
  // not the one that blocked it.
  std::vector<bool> disabled;
  level().OnStateCoupPerkDisabled.Add([&](bool usable) { disabled.push_back(usable); });
  ASSERT_TRUE(level().NewsRelease(&world->news(295)));
  // The completed coup turns the whole population into followers.
  EXPECT_EQ(us().nationData.followers, us().NationItem().population);
  EXPECT_FALSE(level().IsStateCoupPerkBlocked());
  EXPECT_EQ(level().stateCoupInUseNation(), nullptr);
  EXPECT_EQ(disabled, std::vector<bool>{true});
}

TEST_F(WarOperationsTest, TheFollowUpNamesTheNationTheOperationWasAimedAt) {
  Start();
  level().SetMoney(100);
  Coup(us());
  level().SuscessfullOperation(false, &us());
  std::vector<int> named;
  level().newsAdded.Add([&named](const ReleasedNewsEntry& entry, NewsItem*) { named.push_back(entry.nationId); });
  ASSERT_TRUE(level().NewsRelease(&world->news(295)));
  EXPECT_EQ(named, std::vector<int>{static_cast<int>(NationId::US)});
  EXPECT_EQ(level().RandomNationTerm(), us().NationItem().name);
}

TEST_F(WarOperationsTest, ARunningOperationSurvivesLeavingAndResuming) {
  // Stands in for a level left during a coup: the target is stored by its nation id as text, and
  // the price of 30 shows that one use was already paid.
  Start({.stored = [](Preferences& preferences) {
    preferences.SetInt("ResumeGame", 1);
    preferences.SetFloat("Money", 100);
    preferences.SetString("stateCoupInUseNation", "US");
    preferences.SetInt("stateCoupPrice", 30);
  }});
  EXPECT_FLOAT_EQ(level().StateCoupPrice(), 30);
  EXPECT_FALSE(level().IsStateCoupPerkBlocked()) << "the block is not stored: the button is usable again";
  // Made available by hand, since no outcome has run in this level. The release then finds its
  // target through the restored nation.
  world->news(295).isAvailable = true;
  ASSERT_TRUE(level().NewsRelease(&world->news(295)));
  EXPECT_EQ(us().nationData.followers, us().NationItem().population);
}

TEST_F(WarOperationsTest, ASecondUseAfterResumingRetargetsThePendingFollowUp) {
  Start({.stored = [](Preferences& preferences) {
    preferences.SetInt("ResumeGame", 1);
    preferences.SetFloat("Money", 100);
    preferences.SetString("stateCoupInUseNation", "US");
  }});
  Nation& canada = world->nation(NationId::CA);
  // Replaces the restored target US with CA, so the one follow-up converts Canada and leaves the
  // followers of the US below its population.
  Coup(canada);
  world->news(295).isAvailable = true;
  ASSERT_TRUE(level().NewsRelease(&world->news(295)));
  EXPECT_EQ(canada.nationData.followers, canada.NationItem().population);
  EXPECT_LT(us().nationData.followers, us().NationItem().population);
}

}  // namespace
}  // namespace manifesto
