// News selection and release: the random scan with its shortcuts, gates and second pass, the
// tested release with its own filters, the log entry, the war operations' follow-ups, the
// permanent news, the draw by category, the resolution news on infection and the replay at start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/stored_keys.h"
#include "news/released_news_data.h"
#include "platform/record_json.h"
#include "platform/support/case_name.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using Start = LevelFixtureSetup::Start;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Category = NewsCategory::Category;

// A world in which the scan may release ordinary news: a million followers and the tutorial done.
class ReleaseTest : public ::testing::Test {
 protected:
  // Builds the world and collects what is released: added holds the log entries in order,
  // important the ids for which the popup opens. Derived fixtures pass another setup to change the
  // ideology or the perk tree.
  explicit ReleaseTest(LevelFixtureSetup setup = {.nations = ContinentNations(), .start = Start::Still})
      : world(std::move(setup)) {
    // Exactly the number of followers the scan asks for. This also makes US infected, which the
    // cases counting infected nations must include.
    world.Follow(NationId::US, 1'000'000);
    // The propaganda and appeal milestones, announced once a quarter is passed, have tests of
    // their own; here they would add to the released news.
    level().SetPropagandaReactionCompleted(true);
    level().SetAppealReactionCompleted(true);
    level().newsAdded.Add([this](const ReleasedNewsEntry& entry, NewsItem*) { added.push_back(entry); });
    // Keeps the id and not the pointer, since a release may take the record out of the list.
    level().importantNewsAdded.Add([this](NewsItem* news) { important.push_back(news->id); });
  }

  LevelManager& level() { return world.level(); }

  // Turns the collected entries into ids in the order of release, so a case can compare order and
  // number together.
  std::vector<int> AddedIds() const {
    std::vector<int> ids;
    for (const ReleasedNewsEntry& entry : added) ids.push_back(entry.newsId);
    return ids;
  }

  // A rule that never holds.
  static void Block(NewsItem& news) { LevelFixture::AddRule(news, RuleName::PROBABILITY, "0"); }

  LevelFixture world;
  std::vector<ReleasedNewsEntry> added;
  std::vector<int> important;
};

TEST_F(ReleaseTest, TheScanReleasesTheFirstPassingRecordFromItsStart) {
  world.AddNews(1);
  world.AddNews(2);
  world.AddNews(3);
  // The argument is an index into the list, not an id: index 1 is the record with id 2. One call
  // releases one record, so two of the three remain.
  level().RandomNewsRelease(1);
  EXPECT_THAT(AddedIds(), ElementsAre(2));
  EXPECT_THAT(important, ElementsAre(2));
  EXPECT_EQ(level().newsCount(), 2);
  EXPECT_EQ(level().lastNewsItem()->id, 2);
  EXPECT_THAT(world.log().Lines(LogLevel::Info), ::testing::Contains("News: 2"));
}

TEST_F(ReleaseTest, TheScanWrapsToTheBeginning) {
  world.AddNews(1);
  // With both records from the start index on blocked, only a scan that goes on at the beginning
  // can find record 1.
  Block(world.AddNews(2));
  Block(world.AddNews(3));
  level().RandomNewsRelease(1);
  EXPECT_THAT(AddedIds(), ElementsAre(1));
}

TEST_F(ReleaseTest, TheScanTestsTheRecordsFromItsStartTwice) {
  // Each test of these records logs that its nation is missing: the visits can be counted.
  for (int id : {1, 2, 3}) LevelFixture::AddRule(world.AddNews(id), RuleName::FOLLOWERS_RULE, ">0:KZ");
  // The scan tests 2 and 3 from index 1 to the end, then 1, 2 and 3 from the beginning: 2 + 3 = 5
  // visits, each logging one error.
  level().RandomNewsRelease(1);
  const std::vector<std::string> errors = world.log().Lines(LogLevel::Error);
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& line) { return line.find("no nation KZ") != std::string::npos; }),
            5);
  EXPECT_THAT(added, IsEmpty());
}

TEST_F(ReleaseTest, AFruitlessScanSetsTheReleasedDay) {
  Block(world.AddNews(1));
  world.SetDate(10, 2, 2023, 40);
  // The day is noted although nothing came out. The generator counts its wait from that day, so a
  // scan without result also starts a new wait.
  level().RandomNewsRelease(0);
  EXPECT_THAT(added, IsEmpty());
  EXPECT_EQ(level().releasedDay(), 40);
}

TEST_F(ReleaseTest, AStartBeyondTheCatalogueReleasesNothing) {
  world.AddNews(1);
  // Index 1 equals the size of the list. The scan does not wrap in this case, even though record 1
  // would pass.
  level().RandomNewsRelease(1);
  EXPECT_THAT(added, IsEmpty());
}

TEST_F(ReleaseTest, TheScanTakesTheRecordOutAndLeavesItAvailable) {
  NewsItem& kept = world.AddNews(1);
  // The scan ignores this flag and takes the record out of the list anyway. It leaves isAvailable
  // set, where a tested release would clear it.
  kept.removeAfterRelease = false;
  level().RandomNewsRelease(0);
  EXPECT_THAT(level().newsItems, IsEmpty());
  EXPECT_TRUE(kept.isAvailable);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].nationId, -1);
  // The scan writes -1 when no perk is named, while a tested release writes 0.
  EXPECT_EQ(added[0].perkId, -1);
}

TEST_F(ReleaseTest, TheEntryIsStoredWithTheDate) {
  world.AddNews(7);
  // The last argument counts days from 1 January 2023 as day 0: 365 days for 2023 and 134 up to 14
  // May of the leap year 2024 make 499.
  world.SetDate(14, 5, 2024, 499);
  level().RandomNewsRelease(0);
  ReleasedNewsData stored;
  ASSERT_TRUE(FromJson(ReadString(world.preferences(), keys::ReleasedNews), stored, "ReleasedNews"));
  ASSERT_EQ(stored.news.size(), 1u);
  // Comparing the JSON text checks all the members in one expectation and shows the difference
  // when one is off.
  EXPECT_EQ(ToJson(stored.news[0]),
            ToJson(ReleasedNewsEntry{
                .newsId = 7, .nationId = -1, .perkId = -1, .daysFromStart = 499, .day = 14, .month = 5, .year = 2024}));
  EXPECT_EQ(level().releasedDay(), 499);
}

TEST_F(ReleaseTest, ThreeReleasesAreStoredInOrderWithEveryMember) {
  for (int id : {5, 6, 7}) world.AddNews(id);
  // Starting at index 0 each time takes the records in turn, because each release removes the one
  // in front.
  for (int release = 0; release < 3; ++release) level().RandomNewsRelease(0);
  // Pins the stored text itself, so renaming or reordering a member fails here even if writing and
  // reading still agree with each other.
  EXPECT_EQ(ReadString(world.preferences(), keys::ReleasedNews),
            "{\"news\":[{\"newsId\":5,\"nationId\":-1,\"perkId\":-1,\"daysFromStart\":0,\"day\":1,\"month\":1,"
            "\"year\":2023},{\"newsId\":6,\"nationId\":-1,\"perkId\":-1,\"daysFromStart\":0,\"day\":1,\"month\":1,"
            "\"year\":2023},{\"newsId\":7,\"nationId\":-1,\"perkId\":-1,\"daysFromStart\":0,\"day\":1,\"month\":1,"
            "\"year\":2023}]}");
}

TEST_F(ReleaseTest, AFillerIsReleasedAtOnceWithoutEffectsOrPopup) {
  NewsItem& filler = world.AddNews(1, Category::Unknown);
  // A rule that never holds, together with the low follower count below, shows that the scan lets
  // a filler through before either check.
  Block(filler);
  filler.globalEffect = true;
  filler.effects[0] = 0.5f;
  // Taken before the release, since the vector would raise it by 0.5 if fillers had effects.
  const float propaganda = level().Propaganda();
  world.level().SetFollowers(10);  // the gate does not hold fillers back
  level().RandomNewsRelease(0);
  EXPECT_THAT(AddedIds(), ElementsAre(1));
  EXPECT_THAT(important, IsEmpty());
  EXPECT_EQ(level().Propaganda(), propaganda);
}

TEST_F(ReleaseTest, AFillerThatIsNotAvailableWaits) {
  // Availability is the one check here that a filler does not escape.
  world.AddNews(1, Category::Unknown).isAvailable = false;
  level().RandomNewsRelease(0);
  EXPECT_THAT(added, IsEmpty());
}

TEST_F(ReleaseTest, TheScanNeedsAMillionFollowers) {
  world.AddNews(1);
  // One follower short of the gate; the limit itself is enough. The second scan on the same day
  // works because the scan does not look at the released day.
  level().SetFollowers(999'999);
  level().RandomNewsRelease(0);
  EXPECT_THAT(added, IsEmpty());
  level().SetFollowers(1'000'000);
  level().RandomNewsRelease(0);
  EXPECT_THAT(AddedIds(), ElementsAre(1));
}

TEST_F(ReleaseTest, TheScanNeverTakesPermanentOrCorruptionNews) {
  // Neither record is blocked by a rule, so only the permanent flag and the category keep them
  // from being released.
  world.AddNews(1).isPermanent = true;
  world.AddNews(2, Category::EmpireOfCorruption);
  level().RandomNewsRelease(0);
  EXPECT_THAT(added, IsEmpty());
}

TEST(ReleaseTutorialTest, TheScanWaitsForTheTutorialButNotFillers) {
  // The fixture's follower count is repeated here, so that the unfinished tutorial is the only
  // thing holding record 1 back.
  LevelFixture world({.tutorialDone = false, .nations = ContinentNations(), .start = Start::Still});
  world.Follow(NationId::US, 1'000'000);
  world.AddNews(1);
  world.level().RandomNewsRelease(0);
  EXPECT_EQ(world.level().newsCount(), 1);
  world.AddNews(2, Category::Unknown);
  // The scan passes over record 1, which still waits, and finds the filler behind it.
  world.level().RandomNewsRelease(0);
  EXPECT_EQ(world.level().lastNewsItem()->id, 2);
}

class IdeologyReleaseTest : public ReleaseTest {
 protected:
  IdeologyReleaseTest()
      : ReleaseTest({.ideology = IdeologyType::Anarchy, .nations = ContinentNations(), .start = Start::Still}) {}
};

TEST_F(IdeologyReleaseTest, TheScanTakesANewsForTheIdeologyWhateverItsPerksAndRules) {
  NewsItem& news = world.AddNews(1);
  news.useIdeologyFilter = true;
  news.ideologyFilter = IdeologyType::Anarchy;
  // The tree has no such perk and the rule never holds, yet the matching ideology lets the scan
  // release the record without looking at either.
  news.requiredPerks = {1001};
  Block(news);
  level().RandomNewsRelease(0);
  EXPECT_THAT(AddedIds(), ElementsAre(1));
}

TEST_F(IdeologyReleaseTest, TheScanTestsANewsForAnotherIdeologyLikeAnyOther) {
  NewsItem& news = world.AddNews(1);
  news.useIdeologyFilter = true;
  // For the scan a foreign ideology is no obstacle; the record only loses the shortcut and must
  // pass the ordinary checks, which it does here.
  news.ideologyFilter = IdeologyType::Communism;
  level().RandomNewsRelease(0);
  EXPECT_THAT(AddedIds(), ElementsAre(1));
}

TEST_F(IdeologyReleaseTest, ATestedReleaseRefusesANewsForAnotherIdeology) {
  NewsItem& news = world.AddNews(1);
  news.useIdeologyFilter = true;
  news.ideologyFilter = IdeologyType::Communism;
  // The tested release is stricter than the scan and refuses a foreign ideology. The refusal does
  // not use the record up, so the same one succeeds after the change.
  EXPECT_FALSE(level().NewsRelease(&news));
  news.ideologyFilter = IdeologyType::Anarchy;
  EXPECT_TRUE(level().NewsRelease(&news));
}

TEST_F(ReleaseTest, APerkTheTreeLacksHoldsTheScanBackButNotATestedRelease) {
  NewsItem& news = world.AddNews(1);
  // This setup has no perk slots. The scan counts the unknown perk as not bought, while the tested
  // release does not let it stand in the way.
  news.requiredPerks = {1001};
  level().RandomNewsRelease(0);
  EXPECT_THAT(added, IsEmpty());
  EXPECT_TRUE(level().NewsRelease(&news));
}

class PerkReleaseTest : public ReleaseTest {
 protected:
  PerkReleaseTest() : ReleaseTest({.nations = ContinentNations(), .perkSlots = {1001, 1002}, .start = Start::Still}) {}
};

TEST_F(PerkReleaseTest, TheScanNeedsEveryRequiredPerkBought) {
  NewsItem& news = world.AddNews(1);
  news.requiredPerks = {1001, 1002};
  // One of the two perks is not enough for either way of release. As the slot exists now, the
  // tested release refuses too, unlike with a perk the tree lacks.
  world.slot(1001).SetState(PerkSlot::State::Purchased);
  level().RandomNewsRelease(0);
  EXPECT_THAT(added, IsEmpty());
  EXPECT_FALSE(level().NewsRelease(&news));
  world.slot(1002).SetState(PerkSlot::State::Purchased);
  level().RandomNewsRelease(0);
  EXPECT_THAT(AddedIds(), ElementsAre(1));
}

TEST_F(ReleaseTest, AFollowUpWaitsItsDaysAfterTheFirstReleaseOfItsEvent) {
  NewsItem& news = world.AddNews(2);
  news.eventIdRequired = 1;
  news.daysAfterEvent = 30;
  // Puts the required event into the history directly, on days 10 and 35. The first one counts: 10
  // + 30 = 40. Counting from the second would give 65.
  level().AppendReleasedNews(
      {.newsId = 1, .nationId = -1, .perkId = 0, .daysFromStart = 10, .day = 11, .month = 1, .year = 2023});
  level().AppendReleasedNews(
      {.newsId = 1, .nationId = -1, .perkId = 0, .daysFromStart = 35, .day = 5, .month = 2, .year = 2023});
  // Day 39 is one short, and both ways of release refuse. Day 40 is already enough.
  world.SetDate(8, 2, 2023, 39);
  EXPECT_FALSE(level().NewsRelease(&news));
  level().RandomNewsRelease(0);
  EXPECT_THAT(added, IsEmpty());
  world.SetDate(9, 2, 2023, 40);
  level().RandomNewsRelease(0);
  EXPECT_THAT(AddedIds(), ElementsAre(2));
}

TEST_F(ReleaseTest, AFollowUpOfANewsNeverReleasedMayComeAtOnce) {
  NewsItem& news = world.AddNews(2);
  news.eventIdRequired = 1;
  // The wait has no starting day while the required event is not in the history, so even 300 days
  // hold nothing back.
  news.daysAfterEvent = 300;
  EXPECT_TRUE(level().NewsRelease(&news));
}

TEST_F(ReleaseTest, CompletionFiltersNeedCompletedNations) {
  NewsItem& completed = world.AddNews(1);
  completed.nationCompletedFilter = NewsItem::NationCompletedFilter::NationCompleted;
  NewsItem& two = world.AddNews(2);
  two.completedNationsRequired = 2;
  // US has followers but is not full, so no nation counts as completed yet.
  level().RandomNewsRelease(0);
  EXPECT_FALSE(level().NewsRelease(&two));
  EXPECT_THAT(added, IsEmpty());
  // With UK full, record 1 has the one completed nation it needs. Record 2 asks for two and stays
  // refused until FR is full as well.
  world.Follow(NationId::UK, 10'000'000);
  level().RandomNewsRelease(0);
  EXPECT_THAT(AddedIds(), ElementsAre(1));
  EXPECT_FALSE(level().NewsRelease(&two));
  world.Follow(NationId::FR, 10'000'000);
  EXPECT_TRUE(level().NewsRelease(&two));
}

TEST_F(ReleaseTest, AnInfectedFilterNeedsItsNationInfectedAndTheScanAlsoAlive) {
  NewsItem& news = world.AddNews(1);
  news.nationItem = NationId::BR;
  news.nationInfectedFilter = NewsItem::NationInfectedFilter::Infected;
  news.removeAfterRelease = false;
  EXPECT_FALSE(level().NewsRelease(&news));
  world.Follow(NationId::BR, 5);
  // BR is infected and exterminated at once, which separates the two ways: the scan wants the
  // nation alive, the tested release only infected.
  world.nation(NationId::BR).IsExterminated = true;
  level().RandomNewsRelease(0);
  EXPECT_THAT(added, IsEmpty());
  EXPECT_TRUE(level().NewsRelease(&news));
}

TEST_F(ReleaseTest, ANotInfectedFilterNeedsItsNationUntouched) {
  NewsItem& news = world.AddNews(1);
  // US already has followers, so the filter fails. BR has none, and changing the nation is all it
  // takes to release the same record.
  news.nationItem = NationId::US;
  news.nationInfectedFilter = NewsItem::NationInfectedFilter::NotInfected;
  level().RandomNewsRelease(0);
  EXPECT_THAT(added, IsEmpty());
  news.nationItem = NationId::BR;
  level().RandomNewsRelease(0);
  EXPECT_THAT(AddedIds(), ElementsAre(1));
}

// The two rates are whole percentages of the world population; 0 as the maximum means no upper
// bound.
struct RateCase {
  std::string name;
  int minimum;
  int maximum;
  std::int64_t followers;
  bool released;
};

class FollowersRateTest : public ReleaseTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FollowersRateTest, BoundsTheTestedRelease) {
  const RateCase& tested = GetParam();
  NewsItem& news = world.AddNews(1);
  news.minimumFollowersRate = tested.minimum;
  news.maximumFollowersRate = tested.maximum;
  // The world holds 120 million people.
  level().SetFollowers(tested.followers);
  EXPECT_EQ(level().NewsRelease(&news), tested.released);
}

// Both bounds are inclusive: 10 percent of 120 million is 12 million, 20 percent is 24 million.
// Nothing is rounded to whole percentages: 9.5 percent is still refused, and so is a single
// follower above 20 percent.
INSTANTIATE_TEST_SUITE_P(Table, FollowersRateTest,
                         ::testing::Values(RateCase{"BelowTheMinimum", 10, 0, 11'400'000, false},
                                           RateCase{"AtTheMinimum", 10, 0, 12'000'000, true},
                                           RateCase{"NoUpperBound", 10, 0, 120'000'000, true},
                                           RateCase{"AtTheMaximum", 0, 20, 24'000'000, true},
                                           RateCase{"AboveTheMaximum", 0, 20, 24'000'001, false}),
                         CaseName{});

TEST_F(ReleaseTest, AnExcludingNewsAlreadyReleasedForbidsATestedRelease) {
  NewsItem& news = world.AddNews(2);
  // One released id from this list is enough to forbid the tested release.
  news.exclusionNews = {1};
  level().AppendReleasedNews(
      {.newsId = 1, .nationId = -1, .perkId = 0, .daysFromStart = 0, .day = 1, .month = 1, .year = 2023});
  EXPECT_FALSE(level().NewsRelease(&news));
  // The scan does not look at exclusions.
  level().RandomNewsRelease(0);
  EXPECT_THAT(AddedIds(), ElementsAre(2));
}

TEST_F(ReleaseTest, ATestedReleaseNeedsTheRecordAvailableAndUsesItUp) {
  NewsItem& news = world.AddNews(3);
  news.removeAfterRelease = false;
  // A null record is refused without a release, so the result of a draw that found nothing can be
  // passed on directly.
  EXPECT_FALSE(level().NewsRelease(nullptr));
  news.isAvailable = false;
  EXPECT_FALSE(level().NewsRelease(&news));
  news.isAvailable = true;
  EXPECT_TRUE(level().NewsRelease(&news));
  // The record stays in the list because it is not to be removed, but it is used up: the last call
  // is refused until someone sets the flag again.
  EXPECT_FALSE(news.isAvailable);
  EXPECT_EQ(level().newsCount(), 1);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].perkId, 0);
  EXPECT_FALSE(level().NewsRelease(&news));
}

TEST_F(ReleaseTest, ATestedReleaseRemovesTheRecordWhenItSaysSo) {
  NewsItem& news = world.AddNews(3);
  // A new record is removed unless told otherwise, so the list is empty afterwards.
  EXPECT_TRUE(level().NewsRelease(&news));
  EXPECT_THAT(level().newsItems, IsEmpty());
  EXPECT_EQ(level().newsCount(), 0);
}

// All four reach the log. The popup needs both an id above zero and a category other than Unknown,
// which leaves only 5.
TEST_F(ReleaseTest, OnlyPositiveNewsThatAreNotFillersOpenThePopup) {
  EXPECT_TRUE(level().NewsRelease(&world.AddNews(0)));
  EXPECT_TRUE(level().NewsRelease(&world.AddNews(-3)));
  EXPECT_TRUE(level().NewsRelease(&world.AddNews(4, Category::Unknown)));
  EXPECT_TRUE(level().NewsRelease(&world.AddNews(5)));
  EXPECT_THAT(AddedIds(), ElementsAre(0, -3, 4, 5));
  EXPECT_THAT(important, ElementsAre(5));
}

TEST_F(ReleaseTest, ATestedReleaseStopsAtAFailingRule) {
  NewsItem& news = world.AddNews(1);
  Block(news);
  EXPECT_FALSE(level().NewsRelease(&news));
  // A refusal must leave the record as it was, so that it can be tried again when its rule holds.
  EXPECT_TRUE(news.isAvailable);
}

class PacifismReleaseTest : public ReleaseTest {
 protected:
  PacifismReleaseTest()
      : ReleaseTest({.ideology = IdeologyType::Pacifism, .nations = ContinentNations(), .start = Start::Still}) {}
};

TEST_F(PacifismReleaseTest, ResolutionsAreNeverReleased) {
  NewsItem& news = world.AddNews(1, Category::ResolutionUN);
  // Propaganda and spread are well above what a resolution needs, so only the ideology can be the
  // reason for the refusal.
  level().SetPropaganda(0.5f);
  world.Follow(NationId::UK, 10'000'000);
  level().RandomNewsRelease(0);
  EXPECT_FALSE(level().NewsRelease(&news));
  EXPECT_THAT(added, IsEmpty());
}

// The infected number includes US. The completed nations are filled from the front of the same
// order and so overlap with the infected ones.
struct ResolutionCase {
  std::string name;
  float propaganda;
  int infected;
  int completed;
  bool released;
};

class ResolutionScanTest : public ReleaseTest, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionScanTest, NeedsPropagandaSpreadAndNationsLeft) {
  const ResolutionCase& tested = GetParam();
  const std::vector<NationId> order{NationId::UK, NationId::FR, NationId::GR, NationId::CH, NationId::IN};
  // US already follows with a million.
  for (int i = 0; i < tested.infected - 1; ++i) world.Follow(order[static_cast<std::size_t>(i)], 5);
  // In the row with one infected and one completed the first loop adds nothing and this one fills
  // UK. That makes two infected nations, too few by themselves, but one completed nation is
  // enough.
  for (int i = 0; i < tested.completed; ++i) world.Follow(order[static_cast<std::size_t>(i)], 10'000'000);
  level().SetPropaganda(tested.propaganda);
  world.AddNews(1, Category::ResolutionUN);
  level().RandomNewsRelease(0);
  // The limits shown by the rows: propaganda of 0.25 passes and 0.24 does not; without a completed
  // nation three infected are needed; three completed nations are too many.
  EXPECT_EQ(added.size(), tested.released ? 1u : 0u);
}

// Twelve nations: a resolution needs at most two of them complete.
INSTANTIATE_TEST_SUITE_P(Table, ResolutionScanTest,
                         ::testing::Values(ResolutionCase{"Released", 0.25f, 3, 0, true},
                                           ResolutionCase{"TooLittlePropaganda", 0.24f, 3, 0, false},
                                           ResolutionCase{"TooFewInfected", 0.3f, 2, 0, false},
                                           ResolutionCase{"OneCompleteIsEnough", 0.3f, 1, 1, true},
                                           ResolutionCase{"TwoComplete", 0.3f, 3, 2, true},
                                           ResolutionCase{"ThreeCompleteIsTooLate", 0.3f, 3, 3, false}),
                         CaseName{});

TEST_F(ReleaseTest, DuringAMaximumPropagandaBonusAResolutionReadsTheRealValue) {
  // Together with US this makes three infected nations, so the spread is sufficient and only the
  // propaganda can decide.
  for (NationId id : {NationId::UK, NationId::FR}) world.Follow(id, 5);
  level().SetPropaganda(1);
  level().SetMaximumPropagandaMode(true);
  // The shown value is 1, but the real one of 0.2 lies below the needed 0.25, and the resolution
  // is held back.
  level().SetPropagandaValidValue(0.2f);
  world.AddNews(1, Category::ResolutionUN);
  level().RandomNewsRelease(0);
  EXPECT_THAT(added, IsEmpty());
}

class WarFollowUpTest : public ReleaseTest {
 protected:
  // The argument is true when the perk can be used again, although the events are named after
  // disabling. Two separate lists show that ending one operation does not touch the other.
  WarFollowUpTest() {
    level().OnStateCoupPerkDisabled.Add([this](bool usable) { coupUsable.push_back(usable); });
    level().OnMilitaryOperationPerkDisabled.Add([this](bool usable) { operationUsable.push_back(usable); });
  }

  NewsItem& FollowUp(int id) {
    NewsItem& news = world.AddNews(id);
    // A kept record can still be used by the case after its release.
    news.removeAfterRelease = false;
    return news;
  }

  std::vector<bool> coupUsable;
  std::vector<bool> operationUsable;
};

TEST_F(WarFollowUpTest, ASucceededOperationFillsItsNationAndEnds) {
  NewsItem& news = FollowUp(297);
  world.Follow(NationId::BR, 100);
  // The running operation is known by its nation's code in the preferences. The release reads it
  // from there, so writing the key is enough to start one.
  Write(world.preferences(), keys::MilitaryOperationInUseNation, std::string_view("BR"));
  level().SetMilitaryOperationPerkBlocked(true);
  ASSERT_TRUE(level().NewsRelease(&news));
  // Success fills the nation from 100 to its whole population of 10 million. Afterwards the
  // operation has no nation, its block is lifted, and the coup side hears nothing.
  EXPECT_EQ(world.nation(NationId::BR).nationData.followers, 10'000'000);
  EXPECT_EQ(level().militaryOperationInUseNation(), nullptr);
  EXPECT_FALSE(level().IsMilitaryOperationPerkBlocked());
  EXPECT_THAT(operationUsable, ElementsAre(true));
  EXPECT_THAT(coupUsable, IsEmpty());
}

TEST_F(WarFollowUpTest, ASucceededCoupFillsItsNationAndEnds) {
  NewsItem& news = FollowUp(295);
  // JP has no followers at all: a successful coup infects its nation and fills it in one step.
  Write(world.preferences(), keys::StateCoupInUseNation, std::string_view("JP"));
  level().SetStateCoupPerkBlocked(true);
  ASSERT_TRUE(level().NewsRelease(&news));
  EXPECT_EQ(world.nation(NationId::JP).nationData.followers, 10'000'000);
  EXPECT_TRUE(world.nation(NationId::JP).nationData.infected);
  EXPECT_FALSE(level().IsStateCoupPerkBlocked());
  EXPECT_THAT(coupUsable, ElementsAre(true));
}

TEST_F(WarFollowUpTest, FailedOperationsOnlyEnd) {
  NewsItem& coup = FollowUp(296);
  NewsItem& operation = FollowUp(298);
  Write(world.preferences(), keys::StateCoupInUseNation, std::string_view("JP"));
  Write(world.preferences(), keys::MilitaryOperationInUseNation, std::string_view("BR"));
  ASSERT_TRUE(level().NewsRelease(&coup));
  ASSERT_TRUE(level().NewsRelease(&operation));
  // Both nations stay at 0 although their operations were stored. A failure shares only the ending
  // with a success, and each failure reports to its own event.
  EXPECT_EQ(world.nation(NationId::JP).nationData.followers, 0);
  EXPECT_EQ(world.nation(NationId::BR).nationData.followers, 0);
  EXPECT_THAT(coupUsable, ElementsAre(true));
  EXPECT_THAT(operationUsable, ElementsAre(true));
}

TEST_F(WarFollowUpTest, WithoutAStoredOperationNoNationIsFilled) {
  NewsItem& news = FollowUp(297);
  // With no nation stored the release must still succeed and make the perk usable, without filling
  // some other nation instead.
  ASSERT_TRUE(level().NewsRelease(&news));
  EXPECT_EQ(world.nation(NationId::US).nationData.followers, 1'000'000);
  EXPECT_THAT(operationUsable, ElementsAre(true));
}

TEST_F(WarFollowUpTest, OtherReleasesReadTheRunningOperationsBack) {
  Write(world.preferences(), keys::StateCoupInUseNation, std::string_view("JP"));
  // Any release loads the stored operations, not just the four follow-ups. A key that was not
  // written gives a null nation.
  ASSERT_TRUE(level().NewsRelease(&world.AddNews(1)));
  EXPECT_EQ(level().stateCoupInUseNation(), &world.nation(NationId::JP));
  EXPECT_EQ(level().militaryOperationInUseNation(), nullptr);
}

TEST_F(ReleaseTest, OnePermanentNewsADayInCatalogueOrder) {
  NewsItem& first = world.AddNews(1);
  NewsItem& second = world.AddNews(2);
  first.isPermanent = second.isPermanent = true;
  // Fills the list that the daily check walks; it is separate from the list the scan uses.
  level().SetPermanentNews({&first, &second});
  level().CheckingPermanentNews();
  EXPECT_THAT(AddedIds(), ElementsAre(1));
  // The released record leaves the permanent list, so the next call finds the second. The date is
  // not moved between the calls: one news a day results from one call a day.
  EXPECT_THAT(level().permanentNews(), ElementsAre(&second));
  level().CheckingPermanentNews();
  EXPECT_THAT(AddedIds(), ElementsAre(1, 2));
  EXPECT_THAT(level().permanentNews(), IsEmpty());
}

TEST_F(ReleaseTest, APermanentNewsThatStaysIsTriedAgainAfterItIsArmed) {
  NewsItem& news = world.AddNews(295);
  news.isPermanent = true;
  news.removeAfterRelease = false;
  level().SetPermanentNews({&news});
  level().CheckingPermanentNews();
  // The first call used the record up, so this one is refused, yet the record keeps its place in
  // the permanent list.
  level().CheckingPermanentNews();
  EXPECT_THAT(AddedIds(), ElementsAre(295));
  EXPECT_THAT(level().permanentNews(), ElementsAre(&news));
  // Arming it again is all that is needed for the next check to release it a second time.
  news.isAvailable = true;
  level().CheckingPermanentNews();
  EXPECT_THAT(AddedIds(), ElementsAre(295, 295));
}

TEST(PermanentTutorialTest, PermanentNewsWaitForTheTutorial) {
  LevelFixture world({.tutorialDone = false, .nations = ContinentNations(), .start = Start::Still});
  NewsItem& news = world.AddNews(1);
  news.isPermanent = true;
  world.level().SetPermanentNews({&news});
  world.level().CheckingPermanentNews();
  // The flag would have been cleared by a release, so it still being set shows that the check did
  // nothing.
  EXPECT_TRUE(news.isAvailable);
}

TEST_F(ReleaseTest, ARandomNewsOfACategoryIsNeverPermanent) {
  world.AddNews(1, Category::Emergency).isPermanent = true;
  // The only record of the category is permanent, and the draw returns null instead of falling
  // back on it.
  EXPECT_EQ(level().GetRandomNews(Category::Emergency), nullptr);
  NewsItem& unavailable = world.AddNews(2, Category::Emergency);
  unavailable.isAvailable = false;
  // The draw does not look at availability. The release does, so the drawn record is refused
  // there.
  EXPECT_EQ(level().GetRandomNews(Category::Emergency), &unavailable);
  EXPECT_FALSE(level().NewsRelease(level().GetRandomNews(Category::Emergency)));
}

TEST_F(ReleaseTest, ARandomNewsOfACategoryIsDrawnFromAllOfThem) {
  std::vector<NewsItem*> candidates;
  for (int id = 1; id <= 4; ++id) candidates.push_back(&world.AddNews(id, Category::MassMedia));
  world.AddNews(5, Category::Emergency);
  std::vector<int> drawn(candidates.size(), 0);
  // Four equal candidates should come up about 100 times each, with a deviation of about 8.7. The
  // bound of 60 is more than four deviations away, so a fair draw hardly ever fails.
  for (int draw = 0; draw < 400; ++draw) {
    NewsItem* news = level().GetRandomNews(Category::MassMedia);
    ASSERT_NE(news, nullptr);
    ASSERT_EQ(news->Category(), Category::MassMedia);
    // The candidates have the ids 1 to 4, so the id less one is the index of its counter.
    ++drawn[static_cast<std::size_t>(news->id - 1)];
  }
  for (int count : drawn) EXPECT_GT(count, 60);
}

class InfectionResolutionTest : public ReleaseTest {
 protected:
  // How many of `trials` infections release the resolution news.
  int Releases(int infected, int trials) {
    const std::vector<NationId> order{NationId::UK, NationId::FR, NationId::GR,
                                      NationId::CH, NationId::IN, NationId::JP};
    // UK is completed and counts as infected together with US. The loop adds the other infected -
    // 2 nations: for 5 these are FR, GR and CH.
    world.Follow(NationId::UK, 10'000'000);
    for (int i = 1; i < infected - 1; ++i) world.Follow(order[static_cast<std::size_t>(i)], 5);
    // Below the 0.25 that the scan demands of a resolution; the release on infection has its own
    // condition and accepts this value.
    level().SetPropaganda(0.2f);
    NewsItem& news = world.AddNews(1, Category::ResolutionUN);
    news.removeAfterRelease = false;
    int released = 0;
    for (int trial = 0; trial < trials; ++trial) {
      // Each release uses the record up, so it is armed again for each trial. Otherwise at most
      // one trial could count.
      news.isAvailable = true;
      const std::size_t before = added.size();
      level().NewsReleaseOnInfected();
      released += added.size() > before;
    }
    return released;
  }
};

TEST_F(InfectionResolutionTest, FiveInfectedReleaseAResolutionHalfTheTime) {
  const int released = Releases(5, 400);
  // At one chance in two, 400 trials give about 200 releases with a deviation of 10. The bounds
  // lie five deviations to each side.
  EXPECT_GT(released, 150);
  EXPECT_LT(released, 250);
}

// With a sixth nation infected the chance is gone altogether, so a plain zero can be expected.
TEST_F(InfectionResolutionTest, SixInfectedNever) { EXPECT_EQ(Releases(6, 100), 0); }

class GeneratorTest : public ReleaseTest {
 protected:
  // Fillers pass the scan without rules or filters, so what these cases measure is the timing of
  // the routine alone.
  GeneratorTest() {
    world.AddNews(1, Category::Unknown);
    world.AddNews(2, Category::Unknown);
    level().StartRoutine(level().NewsGenerator());
  }
};

TEST_F(GeneratorTest, WaitsSixteenDaysThenScansOnce) {
  // Fifteen days are one short of the wait, and no number of frames may bring a release.
  world.SetDate(15, 1, 2023, 15);
  world.Frames(600);
  EXPECT_THAT(added, IsEmpty());
  world.SetDate(16, 1, 2023, 16);
  // The random one-second waits end with one chance in two each.
  EXPECT_TRUE(world.RunUntil([this] { return !added.empty(); }, 60 * 30));
  // Two fillers were available, but one wait yields one scan. The second filler stays until
  // another sixteen days have passed.
  world.Frames(600);
  EXPECT_THAT(added, ::testing::SizeIs(1));
  EXPECT_EQ(level().releasedDay(), 16);
  // Counted from the release on day 16, day 31 is only fifteen days later and day 32 is the
  // sixteenth.
  world.SetDate(1, 2, 2023, 31);
  world.Frames(600);
  EXPECT_THAT(added, ::testing::SizeIs(1));
  world.SetDate(2, 2, 2023, 32);
  EXPECT_TRUE(world.RunUntil([this] { return added.size() == 2; }, 60 * 30));
}

TEST(GeneratorTutorialTest, WaitsForTheTutorial) {
  LevelFixture world({.tutorialDone = false, .nations = ContinentNations(), .start = Start::Still});
  world.AddNews(1, Category::Unknown);
  world.level().StartRoutine(world.level().NewsGenerator());
  // Far more than sixteen days, so the unfinished tutorial is the only reason left for the
  // silence.
  world.SetDate(1, 3, 2023, 59);
  world.Frames(60 * 30);
  EXPECT_EQ(world.level().newsCount(), 1);
  // The routine is already running and must notice the changed preference by itself, without being
  // started again.
  Write(world.preferences(), keys::Tutorial, 1);
  EXPECT_TRUE(world.RunUntil([&world] { return world.level().newsCount() == 0; }, 60 * 30));
}

TEST(GeneratorFreedomTest, WithTheNewsImpactOffOnlyFillersCome) {
  FreedomModeData settings;
  settings.ImpactNewsProbability = 0;
  LevelFixture world({.freedom = settings, .nations = ContinentNations(), .start = Start::Still});
  // Enough followers for ordinary news, so the probability of zero is what keeps record 1 in the
  // list.
  world.Follow(NationId::US, 1'000'000);
  world.AddNews(1, Category::Technologies);
  world.AddNews(2, Category::Unknown);
  world.level().StartRoutine(world.level().NewsGenerator());
  world.SetDate(17, 1, 2023, 16);
  EXPECT_TRUE(world.RunUntil([&world] { return world.level().newsCount() == 1; }, 60 * 30));
  EXPECT_EQ(world.level().newsItems.front()->id, 1);
}

TEST(ReplayTest, AResumedLevelReplaysItsReleasedNewsInOrder) {
  // Prepares the stored state before the level loads, because the replay happens during loading
  // and would miss anything written later.
  const auto resumed = [](LevelFixture& loading) {
    ReleasedNewsData stored;
    for (int id : {0, 12, 40, 77}) {
      stored.news.push_back(
          {.newsId = id, .nationId = -1, .perkId = 0, .daysFromStart = 3, .day = 4, .month = 1, .year = 2023});
    }
    Preferences& preferences = loading.preferences();
    Write(preferences, keys::ResumeGame, 1);
    Write(preferences, keys::ReleasedNews, ToJson(stored));
    loading.AddNews(12);
    // Both 12 and 40 are replayed, but only 12 is removed by it; 40 has to be in the list
    // afterwards.
    loading.AddNews(40).removeAfterRelease = false;
    // Held back, so that the first day's check leaves it in the list.
    NewsItem& permanent = loading.AddNews(50);
    permanent.isPermanent = true;
    LevelFixture::AddRule(permanent, RuleName::PROBABILITY, "0");
  };
  LevelFixture world({.nations = ContinentNations(), .beforeLoad = resumed, .start = Start::Still});
  LevelManager& level = world.level();
  // 77 is not in the catalogue and is skipped; 0 is never replayed.
  EXPECT_EQ(level.lastNewsItem()->id, 40);
  std::vector<int> left;
  for (const NewsItem* news : level.newsItems) left.push_back(news->id);
  EXPECT_THAT(left, ::testing::IsSupersetOf({40, 50}));
  EXPECT_THAT(left, ::testing::Not(::testing::Contains(12)));
  // The permanent record is found again on a resumed level, although the history does not mention
  // it.
  ASSERT_THAT(level.permanentNews(), ::testing::SizeIs(1));
  EXPECT_EQ(level.permanentNews()[0]->id, 50);
  // The replay leaves the history as it was: the skipped ids 0 and 77 remain, and the replayed
  // ones are not entered twice.
  EXPECT_THAT(level.releasedNewsData()->news, ::testing::SizeIs(4));
}

}  // namespace
}  // namespace manifesto
