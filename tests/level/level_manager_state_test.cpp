// The level's state: constructed defaults, statistic clamps, the one-time propaganda and appeal
// announcements, ideology-dependent rules, the difficulty table and reputation.
#include "level/level_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "game/my_game_manager.h"
#include "level/time_manager.h"
#include "news/news_item.h"
#include "platform/support/case_name.h"
#include "platform/support/log_capture.h"
#include "support/test_engine.h"

namespace manifesto {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Loads a small scene with a game manager, a level and a calendar into a test engine, then writes
// values through the level's setters and checks what the getters, the announcement event and the
// stored preferences show. The fixture records each announced news item, so a test can tell
// whether a write announced something and which item it was. The parameterized suites run rows of
// written and expected values through shared write and read helpers. An ideology or difficulty has
// to be selected before the write or limit call that depends on it. Tests of static tables and of
// a duplicate level do without the fixture.
constexpr int kLevelScene = 2;
// NaN compares unequal to everything, itself included, so it serves both as a bad input for the
// clamps and as a result that no equality check can accept.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// GoogleTest constructs this anew for each test and each parameter row, so the recorded
// announcements start empty every time. No ideology or difficulty is chosen here; tests that
// depend on one select it themselves.
class LevelManagerStateTest : public ::testing::Test {
 protected:
  LevelManagerStateTest() {
    engine.scenes().Register(kLevelScene, [](SceneBuild& build) {
      MyGameManager& game = build.Create<MyGameManager>();
      // Gives the game one ideology item per enum value, in enum order, so the tests can select
      // any type by its enumerator.
      for (int type = 0; type < kIdeologyCount; ++type) {
        IdeologyItem item;
        item.ideologyType = static_cast<IdeologyType>(type);
        game.ideologyItems.push_back(item);
      }
      build.Create<LevelManager>();
      build.Create<TimeManager>();
    });
    // Registering only stores the builder. The objects exist once the scene is loaded, so the
    // instance pointers below have to be fetched after this call.
    engine.scenes().LoadScene(kLevelScene);
    game = MyGameManager::Instance();
    level = LevelManager::Instance();
    rising.category = NewsCategory::Category::IncreasedAppeal;
    // The news items hold a pointer to this one category object, so it has to live as long as they
    // do; both are fixture members.
    for (NewsItem& news : newsStandIns) news.category = &rising;
    // Item 0 stands for propaganda and items 1 to 3 for appeal. The sets do not overlap, so the
    // recorded pointer alone shows which statistic caused an announcement.
    level->propagandaReactionNews = News(0);
    level->appealReactionNews = {News(1), News(2), News(3)};
    // Records pointers in the order of announcement. The listener is added after the scene has
    // loaded, so it sees only what the test's own calls trigger.
    level->importantNewsAdded.Add([this](NewsItem* news) { announced.push_back(news); });
  }

  NewsItem* News(std::size_t index) { return &newsStandIns[index]; }

  // Reads a completion flag from the preferences. The fallback of -1 differs from both 0 and 1, so
  // a key that was never written can be told from a stored false.
  int StoredFlag(std::string_view key) { return engine.preferences().GetInt(key, -1); }

  TestEngine engine;
  NewsCategory rising;
  std::array<NewsItem, 4> newsStandIns{};
  MyGameManager* game = nullptr;
  LevelManager* level = nullptr;
  std::vector<NewsItem*> announced;
};

// Builds a level directly, outside any scene, so the values checked are those of construction
// alone, before a scene or a selected difficulty can change them.
TEST_F(LevelManagerStateTest, ConstructedDefaults) {
  const LevelManager fresh;
  EXPECT_EQ(fresh.Money(), 200);
  EXPECT_EQ(fresh.ResistancePrice(), 40);
  EXPECT_EQ(fresh.StateCoupPrice(), 40);
  EXPECT_EQ(fresh.MilitaryOperationPrice(), 40);
  EXPECT_EQ(fresh.DifficultModificator(), 0.5f);
  EXPECT_EQ(fresh.reactionByPerksModifier(), 1);
  EXPECT_EQ(fresh.FirstSelectedNationIndex(), -1);
  EXPECT_EQ(fresh.CurrentGameSpeed(), GameSpeedState::Played);
  EXPECT_EQ(fresh.SelectedGameSpeed(), GameSpeedState::Played);
  EXPECT_FALSE(fresh.IsPaused());
  EXPECT_EQ(fresh.StartDate(), DateEntry(1, 1, 2023));
  EXPECT_THAT(fresh.slotsData(), IsEmpty());
  EXPECT_EQ(fresh.Appeal(), 0);
  EXPECT_EQ(fresh.Community(), 0);
  EXPECT_EQ(fresh.Reaction(), 0);
  EXPECT_EQ(fresh.Followers(), 0);
  EXPECT_EQ(fresh.MaxReaction(), 0);
  EXPECT_EQ(fresh.TotalPopulation(), 0);
  EXPECT_EQ(fresh.ProbabilityDiscontent(), 0);
  EXPECT_EQ(fresh.ResistanceProbability(), 0);
  EXPECT_FALSE(fresh.ResumeGame());
  EXPECT_FALSE(fresh.propagandaReactionCompleted());
  EXPECT_FALSE(fresh.StopedReactionMode());
  EXPECT_EQ(fresh.releasedNewsData(), nullptr);
  EXPECT_EQ(fresh.LevelState, LevelState{});
}

TEST_F(LevelManagerStateTest, CreationFindsTheCalendar) {
  EXPECT_EQ(level->TimeManager(), TimeManager::Instance());
  // The comparison above would also pass if both sides were null, so this line proves that a
  // calendar was really found. The scene creates the calendar after the level, so the level cannot
  // depend on it existing at the moment of its own creation.
  EXPECT_NE(level->TimeManager(), nullptr);
}

// The statistics whose writes go through the level's rules.
enum class Statistic { Propaganda, Appeal, Community, Reaction, ProbabilityDiscontent, ResistanceProbability };

// Sends a value to the setter of the chosen statistic, which lets one table row cover any of them.
// There is no default branch, so a compiler can warn when a new enumerator is left out.
void Write(LevelManager& level, Statistic statistic, float value) {
  switch (statistic) {
    case Statistic::Propaganda:
      return level.SetPropaganda(value);
    case Statistic::Appeal:
      return level.SetAppeal(value);
    case Statistic::Community:
      return level.SetCommunity(value);
    case Statistic::Reaction:
      return level.SetReaction(value);
    case Statistic::ProbabilityDiscontent:
      return level.SetProbabilityDiscontent(value);
    case Statistic::ResistanceProbability:
      return level.SetResistanceProbability(value);
  }
}

// Counterpart of Write: it reads through the public getter, so rules applied on reading count as
// well as those applied on writing.
float Read(const LevelManager& level, Statistic statistic) {
  switch (statistic) {
    case Statistic::Propaganda:
      return level.Propaganda();
    case Statistic::Appeal:
      return level.Appeal();
    case Statistic::Community:
      return level.Community();
    case Statistic::Reaction:
      return level.Reaction();
    case Statistic::ProbabilityDiscontent:
      return level.ProbabilityDiscontent();
    case Statistic::ResistanceProbability:
      return level.ResistanceProbability();
  }
  // Reached only for a value outside the enumerators. The NaN makes the caller's equality check
  // fail instead of passing by chance.
  return kNaN;
}

// One write and the value expected back. The two are equal where the setter must leave the input
// alone.
struct ClampCase {
  std::string name;
  Statistic statistic;
  float written;
  float read;
};

class LevelManagerClampTest : public LevelManagerStateTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(LevelManagerClampTest, StoresTheClampedValue) {
  const ClampCase& tested = GetParam();
  Write(*level, tested.statistic, tested.written);
  EXPECT_EQ(Read(*level, tested.statistic), tested.read);
}

// Propaganda, appeal and community have a floor of 0.01 and reaction has a floor of 0, but none is
// capped at the values tried: 1.7 stays 1.7 and 25000 stays 25000. NaN has to end at the floor,
// which depends on how the clamp orders its comparison, since any ordered comparison with NaN is
// false. The 0.011 row shows that a value just over the floor is not rounded down to it.
INSTANTIATE_TEST_SUITE_P(Statistics, LevelManagerClampTest,
                         ::testing::Values(ClampCase{"PropagandaZero", Statistic::Propaganda, 0, 0.01f},
                                           ClampCase{"PropagandaNegative", Statistic::Propaganda, -3, 0.01f},
                                           ClampCase{"PropagandaAboveOne", Statistic::Propaganda, 1.7f, 1.7f},
                                           ClampCase{"PropagandaNaN", Statistic::Propaganda, kNaN, 0.01f},
                                           ClampCase{"AppealZero", Statistic::Appeal, 0, 0.01f},
                                           ClampCase{"AppealAboveOne", Statistic::Appeal, 2, 2},
                                           ClampCase{"CommunityZero", Statistic::Community, 0, 0.01f},
                                           ClampCase{"CommunityJustAboveTheFloor", Statistic::Community, 0.011f,
                                                     0.011f},
                                           ClampCase{"CommunityAboveOne", Statistic::Community, 1.2f, 1.2f},
                                           ClampCase{"ReactionNegative", Statistic::Reaction, -5, 0},
                                           ClampCase{"ReactionNaN", Statistic::Reaction, kNaN, 0},
                                           ClampCase{"ReactionAboveTheLimit", Statistic::Reaction, 25000, 25000}),
                         CaseName{});

TEST_F(LevelManagerStateTest, FollowersNeverGoBelowZero) {
  // The large values do not fit in 32 bits. If 7,500,000,000 were narrowed on the way it would
  // come back as a different number, so this also guards the 64-bit width of the count.
  for (const auto& [written, read] : std::vector<std::pair<std::int64_t, std::int64_t>>{
           {-1, 0}, {-5'000'000'000, 0}, {0, 0}, {7'500'000'000, 7'500'000'000}}) {
    level->SetFollowers(written);
    EXPECT_EQ(level->Followers(), read) << written;
  }
}

// A sequence of writes to one statistic and the number of announcements the whole sequence may
// cause, not the number per write.
struct ThresholdCase {
  std::string name;
  Statistic statistic;
  std::vector<float> writes;
  bool alreadyAnnounced;  // the flag read back by a resumed level
  int announcements;
};

// Chooses the flag and preference key that belong to the row's statistic, so one test body covers
// propaganda and appeal. Its helpers tell only propaganda from everything else, so rows must use
// one of those two statistics.
class LevelManagerThresholdTest : public LevelManagerStateTest, public ::testing::WithParamInterface<ThresholdCase> {
 protected:
  bool Flag() const {
    return GetParam().statistic == Statistic::Propaganda ? level->propagandaReactionCompleted()
                                                         : level->appealReactionCompleted();
  }
  void SetFlag(bool value) {
    if (GetParam().statistic == Statistic::Propaganda) {
      level->SetPropagandaReactionCompleted(value);
    } else {
      level->SetAppealReactionCompleted(value);
    }
  }
  std::string_view Key() const {
    return GetParam().statistic == Statistic::Propaganda ? "PropagandaReactionCompleted" : "AppealReactionCompleted";
  }
};

TEST_P(LevelManagerThresholdTest, AnnouncesOnceAboveAQuarter) {
  const ThresholdCase& tested = GetParam();
  // Sets the flag before any write, as for a level that announced earlier. This must not touch the
  // preferences: the rows that start with true still expect the key to be absent afterwards.
  SetFlag(tested.alreadyAnnounced);
  for (float value : tested.writes) Write(*level, tested.statistic, value);
  // Stops the test on a wrong count, because announced[0] is read further down and must exist.
  ASSERT_THAT(announced, SizeIs(tested.announcements));
  const bool announcedNow = tested.announcements > 0;
  EXPECT_EQ(Flag(), announcedNow || tested.alreadyAnnounced);
  // The key is written only together with an announcement. Without one it stays absent and reads
  // as the fallback -1, even when the flag itself was already true.
  EXPECT_EQ(StoredFlag(Key()), announcedNow ? 1 : -1);
  if (!announcedNow) return;
  if (tested.statistic == Statistic::Propaganda) {
    EXPECT_EQ(announced[0], News(0));
  } else {
    // Which of the three appeal items is picked is not fixed, so any of them is accepted.
    EXPECT_THAT((std::array{News(1), News(2), News(3)}), ::testing::Contains(announced[0]));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, LevelManagerThresholdTest,
    ::testing::Values(ThresholdCase{"PropagandaExactlyAQuarter", Statistic::Propaganda, {0.25f}, false, 0},
                      ThresholdCase{"PropagandaJustAbove", Statistic::Propaganda, {0.2501f}, false, 1},
                      ThresholdCase{
                          "PropagandaLaterWritesAbove", Statistic::Propaganda, {0.1f, 0.2501f, 0.9f, 0.3f}, false, 1},
                      ThresholdCase{"PropagandaAnnouncedBeforeResume", Statistic::Propaganda, {0.3f, 0.9f}, true, 0},
                      ThresholdCase{"AppealExactlyAQuarter", Statistic::Appeal, {0.25f}, false, 0},
                      ThresholdCase{"AppealJustAbove", Statistic::Appeal, {0.2501f}, false, 1},
                      ThresholdCase{"AppealLaterWritesAbove", Statistic::Appeal, {0.2501f, 2, 0.26f}, false, 1},
                      ThresholdCase{"AppealAnnouncedBeforeResume", Statistic::Appeal, {0.3f}, true, 0}),
    CaseName{});

// In maximum mode the held value and the value compared with the threshold are separate. Writing 1
// is held as 1, yet nothing is announced while the valid values are 0.1 and 0.2.
TEST_F(LevelManagerStateTest, MaximumModesTestTheValidValueNotTheHeldOne) {
  level->SetMaximumPropagandaMode(true);
  level->SetPropagandaValidValue(0.1f);
  level->SetPropaganda(1);
  level->SetMaximumAppealMode(true);
  level->SetAppealValidValue(0.2f);
  level->SetAppeal(1);
  EXPECT_EQ(level->Propaganda(), 1);
  EXPECT_EQ(level->Appeal(), 1);
  EXPECT_THAT(announced, IsEmpty());

  // The held value is already 1 and is written as 1 again. Only the valid value has moved, from
  // 0.1 to 0.3 and so past a quarter, which is what makes this write announce.
  level->SetPropagandaValidValue(0.3f);
  level->SetPropaganda(1);
  EXPECT_THAT(announced, ElementsAre(News(0)));
  level->SetAppealValidValue(0.3f);
  level->SetAppeal(1);
  EXPECT_THAT(announced, SizeIs(2));
}

// Clearing the flag before each write lets the same value announce again, so the rule looks at the
// value written and not at a crossing from below. If the three items are equally likely, the
// chance that 60 rounds miss one of them is about 3 × (2/3)^60, less than one in a billion.
TEST_F(LevelManagerStateTest, EveryAppealNewsCanBeTheAnnouncedOne) {
  std::set<NewsItem*> picked;
  for (int round = 0; round < 60; ++round) {
    level->SetAppealReactionCompleted(false);
    level->SetAppeal(0.3f);
  }
  picked.insert(announced.begin(), announced.end());
  EXPECT_EQ(picked, (std::set{News(1), News(2), News(3)}));
}

TEST_F(LevelManagerStateTest, MissingThresholdNewsIsLoggedAndTheFlagStillStored) {
  level->propagandaReactionNews = nullptr;
  level->appealReactionNews.clear();
  // Capture starts before the two writes, and each of them must log exactly one error. The flags
  // are stored all the same, so missing news counts as announced and is not tried again on later
  // writes.
  LogCapture log;
  level->SetPropaganda(0.5f);
  level->SetAppeal(0.5f);
  EXPECT_THAT(announced, IsEmpty());
  EXPECT_THAT(log.Lines(LogLevel::Error), SizeIs(2));
  EXPECT_EQ(StoredFlag("PropagandaReactionCompleted"), 1);
  EXPECT_EQ(StoredFlag("AppealReactionCompleted"), 1);
}

// Under this ideology the getter returns 0.99 whatever was written. The write of 0.1 announces
// nothing although 0.99 is above a quarter, which shows that the threshold is tested against the
// stored value and not the one shown.
TEST_F(LevelManagerStateTest, MilitarismShowsFullPropagandaButItsStoredValueStillAnnounces) {
  game->SelectIdeology(IdeologyType::Militarism);
  level->SetPropaganda(0.1f);
  EXPECT_EQ(level->Propaganda(), 0.99f);
  EXPECT_THAT(announced, IsEmpty());
  level->SetPropaganda(0.3f);
  EXPECT_EQ(level->Propaganda(), 0.99f);
  EXPECT_THAT(announced, ElementsAre(News(0)));
  EXPECT_EQ(StoredFlag("PropagandaReactionCompleted"), 1);
}

// Like ClampCase, with the ideology that must be selected before the write.
struct IdeologyClampCase {
  std::string name;
  IdeologyType ideology;
  Statistic statistic;
  float written;
  float read;
};

class LevelManagerIdeologyClampTest : public LevelManagerStateTest,
                                      public ::testing::WithParamInterface<IdeologyClampCase> {};

TEST_P(LevelManagerIdeologyClampTest, ClampsOnlyUnderPacifism) {
  const IdeologyClampCase& tested = GetParam();
  // Has to come before the write, because the expected result depends on the ideology in force.
  game->SelectIdeology(tested.ideology);
  Write(*level, tested.statistic, tested.written);
  EXPECT_EQ(Read(*level, tested.statistic), tested.read);
}

constexpr Statistic kDiscontent = Statistic::ProbabilityDiscontent;
constexpr Statistic kResistance = Statistic::ResistanceProbability;

// Under Pacifism discontent is held between 0.01 and 1, and resistance between 0 and 0.99, so the
// same input of 2 reads back as 1 for one and 0.99 for the other. The rows for other ideologies
// expect the raw input back, even -1 or 2.
INSTANTIATE_TEST_SUITE_P(
    Probabilities, LevelManagerIdeologyClampTest,
    ::testing::Values(
        IdeologyClampCase{"DiscontentTwoUnderPacifism", IdeologyType::Pacifism, kDiscontent, 2, 1},
        IdeologyClampCase{"DiscontentZeroUnderPacifism", IdeologyType::Pacifism, kDiscontent, 0, 0.01f},
        IdeologyClampCase{"DiscontentInsideUnderPacifism", IdeologyType::Pacifism, kDiscontent, 0.5f, 0.5f},
        IdeologyClampCase{"DiscontentTwoUnderCommunism", IdeologyType::Communism, kDiscontent, 2, 2},
        IdeologyClampCase{"DiscontentNegativeUnderCapitalism", IdeologyType::Capitalism, kDiscontent, -1, -1},
        IdeologyClampCase{"ResistanceTwoUnderPacifism", IdeologyType::Pacifism, kResistance, 2, 0.99f},
        IdeologyClampCase{"ResistanceNegativeUnderPacifism", IdeologyType::Pacifism, kResistance, -1, 0},
        IdeologyClampCase{"ResistanceTwoUnderMilitarism", IdeologyType::Militarism, kResistance, 2, 2}),
    CaseName{});

// Here calculated is the penalty from the followers' share, zero or negative, and reputation is
// the bonus plus that penalty, held at 0 or above.
struct ReputationCase {
  std::string name;
  float bonus;
  std::int64_t followers;
  std::int64_t population;
  float calculated;
  float reputation;
};

class LevelManagerReputationTest : public LevelManagerStateTest,
                                   public ::testing::WithParamInterface<ReputationCase> {};

TEST_P(LevelManagerReputationTest, FollowersShareCostsAPointPerFullTwoPercent) {
  const ReputationCase& tested = GetParam();
  level->SetReputationBonus(tested.bonus);
  // The penalty is a pure function of the two counts. It is stored by hand here, so the row's
  // population never has to be set on the level.
  level->SetReputationCalculated(LevelManager::CalculatedReputation(tested.followers, tested.population));
  EXPECT_EQ(level->reputationCalculated(), tested.calculated);
  EXPECT_EQ(level->Reputation(), tested.reputation);
}

// Seven percent holds three full steps of two percent, so the penalty is -3 and a bonus of 3
// leaves 0. Nine percent gives -4, and 3 - 4 is shown as 0. Exact multiples count as full steps: 6
// billion of 100 billion is 6% and must cost 3, so neither narrowing nor rounding may push the
// share below the step. 199 of 10,000 is 1.99% and costs nothing. A population of 0 gives no
// penalty instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Shares, LevelManagerReputationTest,
    ::testing::Values(ReputationCase{"SevenPercentAgainstThree", 3, 7, 100, -3, 0},
                      ReputationCase{"NinePercentNeverNegative", 3, 9, 100, -4, 0},
                      ReputationCase{"TwoPercentExactly", 5, 2, 100, -1, 4},
                      ReputationCase{"SixPercentExactly", 5, 6'000'000'000, 100'000'000'000, -3, 2},
                      ReputationCase{"JustBelowTwoPercent", 1.5f, 199, 10'000, 0, 1.5f},
                      ReputationCase{"NoFollowers", 0, 0, 100, 0, 0}, ReputationCase{"NoPopulation", 2, 5, 0, 0, 2},
                      ReputationCase{"WholeWorld", 60, 100, 100, -50, 10}),
    CaseName{});

TEST_F(LevelManagerStateTest, RecountStoresBothReputationParts) {
  level->SetReputationBonus(2.5f);
  // A stale penalty that the recount must replace. If it were kept, the checks below would read -3
  // instead of 0, while the bonus of 2.5 has to survive unchanged.
  level->SetReputationCalculated(-3);
  level->SetFollowers(1000);
  level->RecalculateReputation();
  // No population yet: the share counts as 0.
  EXPECT_EQ(level->reputationCalculated(), 0);
  EXPECT_EQ(engine.preferences().GetFloat("reputationBonus", -1), 2.5f);
  EXPECT_EQ(engine.preferences().GetFloat("reputationCalculated", -1), 0);
}

class LevelManagerDifficultyTest : public LevelManagerStateTest,
                                   public ::testing::WithParamInterface<IdeologyType> {};

// What a level applies is the table's entry, and every step up in difficulty is stricter: a lower
// reaction limit and a larger war-mode factor.
TEST_P(LevelManagerDifficultyTest, EachHarderDifficultyIsStricter) {
  game->SelectIdeology(GetParam());
  // Starting from infinity and 0 lets the first difficulty pass with any finite limit and any
  // positive factor; from then on each step is compared with the one before. This relies on the
  // enum running from easiest to hardest.
  float previousLimit = std::numeric_limits<float>::infinity();
  float previousModificator = 0;
  for (int difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
    const auto difficult = static_cast<GameDifficult>(difficulty);
    game->SetDifficult(difficult);
    level->ApplyDifficultyLimits();
    // Compares the applied limit with the static table for the same ideology and difficulty, so
    // changing table numbers does not break the test as long as the order holds.
    EXPECT_EQ(level->MaxReaction(), LevelManager::ReactionLimit(GetParam(), difficult)) << difficulty;
    EXPECT_EQ(level->DifficultModificator(), LevelManager::DifficultModificatorFor(difficult)) << difficulty;
    EXPECT_LT(level->MaxReaction(), previousLimit) << difficulty;
    EXPECT_GT(level->DifficultModificator(), previousModificator) << difficulty;
    previousLimit = level->MaxReaction();
    previousModificator = level->DifficultModificator();
  }
}

// FreedomMode is left out of this list; a test of its own below checks its factor. The generated
// names must be unique and valid as test names, so they come from the ideology's type name.
INSTANTIATE_TEST_SUITE_P(Ideologies, LevelManagerDifficultyTest,
                         ::testing::Values(IdeologyType::Militarism, IdeologyType::Communism, IdeologyType::Imperialism,
                                           IdeologyType::Anarchy, IdeologyType::Libertarianism, IdeologyType::Ecologism,
                                           IdeologyType::Capitalism, IdeologyType::Pacifism),
                         [](const auto& ideology) { return std::string(IdeologyTypeName(ideology.param)); });

// Compares columns with each other rather than with literal numbers: four ideologies must match
// Communism, and Pacifism must match Capitalism, at each difficulty.
TEST(LevelManagerDifficultyTableTest, TheClassicIdeologiesShareOneColumn) {
  for (int difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
    const auto difficult = static_cast<GameDifficult>(difficulty);
    for (const IdeologyType ideology : {IdeologyType::Imperialism, IdeologyType::Anarchy, IdeologyType::Libertarianism,
                                        IdeologyType::Ecologism}) {
      EXPECT_EQ(LevelManager::ReactionLimit(ideology, difficult),
                LevelManager::ReactionLimit(IdeologyType::Communism, difficult));
    }
    EXPECT_EQ(LevelManager::ReactionLimit(IdeologyType::Pacifism, difficult),
              LevelManager::ReactionLimit(IdeologyType::Capitalism, difficult));
  }
}

// Selecting Hard must not move the factor away from the 0.5 set at construction, unlike the
// ideologies above, where the factor follows the difficulty.
TEST_F(LevelManagerStateTest, FreedomModeKeepsTheDefaultDifficultyFactor) {
  game->SelectIdeology(IdeologyType::FreedomMode);
  game->SetFreedomModeData(FreedomModeData{});
  game->SetDifficult(GameDifficult::Hard);
  level->ApplyDifficultyLimits();
  EXPECT_EQ(level->DifficultModificator(), 0.5f);
}

// A value without an entry of its own must fall back to Easy in both lookups, so an unexpected
// number still gives a usable limit and factor.
TEST(LevelManagerDifficultyTableTest, AnUnknownDifficultyReadsAsEasy) {
  const auto unknown = static_cast<GameDifficult>(5);
  EXPECT_EQ(LevelManager::ReactionLimit(IdeologyType::Communism, unknown),
            LevelManager::ReactionLimit(IdeologyType::Communism, GameDifficult::Easy));
  EXPECT_EQ(LevelManager::DifficultModificatorFor(unknown), LevelManager::DifficultModificatorFor(GameDifficult::Easy));
}

// Uses its own engine because the fixture's scene already holds a level. The first one created
// must stay the instance, and the later one has to remove itself without replacing it.
TEST(LevelManagerDuplicateTest, ASecondLevelObjectDestroysItself) {
  TestEngine engine;
  LevelManager* first = nullptr;
  engine.scenes().Register(kLevelScene, [&first](SceneBuild& build) {
    first = &build.Create<LevelManager>();
    build.Create<LevelManager>();
  });
  engine.scenes().LoadScene(kLevelScene);
  // Runs a frame before counting, so a removal that waits for the frame loop has taken place by
  // the time the levels are listed.
  engine.RunFrame(0);
  EXPECT_THAT(engine.scenes().FindAll<LevelManager>(), ElementsAre(first));
  EXPECT_EQ(LevelManager::Instance(), first);
}

}  // namespace
}  // namespace manifesto
