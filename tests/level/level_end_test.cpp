// How a level ends: the victory test and its six days, one end however many conditions fire, the
// score and where it goes, the first completed nation, and leaving for the main menu.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/stored_keys.h"
#include "platform/preferences.h"
#include "platform/support/case_name.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Given to the fixture as its stored preferences, so that the level comes up as one already under
// way and no test has to tap a first nation.
void StoreRunning(Preferences& preferences) { Write(preferences, keys::ResumeGame, 1); }

// The reaction limit is fixed at 1000, which gives the defeat case a definite limit to reach. A
// newsImpact of 0 switches off the news that a second completed nation would release.
FreedomModeData Freedom(bool war, int newsImpact = 1) {
  FreedomModeData settings;
  settings.WarMode = war;
  settings.ImpactNewsProbability = newsImpact;
  settings.MaxReaction = 1000;
  return settings;
}

// A running level whose nations hold what the test gives them.
class LevelEndTest : public ::testing::Test {
 protected:
  // Replaces any stored function in the setup, and destroys the level of an earlier call, so a
  // test may call it in a loop but must not keep references from before. The frame runs before the
  // nations' routines are stopped; from then on their followers and flags stay as the test writes
  // them. The list of ends is not cleared here.
  LevelFixture& Start(LevelFixtureSetup setup) {
    setup.stored = StoreRunning;
    world_.emplace(std::move(setup));
    world_->Frames(1);
    for (Nation* nation : level().nations) nation->StopAllRoutines();
    level().endGameCallback.Add([this](bool victory, std::int64_t score) { ends.push_back({victory, score}); });
    return *world_;
  }
  LevelManager& level() { return world_->level(); }
  Nation& at(std::size_t index) { return *level().nations[index]; }
  // Writes the nations' fields directly, which starts no victory by itself; a test still has to
  // set the day and trigger the check.
  void CompleteAll() {
    for (Nation* nation : level().nations) {
      nation->nationData.infected = true;
      nation->nationData.followers = nation->NationItem().population;
      nation->IsCompleted = true;
    }
    // Adds nobody. The writes above went past the level, and this call is there for the level's
    // own total.
    level().AddFollowers(0);
  }
  // Moves the counter alone; the daily steps of the days jumped over do not run.
  void SetDays(int days) { world_->calendar().DaysFromStart = days; }

  std::optional<LevelFixture> world_;
  std::vector<std::pair<bool, std::int64_t>> ends;
};

TEST_F(LevelEndTest, NoVictoryBeforeTheSixthDay) {
  LevelFixture& world = Start({.ideology = IdeologyType::Capitalism});
  CompleteAll();
  SetDays(5);
  level().OnNationCompleted_Receive(&at(0));
  // Three seconds at 60 frames each, one more than the delay between a victory and its end, so a
  // victory accepted on day five would show up here.
  world.Frames(3 * 60);
  EXPECT_THAT(ends, IsEmpty());

  // The day is set afresh because the calendar may have moved during the frames above. The same
  // notification now leads to an end.
  SetDays(6);
  level().OnNationCompleted_Receive(&at(0));
  // 120 frames are the two seconds of delay; the extra one carries the clock past them.
  world.Frames(2 * 60 + 1);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_TRUE(ends[0].first);
  EXPECT_EQ(level().Followers(), level().TotalPopulation());
  EXPECT_EQ(level().FollowersPerSecond(), 0);
}

TEST_F(LevelEndTest, MilitarismWinsOnlyWithoutReaction) {
  LevelFixture& world = Start({.ideology = IdeologyType::Militarism});
  // No nation is completed in this test: under Militarism the victory does not depend on
  // followers.
  level().AddFollowers(0);
  SetDays(6);
  // Even a thousandth of a point of reaction holds the victory back.
  level().SetReaction(0.001f);
  world.Frames(3 * 60);
  EXPECT_THAT(ends, IsEmpty());
  level().SetReaction(0);
  // Counts the followers' announcements within the single frame after the reaction reaches zero.
  // Exactly one shows that the level decides by itself, with no check called from the test, and
  // does so once. The end itself still waits for the delay.
  int decided = 0;
  level().followersChanged.Add([&decided] { ++decided; });
  world.Frames(1);
  EXPECT_EQ(decided, 1);
  world.Frames(2 * 60);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_TRUE(ends[0].first);
}

TEST_F(LevelEndTest, WarVictoryNeedsTheLivingPopulationOnly) {
  std::vector<NationItem> nations;
  for (int i = 0; i < 5; ++i) nations.push_back(TestNation(static_cast<NationId>(i), 1000));
  LevelFixture& world = Start({.freedom = Freedom(true), .nations = nations});
  SetDays(6);
  // Five nations of 1000 make 5000; three are wiped out with all their people, which leaves 2000
  // alive. The two survivors follow with 1000 each, so 2000 followers are enough. Both the flag
  // and the count of the dead are set, as the nations' own routines are stopped.
  for (std::size_t i = 0; i < 3; ++i) {
    at(i).IsExterminated = true;
    at(i).nationData.unfollowersDead = 1000;
  }
  for (std::size_t i = 3; i < 5; ++i) at(i).nationData.followers = 1000;
  level().AddExterminated(0);
  level().AddFollowers(0);
  EXPECT_EQ(level().TotalAlivePopulation(), 2000);
  level().CheckVictory();
  world.Frames(2 * 60 + 1);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_TRUE(ends[0].first);
  EXPECT_EQ(level().Followers(), 2000);
}

TEST_F(LevelEndTest, SeveralEndsWithinTheDelayEndTheLevelOnce) {
  LevelFixture& world = Start({.ideology = IdeologyType::Capitalism});
  CompleteAll();
  SetDays(10);
  level().CheckVictory();
  world.Frames(30);
  // Half a second after the first check, well inside the two-second delay. Were each check to
  // start its own end, the ends would fall due at frames 120 and 150, and the wait below runs to
  // frame 210, past both.
  level().CheckVictory();
  world.Frames(3 * 60);
  // Ends that come after the first find the level over.
  level().GameOver();
  level().Victory();
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_TRUE(ends[0].first);
  // A second end would also send a second score.
  EXPECT_EQ(world.scores.sent.size(), 1u);
}

TEST_F(LevelEndTest, VictorySendsTheScoreAndRecordsTheWin) {
  LevelFixture& world = Start({.ideology = IdeologyType::Capitalism, .difficult = GameDifficult::Normal});
  CompleteAll();
  // The same share of reaction, days and difficulty as the NormalHundredDays row of the score
  // table, hence the same 13000.
  SetDays(100);
  level().SetReaction(level().MaxReaction() * 0.2f);
  level().CheckVictory();
  // The end comes in real time; paused, the calendar does not count another day meanwhile.
  level().SetGameSpeed(GameSpeedState::Paused);
  world.Frames(2 * 60 + 1);
  ASSERT_THAT(ends, ElementsAre(std::pair{true, std::int64_t{13000}}));
  ASSERT_EQ(world.scores.sent.size(), 1u);
  EXPECT_EQ(world.scores.sent[0].score, 13000);
  EXPECT_EQ(world.scores.sent[0].ideology, IdeologyType::Capitalism);
  EXPECT_EQ(world.scores.sent[0].name, "Custom");
  const auto index = static_cast<std::size_t>(IdeologyType::Capitalism);
  // A win is recorded under its ideology as the difficulty's number plus two.
  EXPECT_EQ(world.game().IdeologiesData().ideologiesState[index], static_cast<int>(GameDifficult::Normal) + 2);
  // A finished level must not be offered for resuming.
  EXPECT_FALSE(Has(world.engine().preferences(), keys::ResumeGame));
}

TEST_F(LevelEndTest, FreedomModeSendsOnlyItsDefeats) {
  for (bool victory : {true, false}) {
    // The list belongs to the fixture and outlives the level that Start replaces, so the first
    // pass's end has to be dropped before the second.
    ends.clear();
    LevelFixture& world = Start({.freedom = Freedom(false)});
    CompleteAll();
    SetDays(8);
    if (victory) {
      level().CheckVictory();
    } else {
      // The defeat comes from reaching the reaction limit; no call ends the level directly. The
      // four seconds below leave room for either kind of end.
      level().SetReaction(level().MaxReaction());
    }
    world.Frames(4 * 60);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].first, victory);
    EXPECT_EQ(world.scores.sent.size(), victory ? 0u : 1u);
  }
}

struct ScoreCase {
  std::string name;
  GameDifficult difficult;
  // A fraction of the level's MaxReaction, so the rows do not depend on what the limit is; above 1
  // the reaction is past it.
  float reactionShare;
  int days;
  std::int64_t score;
};

// LevelEndTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class ScoreTest : public LevelEndTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreTest, RewardsALowReactionAndAShortGame) {
  const ScoreCase& tested = GetParam();
  Start({.ideology = IdeologyType::Communism, .difficult = tested.difficult});
  level().SetReaction(level().MaxReaction() * tested.reactionShare);
  SetDays(tested.days);
  EXPECT_EQ(level().GetScore(), tested.score);
}

// The last two rows hold the edges: a reaction past its limit gives zero and not a negative score,
// and a game without a counted day gives zero and not a division by zero.
INSTANTIATE_TEST_SUITE_P(Formula, ScoreTest,
                         ::testing::Values(ScoreCase{"EasyTenDays", GameDifficult::Easy, 0, 10, 75002},
                                           ScoreCase{"NormalHundredDays", GameDifficult::Normal, 0.2f, 100, 13000},
                                           ScoreCase{"HardSixDays", GameDifficult::Hard, 0.5f, 6, 208335},
                                           ScoreCase{"ReactionPastItsLimit", GameDifficult::Hard, 1.5f, 20, 0},
                                           ScoreCase{"NoDayCountedYet", GameDifficult::Easy, 0, 0, 0}),
                         CaseName{});

TEST_F(LevelEndTest, FreedomModeScoresWithItsOwnFactorWhateverDifficultyWasLastChosen) {
  for (const GameDifficult difficult : {GameDifficult::Easy, GameDifficult::Hard}) {
    Start({.difficult = difficult, .freedom = Freedom(false)});
    SetDays(10);
    // 50001 x 25 is 1250025, over ten days 125002.5, of which the whole score is 125002.
    EXPECT_EQ(level().GetScore(), 125002) << "50001 x 25 / 10 under " << GameDifficultName(difficult);
  }
}

TEST_F(LevelEndTest, ScoreWithoutAReactionLimitIsZero) {
  Start({.ideology = IdeologyType::Communism});
  // With a limit of zero the reaction has no share that could be computed. The score must be zero
  // both with no day counted and after ten days.
  level().SetMaxReaction(0);
  SetDays(0);
  EXPECT_EQ(level().GetScore(), 0);
  SetDays(10);
  EXPECT_EQ(level().GetScore(), 0);
}

TEST_F(LevelEndTest, SecondCompletedNationReleasesOneResolutionNews) {
  for (int impact : {1, 0}) {
    Start({.freedom = Freedom(false, impact)});
    // Both nations are marked by hand, and the notification is sent for the second alone. With the
    // news impact at 0 neither the flag nor its stored copy may be set.
    at(0).IsCompleted = true;
    at(1).IsCompleted = true;
    level().OnNationCompleted_Receive(&at(1));
    const bool released = impact != 0;
    EXPECT_EQ(level().nationCompleteNewsReleased(), released);
    EXPECT_EQ(ReadInt(world_->engine().preferences(), keys::NationCompleteNewsReleased), released ? 1 : 0);
  }
}

struct FirstNationCase {
  std::string name;
  IdeologyType ideology;
  float resistanceProbability;
  bool communityDecrease;
};

class FirstNationCompletedTest : public LevelEndTest, public ::testing::WithParamInterface<FirstNationCase> {};

TEST_P(FirstNationCompletedTest, MarksTheLevelByIdeology) {
  const FirstNationCase& tested = GetParam();
  Start({.ideology = tested.ideology});
  int raised = 0;
  level().firstNationOnCompleted.Add([&raised] { ++raised; });
  level().FirstNationCompleted();
  const Preferences& preferences = world_->engine().preferences();
  EXPECT_TRUE(level().FirstNationIsCompleted());
  EXPECT_EQ(ReadInt(preferences, keys::FirstNationIsCompleted), 1);
  EXPECT_FLOAT_EQ(level().ResistanceProbability(), tested.resistanceProbability);
  // Imperialism is the one row that turns this mode on, and the stored flag must agree with the
  // level, as a resumed game reads it back.
  EXPECT_EQ(level().communityDecreaseMode(), tested.communityDecrease);
  EXPECT_EQ(ReadInt(preferences, keys::CommunityDecreaseMode), tested.communityDecrease ? 1 : 0);
  EXPECT_EQ(raised, 1);
}

INSTANTIATE_TEST_SUITE_P(Ideologies, FirstNationCompletedTest,
                         ::testing::Values(FirstNationCase{"Communism", IdeologyType::Communism, 0.4f, false},
                                           // 0.4 + 0.45, clamped to 0.99 under Pacifism.
                                           FirstNationCase{"Pacifism", IdeologyType::Pacifism, 0.85f, false},
                                           FirstNationCase{"Imperialism", IdeologyType::Imperialism, 0.4f, true}),
                         CaseName{});

TEST(WholeLevelTest, WithoutNewsOrPerksALevelRunsFromItsFirstNationToVictory) {
  // The two nations name each other as neighbours. Unlike in the tests above, their routines keep
  // running, so the whole course of the game is the level's own.
  LevelFixture world(
      {.ideology = IdeologyType::Capitalism,
       .nations = {TestNation(NationId::US, 1000, {NationId::CA}), TestNation(NationId::CA, 1000, {NationId::US})},
       .announcements = false});
  std::vector<bool> ends;
  world.level().endGameCallback.Add([&ends](bool victory, std::int64_t) { ends.push_back(victory); });
  world.Frames(1);
  world.Tap(LevelFixture::CenterOf(0));
  // The first nation fills, its marker goes, growth stalls and a cloud takes the second nation.
  ASSERT_TRUE(world.RunUntil([&ends] { return !ends.empty(); }, 120 * 60));
  EXPECT_THAT(ends, ElementsAre(true));
  EXPECT_TRUE(world.nation(NationId::CA).nationData.infected);
  // The end must respect the six-day minimum here too, without any day being set by hand.
  EXPECT_GE(world.calendar().DaysFromStart, 6);
  EXPECT_EQ(world.scores.sent.size(), 1u);
}

TEST(ExitToMainMenuTest, LeavingBeforeTheFirstNationAbandonsTheLevel) {
  LevelFixture world;
  world.Frames(1);
  world.level().ExitToMainMenu();
  world.Frames(1);
  EXPECT_EQ(world.engine().scenes().ActiveSceneIndex(), kMenuScene);
  const Preferences& preferences = world.engine().preferences();
  // No nation was chosen, so neither progress nor daily log may remain to be resumed.
  EXPECT_FALSE(Has(preferences, keys::Propaganda));
  EXPECT_FALSE(Has(preferences, keys::LevelState));
}

TEST(ExitToMainMenuTest, LeavingARunningLevelKeepsItForResuming) {
  LevelFixture world;
  world.Frames(1);
  world.Tap(LevelFixture::CenterOf(0));
  // Three seconds of play, so that there is a stored level state to keep.
  world.Frames(3 * 60);
  world.level().ExitToMainMenu();
  world.Frames(1);
  EXPECT_EQ(world.engine().scenes().ActiveSceneIndex(), kMenuScene);
  const Preferences& preferences = world.engine().preferences();
  EXPECT_EQ(ReadInt(preferences, keys::ResumeGame), 1);
  EXPECT_TRUE(Has(preferences, keys::LevelState));
  // Leaving must also have saved the preferences; values merely set would count as pending.
  EXPECT_FALSE(preferences.HasPendingChanges());
}

}  // namespace
}  // namespace manifesto
