// The level's creation and start: the resume decision, start values by ideology and difficulty,
// what a resumed level reads back, the replay of released news and the Militarism start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/stored_keys.h"
#include "news/released_news_data.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/record_json.h"
#include "platform/support/case_name.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Builds levels from different setups and stored preferences and checks what they hold at the
// start. The `stored` function fills the preferences before the level reads them; creation then
// decides between resuming and starting afresh, and the first frame runs the rest of the start,
// such as the replay of released news. Some tests therefore read the level before any frame and
// others after one. Tables cover the resume decision and the values that depend on ideology and
// difficulty, and one Militarism level is played on until its first resistance.
FreedomModeData FreedomWithLimit(float maxReaction) {
  FreedomModeData settings;
  settings.MaxReaction = maxReaction;
  return settings;
}

// The resume flag together with a date that agrees with its day count: from 1 January to 5 March
// 2023 it is 31 + 28 + 4 = 63 days.
void StoreResumable(Preferences& preferences) {
  Write(preferences, keys::ResumeGame, 1);
  Write(preferences, keys::Day, 5);
  Write(preferences, keys::Month, 3);
  Write(preferences, keys::Year, 2023);
  Write(preferences, keys::DaysFromStart, 63);
}

struct ResumeCase {
  std::string name;
  int resumeGame;
  // 1 once the tutorial is done, 0 before that.
  int tutorial;
  IdeologyType ideology;
  bool resumed;
};

class ResumeDecisionTest : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(ResumeDecisionTest, FollowsTheTable) {
  const ResumeCase& tested = GetParam();
  EXPECT_EQ(LevelManager::IsResumedLevel(tested.resumeGame, tested.tutorial, tested.ideology), tested.resumed);
}

// The flag has to be exactly 1: a 2 does not resume, not even for Militarism. After that the
// tutorial must be done, unless the ideology is Militarism.
INSTANTIATE_TEST_SUITE_P(Table, ResumeDecisionTest,
                         ::testing::Values(ResumeCase{"NotStored", 0, 1, IdeologyType::Communism, false},
                                           ResumeCase{"NotOneEvenForMilitarism", 2, 1, IdeologyType::Militarism, false},
                                           ResumeCase{"AfterTheTutorial", 1, 1, IdeologyType::Capitalism, true},
                                           ResumeCase{"MilitarismDuringTheTutorial", 1, 0, IdeologyType::Militarism,
                                                      true},
                                           ResumeCase{"OtherDuringTheTutorial", 1, 0, IdeologyType::Capitalism, false}),
                         CaseName{});

// The resume flag is 1, but the tutorial is not done and the ideology is not Militarism, so the
// decision is a fresh level. The stored 999 money must not leak into it.
TEST(LevelStartTest, StoredResumeDuringTheTutorialStartsAFreshLevelAndWipes) {
  LevelFixture world({.ideology = IdeologyType::Capitalism, .tutorialDone = false, .stored = [](Preferences& stored) {
                        StoreResumable(stored);
                        Write(stored, keys::Money, 999.0f);
                        Write(stored, keys::Recession, 0.5f);
                      }});
  LevelManager& level = world.level();
  // No frame has run: the decision, the start values and the wipe all belong to creation.
  EXPECT_FALSE(level.ResumeGame());
  EXPECT_EQ(level.Money(), 250);
  EXPECT_EQ(level.Recession(), 0);
  const Preferences& preferences = world.engine().preferences();
  EXPECT_FALSE(Has(preferences, keys::Recession));
  EXPECT_FALSE(Has(preferences, keys::ResumeGame));
  EXPECT_EQ(world.calendar().DaysFromStart, 0);
  // The wipe is followed by new entries: the custom name and an empty daily log are stored again.
  EXPECT_EQ(ReadString(preferences, keys::IdeologyCustomName), "Custom");
  EXPECT_EQ(ReadString(preferences, keys::LevelState), ToJson(LevelState{}));
}

struct StartValuesCase {
  std::string name;
  IdeologyType ideology;
  GameDifficult difficult;
  float money;
  float community;
  float propaganda;
  float reaction;
  float maxReaction;
};

class StartValuesTest : public ::testing::TestWithParam<StartValuesCase> {};

TEST_P(StartValuesTest, NewLevelStartsWithTheIdeologysValues) {
  const StartValuesCase& tested = GetParam();
  LevelFixture world({.ideology = tested.ideology, .difficult = tested.difficult});
  world.Frames(1);
  const LevelManager& level = world.level();
  // Militarism's own tutorial, which ends at once for now, sets its level running.
  EXPECT_EQ(level.ResumeGame(), tested.ideology == IdeologyType::Militarism);
  EXPECT_EQ(level.Money(), tested.money);
  EXPECT_EQ(level.Community(), tested.community);
  EXPECT_EQ(level.Propaganda(), tested.propaganda);
  EXPECT_EQ(level.Appeal(), 0.05f);
  EXPECT_EQ(level.Reaction(), tested.reaction);
  EXPECT_EQ(level.MaxReaction(), tested.maxReaction);
  // The warning stands at a tenth of the limit, so a limit of 28000 warns at 2800. The same float
  // product is used here, which lets the values be compared exactly.
  EXPECT_EQ(level.reactionWarningValue(), tested.maxReaction * 0.1f);
  const Preferences& preferences = world.engine().preferences();
  EXPECT_EQ(ReadFloat(preferences, keys::Propaganda), tested.propaganda);
  EXPECT_EQ(ReadFloat(preferences, keys::Community), tested.community);
  // Only Militarism stores a reaction at the start; it is also the one ideology here that begins
  // above 0.
  EXPECT_EQ(Has(preferences, keys::Reaction), tested.ideology == IdeologyType::Militarism);
}

// Militarism's first reaction depends on the difficulty in two ways: Hard starts at 3000 of 10000,
// three tenths of the limit, and Easy at 1800 of 18000, one tenth.
INSTANTIATE_TEST_SUITE_P(
    Ideologies, StartValuesTest,
    ::testing::Values(
        StartValuesCase{"CapitalismEasy", IdeologyType::Capitalism, GameDifficult::Easy, 250, 0.01f, 0.05f, 0, 28000},
        StartValuesCase{"CommunismNormal", IdeologyType::Communism, GameDifficult::Normal, 200, 0.05f, 0.05f, 0, 12000},
        StartValuesCase{"EcologismHard", IdeologyType::Ecologism, GameDifficult::Hard, 200, 0.05f, 0.05f, 0, 6000},
        StartValuesCase{"MilitarismHard", IdeologyType::Militarism, GameDifficult::Hard, 200, 0.22f, 0.99f, 3000,
                        10000},
        StartValuesCase{"MilitarismEasy", IdeologyType::Militarism, GameDifficult::Easy, 200, 0.22f, 0.99f, 1800,
                        18000},
        // The reaction of Pacifism counts the dead of the whole world.
        StartValuesCase{"PacifismNormal", IdeologyType::Pacifism, GameDifficult::Normal, 200, 0.05f, 0.05f, 0, 3000}),
    CaseName{});

// The limit of 5000 from the settings replaces the one that the difficulty would give.
TEST(LevelStartTest, FreedomModeTakesItsSettings) {
  LevelFixture world({.freedom = FreedomWithLimit(5000)});
  world.Frames(1);
  EXPECT_EQ(world.level().Money(), 400);
  EXPECT_EQ(world.level().MaxReaction(), 5000);
  EXPECT_EQ(world.level().DifficultModificator(), 0.5f);
}

// A limit of 0 counts as missing: the level keeps 28000 and logs exactly one error about it.
TEST(LevelStartTest, FreedomModeWithoutAReactionLimitKeepsTheDifficultys) {
  LevelFixture world({.freedom = FreedomWithLimit(0)});
  EXPECT_EQ(world.level().MaxReaction(), 28000);
  EXPECT_THAT(world.log().Lines(LogLevel::Error), ElementsAre(HasSubstr("maximum reaction")));
}

TEST(LevelStartTest, MissingPricesTakeTheirStoredDefaults) {
  // Only the flag and the date are stored, so all three prices are missing.
  LevelFixture world({.stored = StoreResumable});
  world.Frames(1);
  EXPECT_TRUE(world.level().ResumeGame());
  // Not the constructed 40: a missing stored price reads as 20.
  EXPECT_EQ(world.level().StateCoupPrice(), 20);
  EXPECT_EQ(world.level().MilitaryOperationPrice(), 20);
  EXPECT_EQ(world.level().ResistancePrice(), 40);
}

TEST(LevelStartTest, ResumedLevelReadsItsValuesBack) {
  LevelFixture world({.stored = [](Preferences& stored) {
    StoreResumable(stored);
    Write(stored, keys::Money, 321.5f);
    Write(stored, keys::Propaganda, 0.3f);
    Write(stored, keys::PropagandaReactionCompleted, 1);
    // This value and the reaction below lie outside their ranges on purpose. The community comes
    // back as 0.01 and the reaction of -4 as 0.
    Write(stored, keys::Community, 0.0f);
    Write(stored, keys::Reaction, -4.0f);
    Write(stored, keys::ResistancePrice, 60.0f);
    Write(stored, keys::StateCoupPrice, 30);
    Write(stored, keys::IncomeDecreaseMode, 1);
    Write(stored, keys::Recession, 0.4f);
    Write(stored, keys::ReactionWarningValue, 777.0f);
    Write(stored, keys::AppealDecreaseMode, 1);
    Write(stored, keys::AppealDecreaseValue, 0.5f);
  }});
  std::vector<NewsItem*> announced;
  // Added before the first frame, so that news announced during the start would be caught as well.
  world.level().importantNewsAdded.Add([&announced](NewsItem* news) { announced.push_back(news); });
  LevelManager& level = world.level();
  // The creation step's values, before the first frame runs the recession and the calendar.
  EXPECT_EQ(level.Community(), 0.01f);
  EXPECT_EQ(world.calendar().DaysFromStart, 63);
  EXPECT_EQ(world.calendar().CurrentDate(), DateEntry(5, 3, 2023));
  world.Frames(1);
  EXPECT_EQ(level.Money(), 321.5f);
  EXPECT_EQ(level.Propaganda(), 0.3f);
  EXPECT_EQ(level.Reaction(), 0);
  EXPECT_EQ(level.ResistancePrice(), 60);
  EXPECT_EQ(level.StateCoupPrice(), 30);
  EXPECT_TRUE(level.incomeDecreaseMode());
  EXPECT_EQ(level.Recession(), 0.4f);
  EXPECT_EQ(level.reactionWarningValue(), 777);
  EXPECT_TRUE(level.appealDecreseMode());
  EXPECT_EQ(level.appealDecreaseValue(), 0.5f);
  // Nothing above stores this step, so it is the level's own start value and not one read back.
  EXPECT_EQ(level.communityDecreaseValue(), 0.0012f);
  // The threshold news of a resumed level was announced before it was left.
  level.SetPropaganda(0.4f);
  EXPECT_THAT(announced, IsEmpty());
  // Bonuses do not survive leaving the level.
  EXPECT_FALSE(level.MaximumPropagandaMode());
  EXPECT_FALSE(level.MaximumAppealMode());
  EXPECT_FALSE(level.StopedReactionMode());
}

TEST(LevelStartTest, UnreadableDailyLogGivesANewOne) {
  LevelFixture world({.stored = [](Preferences& stored) {
    StoreResumable(stored);
    // Written as raw text under the key's name, since ToJson would not produce a broken record.
    // The level still resumes, with an empty log and one error.
    stored.SetString(keys::LevelState.name, "{not json");
  }});
  EXPECT_TRUE(world.level().ResumeGame());
  EXPECT_EQ(world.level().LevelState, LevelState{});
  EXPECT_THAT(world.log().Lines(LogLevel::Error), ElementsAre(HasSubstr("LevelState")));
}

// An index that fits no nation must not reach the nation list. It is read as -1, the value for no
// nation, and logged once.
TEST(LevelStartTest, StoredFirstNationOutsideTheMapChoosesNone) {
  LevelFixture world({.stored = [](Preferences& stored) {
    StoreResumable(stored);
    Write(stored, keys::FirstSelectedNation, 99);
  }});
  EXPECT_EQ(world.level().FirstSelectedNationIndex(), -1);
  EXPECT_THAT(world.log().Lines(LogLevel::Error), ElementsAre(HasSubstr("FirstSelectedNation")));
}

TEST(LevelStartTest, ResumedLevelReplaysItsReleasedNewsInOrder) {
  ReleasedNewsData released;
  // Each entry uses its id as its day, so the pairs recorded below show both. No news item has the
  // id 0, and that entry is passed over in the replay.
  for (int id : {0, 12, 40}) released.news.push_back({.newsId = id, .nationId = -1, .daysFromStart = id});
  LevelFixture world({.stored =
                          [&released](Preferences& stored) {
                            StoreResumable(stored);
                            stored.SetString(keys::ReleasedNews.name, ToJson(released));
                          },
                      .newsIds = {7, 12, 40}});
  // Keeps item 12 in the level's list after its release. Item 40 leaves the list when it is
  // replayed and item 7 was not released, so 7 and 12 remain.
  world.news(12).removeAfterRelease = false;
  std::vector<std::pair<int, int>> replayed;
  // The listener has to be in place before the first frame, because the replay happens there.
  world.level().newsAdded.Add([&replayed](const ReleasedNewsEntry& entry, NewsItem* news) {
    replayed.emplace_back(entry.daysFromStart, news->id);
  });
  world.Frames(1);
  EXPECT_THAT(replayed, ElementsAre(std::pair{12, 12}, std::pair{40, 40}));
  EXPECT_EQ(world.level().lastNewsItem(), &world.news(40));
  EXPECT_THAT(world.level().newsItems, ElementsAre(&world.news(7), &world.news(12)));
  EXPECT_EQ(world.level().newsCount(), 2);
}

// With nothing stored the list must still exist. The null check comes first, as the next line
// reads through the pointer.
TEST(LevelStartTest, NewLevelStartsAnEmptyReleaseList) {
  LevelFixture world;
  world.Frames(1);
  ASSERT_NE(world.level().releasedNewsData(), nullptr);
  EXPECT_THAT(world.level().releasedNewsData()->news, IsEmpty());
}

// Militarism's tutorial, which ends at once for now, restores the speed; it never stores
// "Tutorial", yet a first level of Militarism still earns money and releases news.
TEST(LevelStartTest, NewMilitarismLevelRunsAfterItsTutorialAndWaitsForItsFirstResistance) {
  LevelFixture world({.ideology = IdeologyType::Militarism, .tutorialDone = false});
  world.Frames(1);
  LevelManager& level = world.level();
  EXPECT_GT(world.engine().clock().TimeScale(), 0);
  // An assertion and not an expectation: the index is turned into a nation's id below, and -1
  // would name none.
  ASSERT_NE(level.FirstSelectedNationIndex(), -1);
  EXPECT_EQ(ReadInt(world.engine().preferences(), keys::FirstSelectedNation), level.FirstSelectedNationIndex());
  Nation& first = world.nation(static_cast<NationId>(level.FirstSelectedNationIndex()));

  const double start = world.engine().clock().Time();
  const float money = level.Money();
  // The first resistance comes 20 to 90 seconds after the start. The search gets 95 seconds, so
  // that a late one fails on the delay check and not on the search.
  ASSERT_TRUE(world.RunUntil([&first] { return first.nationData.resistanced; }, 95 * 60));
  const double delay = world.engine().clock().Time() - start;
  // The tolerance of 0.05 seconds is three frames, room for the steps in which the wait is
  // measured.
  EXPECT_GE(delay, 20 - 0.05);
  EXPECT_LE(delay, 90 + 0.05);
  EXPECT_TRUE(level.firstResistanceNation());
  EXPECT_EQ(ReadInt(world.engine().preferences(), keys::FirstResistanceNation), 1);
  EXPECT_EQ(level.ResistancedNationsCount(), 1);
  EXPECT_GT(level.Money(), money) << "the income runs";
  EXPECT_GT(world.calendar().DaysFromStart, 0) << "the calendar runs";
  // The tutorial is still stored as not done. The level can be resumed all the same, because
  // Militarism needs only the resume flag of 1.
  EXPECT_EQ(ReadInt(world.engine().preferences(), keys::Tutorial), 0);
  EXPECT_EQ(ReadInt(world.engine().preferences(), keys::ResumeGame), 1) << "the level can be resumed";
}

struct DecreaseCase {
  std::string name;
  IdeologyType ideology;
  float appeal;
  float community;
};

class DecreaseStepsTest : public ::testing::TestWithParam<DecreaseCase> {};

TEST_P(DecreaseStepsTest, StartsWithTheIdeologysSteps) {
  const DecreaseCase& tested = GetParam();
  LevelFixture world({.ideology = tested.ideology});
  world.Frames(1);
  EXPECT_EQ(world.level().appealDecreaseValue(), tested.appeal);
  EXPECT_EQ(world.level().communityDecreaseValue(), tested.community);
}

// The steps look alike but differ up to tenfold. Communism loses appeal by 0.012 and community by
// 0.0012, Imperialism has the small step on appeal instead, and Anarchy has 0.012 for both.
INSTANTIATE_TEST_SUITE_P(Ideologies, DecreaseStepsTest,
                         ::testing::Values(DecreaseCase{"Communism", IdeologyType::Communism, 0.012f, 0.0012f},
                                           DecreaseCase{"Imperialism", IdeologyType::Imperialism, 0.0012f, 0.01f},
                                           DecreaseCase{"Anarchy", IdeologyType::Anarchy, 0.012f, 0.012f}),
                         CaseName{});

}  // namespace
}  // namespace manifesto
