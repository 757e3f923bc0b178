// The level's heartbeat: reaction growth and its warnings, income, the decrease modes and the
// recession, taps with their timing and the first nation, speeds, pause and bonuses, the daily log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "bonuses/bonus_item.h"
#include "game/stored_keys.h"
#include "level/game_operations.h"
#include "level/level_modifier_tables.h"
#include "news/released_news_data.h"
#include "platform/audio.h"
#include "platform/preferences.h"
#include "platform/record_json.h"
#include "platform/support/case_name.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

void StoreRunning(Preferences& preferences) { Write(preferences, keys::ResumeGame, 1); }

// The nations are taken by value and moved into the setup. Two of them are the default, enough for
// tests that do not depend on the map.
LevelFixtureSetup Running(IdeologyType ideology,
                          std::vector<NationItem> nations = {TestNation(NationId::US), TestNation(NationId::CA)}) {
  return {.ideology = ideology, .stored = StoreRunning, .nations = std::move(nations)};
}

// Keeps the nations as the test sets them: only the level's own routines run.
void HoldNations(LevelFixture& world) {
  // Stops what is running at the moment of the call, so callers first run a frame to let the level
  // start.
  for (Nation* nation : world.level().nations) nation->StopAllRoutines();
}

// Runs until the reaction routine's next step has been announced.
bool RunUntilReactionStep(LevelFixture& world) {
  bool stepped = false;
  // Counts changes announced from now on, so a reaction set before the call is not taken for the
  // routine's step. The listener refers to a local variable and has to be removed before
  // returning, or the level would later write to a dead one. The limit of 120 frames is two
  // seconds.
  const int id = world.level().reactionChanged.Add([&stepped] { stepped = true; });
  const bool done = world.RunUntil([&stepped] { return stepped; }, 120);
  world.level().reactionChanged.Remove(id);
  return done;
}

struct InfectedCase {
  std::string name;
  int infected;
  float modifier;
};

class ReactionModifierTest : public ::testing::TestWithParam<InfectedCase> {};

TEST_P(ReactionModifierTest, GrowsWithTheInfectedNations) {
  EXPECT_EQ(ReactionModifierByInfected(GetParam().infected), GetParam().modifier);
}

// The rows sit where the factor steps up: one infected nation counts like none, and from eleven on
// the factor stays at 1.0, as the row with 35 shows.
INSTANTIATE_TEST_SUITE_P(Table, ReactionModifierTest,
                         ::testing::Values(InfectedCase{"None", 0, 0.05f}, InfectedCase{"One", 1, 0.05f},
                                           InfectedCase{"Two", 2, 0.1f}, InfectedCase{"Four", 4, 0.25f},
                                           InfectedCase{"Five", 5, 0.4f}, InfectedCase{"Eight", 8, 0.6f},
                                           InfectedCase{"Ten", 10, 0.8f}, InfectedCase{"Eleven", 11, 1.0f},
                                           InfectedCase{"All", 35, 1.0f}),
                         CaseName{});

TEST(ReactionRoutineTest, GrowsByTheUnreachedVotesOfTheInfectedNations) {
  std::vector<NationItem> nations;
  for (int i = 0; i < 12; ++i) nations.push_back(TestNation(static_cast<NationId>(i), 1000, {}, 3));
  LevelFixture world(Running(IdeologyType::Communism, nations));
  world.Frames(1);
  HoldNations(world);
  LevelManager& level = world.level();
  // Eleven infected nations bring the table's factor to 1.0. The twelfth stays uninfected and must
  // add nothing, although all its votes are unreached.
  for (int i = 0; i < 11; ++i) {
    level.nations[static_cast<std::size_t>(i)]->nationData.infected = true;
    level.nations[static_cast<std::size_t>(i)]->nationData.followers = 500;
  }
  const float before = level.Reaction();
  ASSERT_TRUE(RunUntilReactionStep(world));
  // 11 nations x half unreached x 3 votes x (1 x 2) x 1.0.
  EXPECT_FLOAT_EQ(level.Reaction() - before, 33);
  EXPECT_EQ(level.ReactionModifier(), 1.0f);
  // The step stores the new reaction at once, without waiting for the daily save.
  EXPECT_EQ(ReadFloat(world.engine().preferences(), keys::Reaction), level.Reaction());
}

TEST(ReactionRoutineTest, MilitarismGrowsByDiscontentAndResistance) {
  LevelFixture world(Running(IdeologyType::Militarism,
                             {TestNation(NationId::US), TestNation(NationId::CA), TestNation(NationId::ME)}));
  world.Frames(1);
  HoldNations(world);
  LevelManager& level = world.level();
  level.SetProbabilityDiscontent(0.4f);
  // Two of the three nations resist, so the step is 0.4 x 15 = 6 for discontent plus 2 x 20 = 40
  // for resistance, 46 together. Neither infection nor followers are set, as Militarism does not
  // count them here.
  level.nations[0]->nationData.resistanced = true;
  level.nations[2]->nationData.resistanced = true;
  const float before = level.Reaction();
  ASSERT_TRUE(RunUntilReactionStep(world));
  EXPECT_FLOAT_EQ(level.Reaction() - before, 0.4f * 15 + 2 * 20);
}

TEST(ReactionRoutineTest, StandsStillWhileTheStopReactionBonusRuns) {
  std::vector<NationItem> nations{TestNation(NationId::US), TestNation(NationId::CA)};
  LevelFixture world(Running(IdeologyType::Communism, nations));
  world.Frames(1);
  HoldNations(world);
  LevelManager& level = world.level();
  // An infected nation gives the reaction something to grow from; without one, a reaction of zero
  // would prove nothing about the bonus.
  level.nations[0]->nationData.infected = true;
  BonusItem stop;
  stop.type = BonusItem::BonusType::StopReaction;
  // The effect lasts ten seconds. After nine the reaction must still be zero, and after twelve the
  // mode is over and growth has resumed.
  stop.effectValue = 10;
  level.ApplyBonus(&stop);
  world.Frames(9 * 60);
  EXPECT_EQ(level.Reaction(), 0);
  EXPECT_TRUE(level.StopedReactionMode());
  world.Frames(3 * 60);
  EXPECT_FALSE(level.StopedReactionMode());
  EXPECT_GT(level.Reaction(), 0);
}

TEST(ReactionRoutineTest, CapitalismLosesAtTheLimitAndClassicIdeologiesDoNot) {
  for (IdeologyType ideology : {IdeologyType::Capitalism, IdeologyType::Communism}) {
    LevelFixture world(Running(ideology));
    world.Frames(1);
    HoldNations(world);
    LevelManager& level = world.level();
    std::vector<bool> ends;
    level.endGameCallback.Add([&ends](bool victory, std::int64_t) { ends.push_back(victory); });
    // Put exactly at the limit: reaching it is enough to lose, it need not be passed.
    level.SetReaction(level.MaxReaction());
    // Four seconds cover the delay before an end, so the empty list for Communism means that no
    // defeat was on its way.
    world.Frames(4 * 60);
    if (ideology == IdeologyType::Capitalism) {
      EXPECT_THAT(ends, ElementsAre(false));
      // Growth beyond the limit is cut off, so the value still equals the limit after the further
      // seconds.
      EXPECT_EQ(level.Reaction(), level.MaxReaction());
    } else {
      EXPECT_THAT(ends, IsEmpty());
    }
  }
}

// The share is the reaction as a part of MaxReaction and has to lie inside the band whose news is
// expected; nextShare is the lower edge of the band above.
struct WarningCase {
  std::string name;
  IdeologyType ideology;
  float share;
  int newsId;
  float nextShare;  // of MaxReaction; 0 for no further warning
};

class ReactionWarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(ReactionWarningTest, AnnouncesTheBandTheReactionIsIn) {
  const WarningCase& tested = GetParam();
  LevelFixture world(Running(tested.ideology));
  world.Frames(1);
  HoldNations(world);
  LevelManager& level = world.level();
  // Two separate channels: important news opens a popup, added news goes to the ticker. A reaction
  // warning is expected on both, once.
  std::vector<int> important;
  std::vector<int> added;
  level.importantNewsAdded.Add([&important](NewsItem* news) { important.push_back(news->id); });
  level.newsAdded.Add([&added](const ReleasedNewsEntry& entry, NewsItem*) { added.push_back(entry.newsId); });
  level.SetReaction(level.MaxReaction() * tested.share);
  // Pacifism's reaction does not grow by itself, so wait for the warning rather than a step.
  ASSERT_TRUE(world.RunUntil([&important] { return !important.empty(); }, 120));

  EXPECT_THAT(important, ElementsAre(tested.newsId));
  EXPECT_THAT(added, ElementsAre(tested.newsId));
  // After the last band the threshold becomes the largest float, which no reaction reaches, so no
  // further warning follows.
  const float next = tested.nextShare > 0 ? level.MaxReaction() * tested.nextShare : FLT_MAX;
  EXPECT_EQ(level.reactionWarningValue(), next);
  const Preferences& preferences = world.engine().preferences();
  EXPECT_EQ(ReadFloat(preferences, keys::ReactionWarningValue), next);
  ReleasedNewsData stored;
  // Read back from the stored text rather than from the level, so this also proves that the
  // warning would survive a restart. It belongs to no particular nation and is stored with nation
  // id 0.
  ASSERT_TRUE(FromJson(ReadString(preferences, keys::ReleasedNews), stored, "ReleasedNews"));
  ASSERT_EQ(stored.news.size(), 1u);
  EXPECT_EQ(stored.news[0].newsId, tested.newsId);
  EXPECT_EQ(stored.news[0].nationId, 0);
  EXPECT_EQ(stored.news[0].daysFromStart, world.calendar().DaysFromStart);
  EXPECT_EQ(level.releasedDay(), world.calendar().DaysFromStart);
}

INSTANTIATE_TEST_SUITE_P(Bands, ReactionWarningTest,
                         ::testing::Values(WarningCase{"FirstWarning", IdeologyType::Communism, 0.2f, 901, 0.25f},
                                           WarningCase{"Quarter", IdeologyType::Communism, 0.3f, 902, 0.5f},
                                           WarningCase{"Half", IdeologyType::Communism, 0.6f, 903, 0.75f},
                                           WarningCase{"ThreeQuarters", IdeologyType::Capitalism, 0.8f, 904, 0.9f},
                                           WarningCase{"Last", IdeologyType::Communism, 0.95f, 905, 0},
                                           WarningCase{"PacifismHasItsOwn", IdeologyType::Pacifism, 0.6f, 913, 0.75f}),
                         CaseName{});

TEST(ReactionWarningTest, AFillerBandGoesToTheTickerWithoutAPopup) {
  // Declared ahead of the level, so that the pointer put into the news item stays valid for as
  // long as the level lives.
  const NewsCategory filler;
  LevelFixture world(Running(IdeologyType::Communism));
  world.Frames(1);
  HoldNations(world);
  LevelManager& level = world.level();
  NewsItem& warning = *level.reactionNewsItems.front();
  // Kept to be put back at the end, so that the item does not go on pointing at a local category
  // once the test is over.
  const NewsCategory* written = warning.category;
  warning.category = &filler;
  std::vector<int> important;
  std::vector<int> added;
  level.importantNewsAdded.Add([&important](NewsItem* news) { important.push_back(news->id); });
  level.newsAdded.Add([&added](const ReleasedNewsEntry& entry, NewsItem*) { added.push_back(entry.newsId); });
  level.SetReaction(level.MaxReaction() * 0.2f);
  // Waits on the ticker and not on the popup, which must not come in this test.
  EXPECT_TRUE(world.RunUntil([&added] { return !added.empty(); }, 120));
  EXPECT_THAT(added, ElementsAre(warning.id));
  EXPECT_THAT(important, IsEmpty());
  warning.category = written;
}

TEST(ReactionWarningTest, WaitsWhileNobodyListens) {
  LevelFixture world(Running(IdeologyType::Communism));
  world.Frames(1);
  HoldNations(world);
  LevelManager& level = world.level();
  const float warning = level.reactionWarningValue();
  level.SetReaction(level.MaxReaction() * 0.6f);
  // The helper listens to the reaction alone, so the news still has no listener while the step
  // runs. The threshold must not move and nothing may be recorded as released; otherwise the
  // warning would be used up unseen.
  ASSERT_TRUE(RunUntilReactionStep(world));
  EXPECT_EQ(level.reactionWarningValue(), warning);
  EXPECT_THAT(level.releasedNewsData()->news, IsEmpty());
}

struct IncomeCase {
  std::string name;
  IdeologyType ideology;
  std::int64_t followers;
  float community;
  float addition;
  float income;
};

class IncomeTest : public ::testing::TestWithParam<IncomeCase> {};

TEST_P(IncomeTest, PaysEachGameSecond) {
  const IncomeCase& tested = GetParam();
  LevelFixture world(Running(tested.ideology));
  world.Frames(1);
  HoldNations(world);
  LevelManager& level = world.level();
  // Followers, community and addition are set directly, with the nations' routines stopped, so the
  // next payment is computed from exactly these values.
  level.SetFollowers(tested.followers);
  level.SetCommunity(tested.community);
  level.SetCommunityAdditionValue(tested.addition);
  const float before = level.Money();
  int paid = 0;
  level.moneyChanged.Add([&paid] { ++paid; });
  // A payment comes once per game second, that is 60 frames; 90 leave a margin but are too few for
  // two full seconds. Waiting stops at the first payment, so the money has grown by one income.
  ASSERT_TRUE(world.RunUntil([&paid] { return paid > 0; }, 90));
  EXPECT_FLOAT_EQ(level.MoneyPerSecond(), tested.income);
  EXPECT_FLOAT_EQ(level.Money(), before + tested.income);
  const Preferences& preferences = world.engine().preferences();
  EXPECT_EQ(ReadFloat(preferences, keys::Money), level.Money());
  EXPECT_EQ(ReadFloat(preferences, keys::MoneyPerSecond), level.MoneyPerSecond());
}

// The addition is simply added: 0.65 + 0.3 = 0.95. With 1999 followers the first term counts one
// whole thousand, while the last takes the exact 0.001999 million. Militarism and Pacifism pay
// eight times the community, 8 x 0.22 = 1.76 and 8 x 0.05 = 0.4; the 500 followers and the
// addition of 5 in the Militarism row change nothing.
INSTANTIATE_TEST_SUITE_P(
    Formula, IncomeTest,
    ::testing::Values(IncomeCase{"NoFollowers", IdeologyType::Communism, 0, 0.05f, 0, 0.65f},
                      IncomeCase{"NoFollowersWithAddition", IdeologyType::Capitalism, 0, 0.05f, 0.3f, 0.95f},
                      IncomeCase{"AMillionFollowers", IdeologyType::Communism, 1000000, 0.05f, 0, 0.750075f},
                      IncomeCase{"ThousandsAreWhole", IdeologyType::Anarchy, 1999, 0.5f, 0,
                                 0.001f + 0.05f + 0.6f + 0.75f * 0.001999f * 0.001f},
                      IncomeCase{"MilitarismByCommunity", IdeologyType::Militarism, 500, 0.22f, 5, 1.76f},
                      IncomeCase{"PacifismByCommunity", IdeologyType::Pacifism, 0, 0.05f, 0, 0.4f}),
    CaseName{});

TEST(IncomeTest, NoMoneyBeforeTheLevelRunsOrDuringTheTutorial) {
  for (bool tutorialDone : {true, false}) {
    // With the tutorial done, no nation has been tapped yet, so the level is not running. With it
    // open, the speed is set running by hand, so that the tutorial itself must be what withholds
    // the income. Both passes keep the starting 200.
    LevelFixture world({.tutorialDone = tutorialDone});
    if (!tutorialDone) world.level().Speed().SetRunning(true);
    world.Frames(3 * 60);
    EXPECT_EQ(world.level().Money(), 200);
    EXPECT_EQ(world.level().MoneyPerSecond(), 0);
  }
}

// One step of the decrease modes: what is switched on, the values before it and the values
// expected after one frame.
struct FloorCase {
  std::string name;
  IdeologyType ideology;
  float recession;
  bool imperialRecession;  // the mode a perk switches on
  bool appealMode;
  bool communityMode;
  float appeal;
  float community;
  float appealAfter;
  float communityAfter;
};

class DecreaseFloorTest : public ::testing::TestWithParam<FloorCase> {};

TEST_P(DecreaseFloorTest, StepsToTheFloorOfTheResult) {
  const FloorCase& tested = GetParam();
  LevelFixture world(Running(tested.ideology));
  LevelManager& level = world.level();
  // Everything is set before the first frame, because that frame already takes a step and later
  // ones would have to wait for the timer.
  level.SetRecession(tested.recession);
  level.SetIncomeDecreaseMode(tested.imperialRecession);
  level.SetAppealDecreseMode(tested.appealMode);
  level.SetCommunityDecreaseMode(tested.communityMode);
  level.SetAppeal(tested.appeal);
  level.SetCommunity(tested.community);
  world.Frames(1);
  EXPECT_FLOAT_EQ(level.Appeal(), tested.appealAfter);
  EXPECT_FLOAT_EQ(level.Community(), tested.communityAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DecreaseFloorTest,
    ::testing::Values(
        FloorCase{"RecessionStep", IdeologyType::Capitalism, 0.8f, false, false, false, 0.05f, 0.5f, 0.05f, 0.42f},
        FloorCase{"RecessionRaisesToItsFloor", IdeologyType::Capitalism, 0.8f, false, false, false, 0.05f, 0.05f, 0.05f,
                  0.1f},
        FloorCase{"NoRecessionBelowItsStart", IdeologyType::Capitalism, 0.69f, false, false, false, 0.05f, 0.5f, 0.05f,
                  0.5f},
        FloorCase{"ImperialRecession", IdeologyType::Imperialism, 0.8f, true, false, false, 0.05f, 0.5f, 0.05f, 0.48f},
        FloorCase{"ImperialRecessionOnlyByPerk", IdeologyType::Imperialism, 0.8f, false, false, false, 0.05f, 0.5f,
                  0.05f, 0.5f},
        FloorCase{"ImperialFloor", IdeologyType::Imperialism, 0, true, false, false, 0.05f, 0.015f, 0.05f, 0.01f},
        FloorCase{"AppealStep", IdeologyType::Anarchy, 0, false, true, false, 0.5f, 0.5f, 0.488f, 0.5f},
        FloorCase{"AppealRaisesToItsFloor", IdeologyType::Anarchy, 0, false, true, false, 0.02f, 0.5f, 0.03f, 0.5f},
        FloorCase{"CommunityStep", IdeologyType::Communism, 0, false, false, true, 0.5f, 0.5f, 0.5f, 0.4988f},
        FloorCase{"CommunityRaisesToItsFloor", IdeologyType::Communism, 0, false, false, true, 0.5f, 0.04f, 0.5f,
                  0.05f}),
    CaseName{});

TEST(DecreaseModeTest, StepsEveryFiveGameSecondsAndRecessionEndsAtZero) {
  LevelFixture world(Running(IdeologyType::Capitalism));
  LevelManager& level = world.level();
  level.SetRecession(0.8f);
  // Starting from the full value leaves room for several steps above the floor, so each step is a
  // real change and is announced.
  level.SetCommunity(1);
  int steps = 0;
  level.communityChanged.Add([&steps] { ++steps; });
  world.Frames(1);
  EXPECT_TRUE(level.incomeDecreaseMode());
  // One frame more than five seconds: the first frame took one step and the timer brings the
  // second, hence two.
  world.Frames(5 * 60 + 1);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(ReadInt(world.engine().preferences(), keys::IncomeDecreaseMode), 1);
  level.SetRecession(0);
  // The end of the mode does not wait for the five-second timer; the next frame clears it and its
  // stored flag.
  world.Frames(1);
  EXPECT_FALSE(level.incomeDecreaseMode());
  EXPECT_EQ(ReadInt(world.engine().preferences(), keys::IncomeDecreaseMode), 0);
}

// Taps.

class TapTest : public ::testing::Test {
 protected:
  // The callbacks refer to the fixture's counters. The levels are local to the test bodies and so
  // are gone before the fixture is. Call it after any taps that should not be counted.
  void Listen(LevelFixture& world) {
    world.level().OnClicked.Add([this](bool) { ++clicks; });
    world.level().AddOnNationSelected([this](Nation* nation) { selected.push_back(nation); });
  }
  int clicks = 0;
  // A null entry stands for a tap that hit no nation, which differs from no entry at all.
  std::vector<Nation*> selected;
};

struct HoldCase {
  std::string name;
  // The length of the touch at 60 frames a second: 15 frames are a quarter of a second.
  int holdFrames;
  bool choosesNation;
  bool finalStep;
};

// TapTest is already a gtest fixture, so only the parameter interface is added beside it.
class TapTimingTest : public TapTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(TapTimingTest, ShortTapsChooseLongerOnesOnlyDisarm) {
  const HoldCase& tested = GetParam();
  LevelFixture world;
  Listen(world);
  LevelManager& level = world.level();
  world.Frames(1);
  // An armed perk makes the final step of a tap visible, since that step disarms it.
  level.SetResistancePerkIsActive(true);
  world.Tap(LevelFixture::CenterOf(1), tested.holdFrames);
  EXPECT_EQ(level.ResumeGame(), tested.choosesNation);
  EXPECT_EQ(world.nation(NationId::CA).nationData.infected, tested.choosesNation);
  // The final step and the choice have different limits. Held for 14 frames (0.23 s) a tap does
  // both; for 18 or 23 (0.30 and 0.38 s) it counts as a click and disarms but chooses nothing; for
  // 30 (0.5 s) it does neither and the perk stays armed.
  EXPECT_EQ(clicks, tested.finalStep ? 1 : 0);
  EXPECT_EQ(level.resistancePerkIsActive(), !tested.finalStep);
}

INSTANTIATE_TEST_SUITE_P(Holds, TapTimingTest,
                         ::testing::Values(HoldCase{"Quick", 1, true, true}, HoldCase{"UnderAQuarter", 14, true, true},
                                           HoldCase{"ThreeTenths", 18, false, true},
                                           HoldCase{"JustUnderTheLimit", 23, false, true},
                                           HoldCase{"HalfASecond", 30, false, false}),
                         CaseName{});

TEST_F(TapTest, FirstNationStartsTheLevel) {
  LevelFixture world;
  world.Frames(1);
  LevelManager& level = world.level();
  world.Tap(LevelFixture::CenterOf(2));
  Nation& chosen = world.nation(NationId::ME);
  EXPECT_TRUE(level.ResumeGame());
  EXPECT_TRUE(chosen.nationData.infected);
  EXPECT_EQ(level.FirstSelectedNationIndex(), static_cast<int>(NationId::ME));
  const Preferences& preferences = world.engine().preferences();
  // The start is stored at once, so a game left right after its first tap can be resumed with the
  // same first nation.
  EXPECT_EQ(ReadInt(preferences, keys::ResumeGame), 1);
  EXPECT_EQ(ReadInt(preferences, keys::FirstSelectedNation), static_cast<int>(NationId::ME));
  EXPECT_EQ(ReadFloat(preferences, keys::ReactionByPerksModifier), 1);
  // The level now runs: a second tap only selects.
  Listen(world);
  // Listening began after the first tap, so the list holds this selection alone.
  world.Tap(LevelFixture::CenterOf(0));
  EXPECT_THAT(selected, ElementsAre(&world.nation(NationId::US)));
  EXPECT_FALSE(world.nation(NationId::US).nationData.infected);
}

TEST_F(TapTest, EcologismsFirstNationRaisesTheReactionFactor) {
  LevelFixture world({.ideology = IdeologyType::Ecologism});
  world.Frames(1);
  world.Tap(LevelFixture::CenterOf(0));
  // The same factor is 1 after an ordinary first nation, as the test before shows.
  EXPECT_EQ(world.level().reactionByPerksModifier(), 1.8f);
}

TEST_F(TapTest, FreedomModesFirstNationStartsWithItsShare) {
  FreedomModeData settings;
  settings.FirstNationFollowersPercent = 12;
  settings.MaxReaction = 1000;
  LevelFixture world({.freedom = settings, .nations = {TestNation(NationId::US, 5000)}});
  world.Frames(1);
  world.Tap(LevelFixture::CenterOf(0));
  // 12 percent of a population of 5000 is 600.
  EXPECT_EQ(world.nation(NationId::US).nationData.followers, 600);
}

TEST_F(TapTest, DuringTheTutorialTheFirstNationIsTheUnitedStates) {
  LevelFixture world({.tutorialDone = false});
  world.Frames(1);
  LevelManager& level = world.level();
  // During the tutorial only the United States can be tapped until the level enables them all.
  level.ActivateNationsCollider(true);
  // The tap lands on Canada, now that its collider is enabled, and still the United States becomes
  // the first nation: the tutorial overrides the nation that was hit.
  world.Tap(LevelFixture::CenterOf(1));
  EXPECT_TRUE(world.nation(NationId::US).nationData.infected);
  EXPECT_FALSE(world.nation(NationId::CA).nationData.infected);
  EXPECT_EQ(level.FirstSelectedNationIndex(), static_cast<int>(NationId::US));
  EXPECT_TRUE(level.ResumeGame());
  // The tutorial has no guided steps yet, so it ends at this first one as its last step would.
  EXPECT_TRUE(ReadFlag(world.engine().preferences(), keys::ResumeGame));
  EXPECT_TRUE(ReadFlag(world.engine().preferences(), keys::Tutorial));
}

TEST_F(TapTest, TapOnNothingSelectsNone) {
  LevelFixture world(Running(IdeologyType::Communism));
  Listen(world);
  world.Frames(1);
  // A point outside the map. The tap still counts as a click and reports a null selection, which
  // is how listeners learn that nothing is chosen.
  world.Tap({-50, -50});
  EXPECT_THAT(selected, ElementsAre(nullptr));
  EXPECT_EQ(clicks, 1);
}

TEST_F(TapTest, LockedSelectionAndDisabledCollidersIgnoreNations) {
  LevelFixture world(Running(IdeologyType::Communism));
  Listen(world);
  world.Frames(1);
  LevelManager& level = world.level();
  level.LockNationSelection(true);
  world.Tap(LevelFixture::CenterOf(0));
  // A locked selection reports nothing at all, not even null, while the click itself still counts.
  EXPECT_THAT(selected, IsEmpty());
  EXPECT_EQ(clicks, 1);
  level.LockNationSelection(false);
  level.ActivateNationsCollider(false);
  world.Tap(LevelFixture::CenterOf(0));
  // With the colliders off the tap passes through the nation and ends like a tap on empty ground,
  // with a null selection. The lock is lifted first so that the two cases stay apart.
  EXPECT_THAT(selected, ElementsAre(nullptr));
}

TEST_F(TapTest, TouchOverTheInterfaceSkipsTheWholeFrame) {
  LevelFixture world(Running(IdeologyType::Communism));
  Listen(world);
  world.Frames(1);
  // The interface check needs both a touch and the pointer reported over an element.
  InputState& input = world.engine().input();
  input.OnTouchCount(1);
  input.SetPointerOverInterfaceElement(true);
  const int seconds = world.calendar().SecondsFromStart;
  world.Frames(3 * 60);
  world.Tap(LevelFixture::CenterOf(0));
  // The calendar's seconds do not move in three seconds of frames, so the level's update stops as
  // a whole and not just its tap handling.
  EXPECT_EQ(world.calendar().SecondsFromStart, seconds);
  EXPECT_EQ(clicks, 0);
}

TEST_F(TapTest, PausedFrameHandlesTapsButTheCalendarAndTimersStandStill) {
  LevelFixture world(Running(IdeologyType::Communism));
  Listen(world);
  world.Frames(1);
  LevelManager& level = world.level();
  level.SetAppealDecreseMode(true);
  level.SetAppeal(0.5f);
  // Lets the decrease take its first step and start its timer; the appeal read next is the value
  // that must then hold.
  world.Frames(1);
  const float appeal = level.Appeal();
  level.SetGameSpeed(GameSpeedState::Paused);
  const DateEntry date = world.calendar().CurrentDate();
  const int days = world.calendar().DaysFromStart;
  // Twenty seconds would bring several of the five-second steps and several days if the pause did
  // not hold them back.
  world.Frames(20 * 60);
  EXPECT_EQ(world.calendar().CurrentDate(), date);
  EXPECT_EQ(world.calendar().DaysFromStart, days);
  EXPECT_EQ(level.Appeal(), appeal);
  world.Tap(LevelFixture::CenterOf(1));
  EXPECT_THAT(selected, ElementsAre(&world.nation(NationId::CA)));
}

// Speed and bonuses.

TEST(GameSpeedTest, InterruptionsRestoreTheChosenSpeedAndVolume) {
  LevelFixture world(Running(IdeologyType::Communism));
  world.Frames(1);
  LevelManager& level = world.level();
  const Clock& clock = world.engine().clock();
  GameOperations(level).SelectSpeed(GameSpeedState::Fast);
  // SelectSpeed above records the player's choice, while SetGameSpeed changes just the current
  // speed. That difference lets RestoreGameSpeed return to Fast after an interruption.
  level.SetGameSpeed(GameSpeedState::Paused);
  EXPECT_EQ(clock.TimeScale(), 0);
  EXPECT_EQ(level.SelectedGameSpeed(), GameSpeedState::Fast);
  level.RestoreGameSpeed();
  EXPECT_EQ(level.CurrentGameSpeed(), GameSpeedState::Fast);
  EXPECT_EQ(clock.TimeScale(), 2);
  level.PauseAndMute();
  float volume = 0;
  ASSERT_TRUE(world.engine().audio().GetFloat("MasterVolume", volume));
  EXPECT_EQ(volume, -80);
  EXPECT_TRUE(level.IsPaused());
  EXPECT_EQ(clock.TimeScale(), 0);
  // One call undoes both halves of PauseAndMute: the volume goes from -80 back to 0 and the time
  // scale from 0 back to 2.
  level.RestoreGameSpeed();
  ASSERT_TRUE(world.engine().audio().GetFloat("MasterVolume", volume));
  EXPECT_EQ(volume, 0);
  EXPECT_EQ(clock.TimeScale(), 2);
}

TEST(BonusTest, MaximumPropagandaUsedTwiceEndsAtTheLaterTimeWithTheFirstSavedValue) {
  LevelFixture world(Running(IdeologyType::Communism));
  LevelManager& level = world.level();
  const Clock& clock = world.engine().clock();
  int changes = 0;
  level.propagandaChanged.Add([&changes] { ++changes; });
  std::vector<NewsItem*> announced;
  level.importantNewsAdded.Add([&announced](NewsItem* news) { announced.push_back(news); });
  BonusItem bonus;
  bonus.type = BonusItem::BonusType::MaximumPropaganda;
  bonus.effectValue = 30;

  // Waits for round clock times so that the ends can be reckoned: used at 100 for 30 seconds the
  // bonus would end at 130, and the second use at 110 moves that to 140.
  ASSERT_TRUE(world.RunUntil([&clock] { return clock.Time() >= 100; }, 101 * 60));
  level.SetPropaganda(0.2f);
  // The value before the bonus, 0.2, is set aside here. The second use must not set it aside
  // again, as propaganda then stands at 1 and would stay at its maximum for good.
  level.ApplyBonus(&bonus);
  EXPECT_EQ(level.Propaganda(), 1);
  ASSERT_TRUE(world.RunUntil([&clock] { return clock.Time() >= 110; }, 11 * 60));
  level.ApplyBonus(&bonus);
  // A news received meanwhile changes the value the bonus holds back.
  level.SetPropagandaValidValue(level.propagandaValidValue() + 0.01f);
  // Just before 140 and well after 130, so a bonus ended by its first timer would be noticed here.
  ASSERT_TRUE(world.RunUntil([&clock] { return clock.Time() >= 139.9; }, 30 * 60));
  EXPECT_TRUE(level.MaximumPropagandaMode());
  EXPECT_EQ(level.Propaganda(), 1);
  ASSERT_TRUE(world.RunUntil([&level] { return !level.MaximumPropagandaMode(); }, 60));
  EXPECT_GE(clock.Time(), 140);
  // The 0.2 set aside at the first use plus the 0.01 gained meanwhile. The change went to the held
  // value, so it did not disturb the maximum while the bonus ran.
  EXPECT_FLOAT_EQ(level.Propaganda(), 0.21f);
  EXPECT_EQ(changes, 3);
  // The bonus alone never announced the propaganda threshold.
  EXPECT_THAT(announced, IsEmpty());
}

TEST(BonusTest, MaximumAppealRestoresAndMoneyIsStored) {
  LevelFixture world(Running(IdeologyType::Communism));
  world.Frames(1);
  LevelManager& level = world.level();
  level.SetAppeal(0.1f);
  BonusItem appeal;
  appeal.type = BonusItem::BonusType::MaximumAppeal;
  appeal.effectValue = 2;
  level.ApplyBonus(&appeal);
  EXPECT_EQ(level.Appeal(), 1);
  // The effect lasts two seconds; three are enough to see it end.
  world.Frames(3 * 60);
  EXPECT_FALSE(level.MaximumAppealMode());
  // Compared exactly, because the old value is put back as it was and not computed anew.
  EXPECT_EQ(level.Appeal(), 0.1f);

  BonusItem money;
  money.type = BonusItem::BonusType::AddMoney;
  money.effectValue = 75;
  const float before = level.Money();
  level.ApplyBonus(&money);
  // Applying no bonus must be accepted and change nothing; the sum checked next has grown by the
  // 75 of the real one alone.
  level.ApplyBonus(nullptr);
  EXPECT_EQ(level.Money(), before + 75);
  EXPECT_EQ(ReadFloat(world.engine().preferences(), keys::Money), level.Money());
}

// Daily step.

TEST(DailyStepTest, LogsTheDayAndTheFirstNationUntilItIsCompleted) {
  LevelFixture world;
  world.Frames(1);
  LevelManager& level = world.level();
  world.Tap(LevelFixture::CenterOf(1));
  // Called after the level's own daily step, so it sees the values the step logged.
  DayLog expected;
  // Starts at a value no nation can have, so the later check for more than zero also proves that
  // the callback ran.
  std::int64_t firstNationFollowers = -1;
  world.calendar().OnDayChanges.Add([&] {
    expected = {world.calendar().CurrentDate(), level.Propaganda(), level.Appeal(), level.Reaction(),
                level.Followers()};
    firstNationFollowers = world.nation(NationId::CA).nationData.followers;
  });
  // Five seconds of frames are the limit for three logged days. The condition is tested between
  // frames, so the last day's entry and the values caught by the callback belong to the same day.
  ASSERT_TRUE(world.RunUntil([&level] { return level.LevelState.DayLogs.size() >= 3; }, 5 * 60));
  EXPECT_EQ(level.LevelState.DayLogs.back(), expected);
  EXPECT_GT(firstNationFollowers, 0);
  ASSERT_EQ(level.LevelState.FirstCountryDayLogs.size(), level.LevelState.DayLogs.size());
  // The first nation's log uses the same entry type but fills in the date and followers alone;
  // propaganda, appeal and reaction stay zero.
  EXPECT_EQ(level.LevelState.FirstCountryDayLogs.back(), (DayLog{expected.Date, 0, 0, 0, firstNationFollowers}));
  // Comparing the text shows that the stored state already includes the newest day, not the state
  // of the day before.
  EXPECT_EQ(ReadString(world.engine().preferences(), keys::LevelState), ToJson(level.LevelState));

  level.SetFirstNationIsCompleted(true);
  // Both logs have this length now, as checked above, so after completion it serves as the mark
  // for each: the nation's log must stay at it and the level's log must grow past it.
  const std::size_t firstNationDays = level.LevelState.FirstCountryDayLogs.size();
  world.Frames(3 * 60);
  EXPECT_EQ(level.LevelState.FirstCountryDayLogs.size(), firstNationDays);
  EXPECT_GT(level.LevelState.DayLogs.size(), firstNationDays);
}

}  // namespace
}  // namespace manifesto
