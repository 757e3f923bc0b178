// News effects: each entry of the effect vector with its store and event, the per-nation pass with
// its filters, conversions and naming, and the special rule of each id.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/stored_keys.h"
#include "news/released_news_data.h"
#include "platform/support/case_name.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using Start = LevelFixtureSetup::Start;

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Category = NewsCategory::Category;

// Every announcement the level makes is noted in events as one word, so a case can compare which
// announcements came and in what order. Derived fixtures pass their own setup, for example to add
// perk slots.
class EffectsTest : public ::testing::Test {
 protected:
  explicit EffectsTest(LevelFixtureSetup setup = {.nations = ContinentNations(), .start = Start::Still})
      : world(std::move(setup)) {
    LevelManager& level = world.level();
    // Entry 3 of the effect vector is a share of this limit, so the reaction rows below depend on
    // it: 0.1 of 12000 is 1200.
    level.SetMaxReaction(12000);
    level.propagandaChanged.Add([this] { events.push_back("propaganda"); });
    level.appealChanged.Add([this] { events.push_back("appeal"); });
    level.communityChanged.Add([this] { events.push_back("community"); });
    level.reactionChanged.Add([this] { events.push_back("reaction"); });
    level.moneyChanged.Add([this] { events.push_back("money"); });
    level.OnImperialSpecialValuesChanged.Add([this] { events.push_back("imperial"); });
  }

  LevelManager& level() { return world.level(); }

  // Builds a vector that is zero except at one entry, so any change seen comes from that entry.
  // The index is not checked and must be below size. The default of 12 leaves out entries 12 to
  // 14; a caller that wants those must pass 15.
  static std::vector<float> Vector(std::size_t entry, float value, std::size_t size = 12) {
    std::vector<float> effects(size, 0.0f);
    effects[entry] = value;
    return effects;
  }

  // The nations that got the news's per-nation propaganda.
  std::vector<NationId> Receivers() {
    // A nonzero addPropaganda is the mark of a receiver, so a news must carry a nonzero effects[0]
    // to be seen here. The marks stay from one release to the next, and the ids come in the order
    // of the level's nation list.
    std::vector<NationId> ids;
    for (Nation* nation : level().nations) {
      if (nation->nationData.addPropaganda != 0) ids.push_back(nation->NationItem().id);
    }
    return ids;
  }

  LevelFixture world;
  std::vector<std::string> events;
};

// One row of the table: which entry is set, how the level is prepared and read, and what must
// follow. An empty before leaves the level as the fixture built it.
struct EntryCase {
  std::string name;
  std::size_t entry;
  float value;
  // Sets the state before, reads the changed value after.
  std::function<void(LevelManager&)> before;
  // Returns float even for whole-number stores such as the military power, so that one comparison
  // serves all rows.
  std::function<float(const LevelManager&)> read;
  float expected;
  // Null where the row makes no claim about the stored preferences, as in the two bonus rows.
  const StoredKey* key;
  // The complete list, compared exactly: an empty one means that the change must stay silent.
  std::vector<std::string> events;
};

class EffectEntryTest : public EffectsTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EffectEntryTest, ChangesStoresAndAnnounces) {
  const EntryCase& tested = GetParam();
  if (tested.before) tested.before(level());
  // Fifteen entries, because the last rows set entries 12 to 14, which a vector of the default
  // size does not have.
  level().ApplyEffects(Vector(tested.entry, tested.value, 15));
  EXPECT_FLOAT_EQ(tested.read(level()), tested.expected);
  // The same number is expected in the preferences as in memory, so an effect that changes the
  // level without storing it fails here.
  if (tested.key) {
    EXPECT_FLOAT_EQ(tested.key->type == StoredType::Int ? static_cast<float>(ReadInt(world.preferences(), *tested.key))
                                                        : ReadFloat(world.preferences(), *tested.key),
                    tested.expected);
  }
  // The list is not emptied after before has run. A row expecting a single announcement therefore
  // also requires that the setter used in its preparation announces nothing.
  EXPECT_EQ(events, tested.events);
}

// Rows follow the entries 0 to 14, with extra rows for limits and bonuses. Appeal goes 0.2 - 0.5 =
// -0.3 and is held at 0.01; reaction goes 100 + 0.1 * 12000 = 1300, and 5000 - 12000 is held at 0.
// Entries 5 and 6 replace the old value instead of adding to it. Entry 14 loses its fraction
// before the addition: 10 + 2.9 gives 12, and 10 - 2.9 gives 8, where cutting the sum 7.1 would
// give 7.
INSTANTIATE_TEST_SUITE_P(
    Table, EffectEntryTest,
    ::testing::Values(
        EntryCase{"Propaganda",
                  0,
                  0.1f,
                  [](LevelManager& l) { l.SetPropaganda(0.2f); },
                  [](const LevelManager& l) { return l.Propaganda(); },
                  0.3f,
                  &keys::Propaganda,
                  {"propaganda"}},
        EntryCase{"PropagandaDuringTheBonus",
                  0,
                  0.1f,
                  [](LevelManager& l) {
                    // While the maximum mode is on, the effect goes to the valid value kept behind
                    // the shown one: 0.2 + 0.1 = 0.3. No announcement is expected for it.
                    l.SetPropaganda(1);
                    l.SetMaximumPropagandaMode(true);
                    l.SetPropagandaValidValue(0.2f);
                  },
                  [](const LevelManager& l) { return l.propagandaValidValue(); },
                  0.3f,
                  nullptr,
                  {}},
        EntryCase{"Appeal",
                  1,
                  -0.5f,
                  [](LevelManager& l) { l.SetAppeal(0.2f); },
                  [](const LevelManager& l) { return l.Appeal(); },
                  0.01f,
                  &keys::Appeal,
                  {"appeal"}},
        EntryCase{"AppealDuringTheBonus",
                  1,
                  0.05f,
                  [](LevelManager& l) {
                    // The same for appeal: the valid value goes from 0.1 to 0.15 and nothing is
                    // announced.
                    l.SetMaximumAppealMode(true);
                    l.SetAppealValidValue(0.1f);
                  },
                  [](const LevelManager& l) { return l.appealValidValue(); },
                  0.15f,
                  nullptr,
                  {}},
        EntryCase{"CommunityFloor",
                  2,
                  -1,
                  nullptr,
                  [](const LevelManager& l) { return l.Community(); },
                  0.01f,
                  &keys::Community,
                  {"community"}},
        EntryCase{"ReactionIsAShareOfTheLimit",
                  3,
                  0.1f,
                  [](LevelManager& l) { l.SetReaction(100); },
                  [](const LevelManager& l) { return l.Reaction(); },
                  1300,
                  &keys::Reaction,
                  {"reaction"}},
        EntryCase{"ReactionFloor",
                  3,
                  -1,
                  [](LevelManager& l) { l.SetReaction(5000); },
                  [](const LevelManager& l) { return l.Reaction(); },
                  0,
                  &keys::Reaction,
                  {"reaction"}},
        EntryCase{"ReactionByPerks",
                  4,
                  0.2f,
                  nullptr,
                  [](const LevelManager& l) { return l.reactionByPerksModifier(); },
                  1.2f,
                  &keys::ReactionByPerksModifier,
                  {}},
        EntryCase{"AppealDecreaseIsReplaced",
                  5,
                  0.02f,
                  [](LevelManager& l) { l.SetAppealDecreaseValue(0.5f); },
                  [](const LevelManager& l) { return l.appealDecreaseValue(); },
                  0.02f,
                  &keys::AppealDecreaseValue,
                  {}},
        EntryCase{"CommunityDecreaseIsReplaced",
                  6,
                  0.03f,
                  nullptr,
                  [](const LevelManager& l) { return l.communityDecreaseValue(); },
                  0.03f,
                  &keys::CommunityDecreaseValue,
                  {}},
        EntryCase{"Resistance",
                  7,
                  0.1f,
                  [](LevelManager& l) { l.SetResistanceProbability(0.4f); },
                  [](const LevelManager& l) { return l.ResistanceProbability(); },
                  0.5f,
                  &keys::ResistanceProbability,
                  {}},
        EntryCase{"Discontent",
                  8,
                  -0.1f,
                  [](LevelManager& l) { l.SetProbabilityDiscontent(0.3f); },
                  [](const LevelManager& l) { return l.ProbabilityDiscontent(); },
                  0.2f,
                  &keys::ProbabilityDiscontent,
                  {}},
        EntryCase{"CommunityAddition",
                  9,
                  0.25f,
                  nullptr,
                  [](const LevelManager& l) { return l.communityAdditionValue(); },
                  0.25f,
                  &keys::CommunityAdditionValue,
                  {}},
        EntryCase{"ReputationBonus",
                  10,
                  -2,
                  nullptr,
                  [](const LevelManager& l) { return l.reputationBonus(); },
                  -2,
                  &keys::ReputationBonus,
                  {}},
        EntryCase{"Recession",
                  11,
                  0.3f,
                  nullptr,
                  [](const LevelManager& l) { return l.Recession(); },
                  0.3f,
                  &keys::Recession,
                  {}},
        EntryCase{
            "Fake", 12, 0.1f, nullptr, [](const LevelManager& l) { return l.Fake(); }, 0.1f, &keys::Fake, {"imperial"}},
        EntryCase{
            "Fear", 13, 0.2f, nullptr, [](const LevelManager& l) { return l.Fear(); }, 0.2f, &keys::Fear, {"imperial"}},
        EntryCase{"MilitaryPowerDropsTheFraction",
                  14,
                  2.9f,
                  [](LevelManager& l) { l.SetMilitaryPower(10); },
                  [](const LevelManager& l) { return static_cast<float>(l.MilitaryPower()); },
                  12,
                  &keys::MilitaryPower,
                  {"imperial"}},
        EntryCase{"MilitaryPowerTowardZero",
                  14,
                  -2.9f,
                  [](LevelManager& l) { l.SetMilitaryPower(10); },
                  [](const LevelManager& l) { return static_cast<float>(l.MilitaryPower()); },
                  8,
                  &keys::MilitaryPower,
                  {"imperial"}}),
    CaseName{});

TEST_F(EffectsTest, ZeroEntriesAreSkipped) {
  // A zero entry must not even write its old value back with an announcement, so all fifteen at
  // zero leave the list empty.
  level().ApplyEffects(std::vector<float>(15, 0.0f));
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(EffectsTest, ATwelveEntryVectorLeavesTheImperialValuesAlone) {
  level().SetFake(1);
  // Entry 2 lies inside the twelve and works as usual. Fake keeps its 1 and no "imperial" comes,
  // so a short vector is neither read past its end nor taken as zeros that announce.
  level().ApplyEffects(Vector(2, 0.1f));
  EXPECT_EQ(level().Fake(), 1);
  EXPECT_THAT(events, ElementsAre("community"));
}

// With a nation given, entries 0, 1 and 5 land in that nation's own data. Entry 5 is added there,
// while without a nation it replaces the world's appeal decrease.
TEST_F(EffectsTest, ANationGetsItsOwnPropagandaAppealAndReceptiveness) {
  Nation& nation = world.nation(NationId::UK);
  nation.nationData.ideologyModifier = 0.005f;
  std::vector<float> effects(12, 0.0f);
  effects[0] = 0.1f;
  effects[1] = 0.2f;
  effects[5] = 0.02f;
  level().ApplyEffects(effects, &nation);
  EXPECT_FLOAT_EQ(nation.nationData.addPropaganda, 0.1f);
  EXPECT_FLOAT_EQ(nation.nationData.addAppeal, 0.2f);
  // 0.005 + 0.02 = 0.025.
  EXPECT_FLOAT_EQ(nation.nationData.ideologyModifier, 0.025f);
  // The first call has changed the modifier, so the second half starts again from the same 0.005.
  nation.nationData.ideologyModifier = 0.005f;
  level().ApplyEffects(Vector(5, -0.1f), &nation);
  // 0.005 - 0.1 is negative and is raised to the floor of 0.01, which here lies above the value
  // the nation started with.
  EXPECT_FLOAT_EQ(nation.nationData.ideologyModifier, 0.01f);
}

TEST_F(EffectsTest, AGlobalNewsChangesTheWorldOnce) {
  world.Follow(NationId::US, 100);
  NewsItem& news = world.AddNews(1);
  // A global news applies its vector a single time without a nation: 0.05 + 0.1 = 0.15, and no
  // nation gets a mark.
  news.globalEffect = true;
  news.effects[0] = 0.1f;
  level().SetPropaganda(0.05f);
  ASSERT_TRUE(level().NewsRelease(&news));
  EXPECT_FLOAT_EQ(level().Propaganda(), 0.15f);
  EXPECT_THAT(Receivers(), IsEmpty());
}

TEST_F(EffectsTest, APerNationNewsChangesTheWorldOncePerReceiver) {
  world.Follow(NationId::US, 100);
  NewsItem& news = world.AddNews(1);
  // Without the global flag and without filters each of the twelve nations receives the news, and
  // each receiver also adds the value to the world.
  news.effects[0] = 0.01f;
  level().SetPropaganda(0.05f);
  ASSERT_TRUE(level().NewsRelease(&news));
  // 0.05 + 12 * 0.01 = 0.17, compared with a tolerance because twelve float additions gather
  // rounding error.
  EXPECT_NEAR(level().Propaganda(), 0.05f + 12 * 0.01f, 1e-5f);
  EXPECT_THAT(Receivers(), ::testing::SizeIs(12));
}

TEST_F(EffectsTest, ARegionFilterKeepsItsContinent) {
  world.Follow(NationId::US, 100);
  NewsItem& news = world.AddNews(1);
  // Only the continent decides here: the three European nations have no followers and still
  // receive the news, while US, the one with followers, does not.
  news.countryRegionFilter = CountryRegionFilter::Europe;
  news.effects[0] = 0.01f;
  ASSERT_TRUE(level().NewsRelease(&news));
  EXPECT_THAT(Receivers(), ElementsAre(NationId::UK, NationId::FR, NationId::GR));
}

TEST_F(EffectsTest, OneRandomNationOfARegionIsNamed) {
  world.Follow(NationId::US, 100);
  std::vector<int> named;
  // The entry handed to listeners carries the id of the drawn nation, which lets each draw be
  // followed from outside.
  level().newsAdded.Add([&named](const ReleasedNewsEntry& entry, NewsItem*) { named.push_back(entry.nationId); });
  // Three nations can be drawn. If each is equally likely, the chance that twenty draws miss one
  // of them is about 3 * (2/3)^20, or 0.0009, so the final check on all three holds in practice.
  for (int id = 1; id <= 20; ++id) {
    NewsItem& news = world.AddNews(id);
    news.oneRandomNation = true;
    news.countryRegionFilter = CountryRegionFilter::Africa;
    news.effects[0] = 0.001f;
    ASSERT_TRUE(level().NewsRelease(&news));
    // Exactly one entry per release; this also guards the call of back() on the next line against
    // an empty vector.
    ASSERT_EQ(named.size(), static_cast<std::size_t>(id));
    const Nation* receiver = level().GetNationById(static_cast<NationId>(named.back()));
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->NationItem().continent, Continent::Africa);
    // The term for the news text must belong to the same nation as the entry, not to a second
    // draw.
    EXPECT_EQ(level().RandomNationTerm(), receiver->NationItem().name);
  }
  // Each time exactly one nation received the news, and over the draws each African nation did.
  EXPECT_THAT(Receivers(), ElementsAre(NationId::NG, NationId::SA, NationId::EA));
}

TEST_F(EffectsTest, TheNewsNationAloneReceivesIt) {
  world.Follow(NationId::US, 100);
  NewsItem& news = world.AddNews(1);
  // Naming a nation in the record is enough to narrow the pass to it; no region filter is needed.
  news.nationItem = NationId::JP;
  news.effects[0] = 0.01f;
  ASSERT_TRUE(level().NewsRelease(&news));
  EXPECT_THAT(Receivers(), ElementsAre(NationId::JP));
}

TEST_F(EffectsTest, ThePassEndsAfterTheLastNationWithoutComingBack) {
  world.Follow(NationId::US, 100);
  // EA is full with its 10 million people, so the filter for nations not completed leaves it out
  // and 12 - 1 = 11 receive the news.
  world.Follow(NationId::EA, 10'000'000);
  NewsItem& news = world.AddNews(1);
  news.nationCompletedFilter = NewsItem::NationCompletedFilter::NationNotCompleted;
  news.effects[0] = 0.01f;
  ASSERT_TRUE(level().NewsRelease(&news));
  EXPECT_THAT(Receivers(), ::testing::SizeIs(11));
  // US must hold exactly one share of 0.01 after the pass.
  EXPECT_EQ(world.nation(NationId::US).nationData.addPropaganda, 0.01f);
}

TEST_F(EffectsTest, ClearingTakesOnlyCompletedNationsAndConvertsEveryVisitedNation) {
  world.Follow(NationId::US, 100);
  // UK is full and therefore the one nation in the region that can be cleared. FR and GR are
  // visited as well but have nothing to lose.
  world.Follow(NationId::UK, 10'000'000);
  NewsItem& news = world.AddNews(1);
  news.countryRegionFilter = CountryRegionFilter::Europe;
  news.clearInfectedNation = true;
  news.convertToRich = true;
  ASSERT_TRUE(level().NewsRelease(&news));
  EXPECT_FALSE(world.nation(NationId::UK).nationData.infected);
  // Clearing also lowers the world total: 10,000,100 - 10,000,000 leaves the 100 of US.
  EXPECT_EQ(level().Followers(), 100);
  // Conversion does not ask for completion, so the two empty nations turn rich too. US lies
  // outside the region and stays as it was.
  for (NationId id : {NationId::UK, NationId::FR, NationId::GR}) EXPECT_TRUE(world.nation(id).nationData.isRich);
  EXPECT_FALSE(world.nation(NationId::US).nationData.isRich);
}

TEST_F(EffectsTest, TheScanDoesNotCompleteAnExterminatedNation) {
  // The scan holds ordinary news back below a million followers, so a smaller number would make
  // the first half pass for the wrong reason.
  world.Follow(NationId::US, 1'000'000);
  world.nation(NationId::JP).IsExterminated = true;
  NewsItem& news = world.AddNews(1);
  news.nationItem = NationId::JP;
  news.forcedCompletedNation = true;
  // The same record is released twice, first by the scan and then by the tested release.
  news.removeAfterRelease = false;
  level().RandomNewsRelease(0);
  EXPECT_FALSE(world.nation(NationId::JP).nationData.infected);
  // A tested release refuses a record that is not available; setting the flag makes the second
  // half independent of what the scan left behind.
  news.isAvailable = true;
  ASSERT_TRUE(level().NewsRelease(&news));
  EXPECT_TRUE(world.nation(NationId::JP).nationData.infected);
  // The tested release does not look at the extermination and fills JP to its whole population.
  EXPECT_EQ(world.nation(NationId::JP).nationData.followers, 10'000'000);
}

TEST_F(EffectsTest, FillersAndAWonWorldChangeNothing) {
  world.Follow(NationId::US, 100);
  // Category Unknown marks a filler. Its vector would raise the community and announce it, but a
  // filler's effects are not applied.
  NewsItem& filler = world.AddNews(1, Category::Unknown);
  filler.globalEffect = true;
  filler.effects[2] = 0.5f;
  ASSERT_TRUE(level().NewsRelease(&filler));
  NewsItem& news = world.AddNews(2);
  news.globalEffect = true;
  news.effects[2] = 0.5f;
  // A world in which everyone follows counts as won. The release itself still succeeds, only its
  // effects are dropped.
  level().SetFollowers(level().TotalPopulation());
  ASSERT_TRUE(level().NewsRelease(&news));
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(EffectsTest, AnnouncementsChangeNothing) {
  world.Follow(NationId::US, 100);
  // A negative id stands for an announcement, whose vector is ignored even with the global flag
  // set.
  NewsItem& news = world.AddNews(-10);
  news.globalEffect = true;
  news.effects[2] = 0.5f;
  int nationId = 0;
  // Both outputs start at values other than the expected -1 and 0, so the checks prove that the
  // call writes them.
  int perkId = 7;
  level().ApplyNewsEffects(news, nationId, perkId);
  EXPECT_EQ(nationId, -1);
  EXPECT_EQ(perkId, 0);
  EXPECT_THAT(events, IsEmpty());
}

// Special rules.

class SpecialRuleTest : public EffectsTest {
 protected:
  explicit SpecialRuleTest(LevelFixtureSetup setup = {.nations = ContinentNations(), .start = Start::Still})
      : EffectsTest(std::move(setup)) {}

  // Makes a record whose id selects the rule. The nation is optional, because some rules draw
  // their own and others need none.
  NewsItem& Special(int id, std::optional<NationId> nation = std::nullopt) {
    NewsItem& news = world.AddNews(id);
    news.specialRules = true;
    news.nationItem = nation;
    return news;
  }

  // Runs the rule and returns the named nation's id, -1 for none.
  int Run(NewsItem& news) {
    // Calls the rule directly, past the filters of a release, so one record can be run repeatedly.
    // The perk starts at -5 so that the expected 0 must have been written by the rule. Rules that
    // name a perk cannot be run through here.
    Nation* named = nullptr;
    int perk = -5;
    level().ApplySpecialRules(news, named, perk);
    EXPECT_EQ(perk, 0);
    return named ? static_cast<int>(named->NationItem().id) : -1;
  }
};

TEST_F(SpecialRuleTest, Rule232MakesPoorNationsListenAndReactionFaster) {
  // UK is made the one known rich nation with a modifier of its own, so it shows that the rule
  // passes rich nations by.
  world.nation(NationId::UK).nationData.isRich = true;
  world.nation(NationId::UK).nationData.ideologyModifier = 0.8f;
  Run(Special(232));
  EXPECT_FLOAT_EQ(world.nation(NationId::US).nationData.ideologyModifier, 0.1f);
  EXPECT_FLOAT_EQ(world.nation(NationId::UK).nationData.ideologyModifier, 0.8f);
  EXPECT_FLOAT_EQ(level().reactionByPerksModifier(), 1.2f);
}

TEST_F(SpecialRuleTest, Rule233StrainsACompletedNationAndWinsSympathyElsewhere) {
  level().SetCommunity(0.5f);
  level().SetAppeal(0.1f);
  // The rule has two branches, and one record is used for both. With FR not completed the appeal
  // rises from 0.1 to 0.2 and FR is named.
  NewsItem& news = Special(233, NationId::FR);
  EXPECT_EQ(Run(news), static_cast<int>(NationId::FR));
  EXPECT_FLOAT_EQ(level().Appeal(), 0.2f);
  // Now FR is full and the other branch runs: the community falls from 0.5 to 0.4 while the appeal
  // keeps its 0.2.
  world.Follow(NationId::FR, 10'000'000);
  Run(news);
  EXPECT_FLOAT_EQ(level().Community(), 0.4f);
  EXPECT_FLOAT_EQ(level().Appeal(), 0.2f);
}

// A row gives the nation's followers before the rule and the expected counts after it, for the
// nation and for the whole world.
struct ElectionCase {
  std::string name;
  int id;
  int followers;
  bool infected;
  int nationAfter;
  std::int64_t worldAfter;
};

class ElectionRuleTest : public SpecialRuleTest, public ::testing::WithParamInterface<ElectionCase> {};

TEST_P(ElectionRuleTest, PunishesGovernmentAndRewardsOpposition) {
  const ElectionCase& tested = GetParam();
  // A nation of 100 million, the rest of the world holding 2 million followers.
  Nation& india = world.nation(NationId::IN);
  // With the usual 10 million people, 5 million followers would be half of the nation. At 100
  // million they are about 5 percent, which the rules treat as opposition.
  india.nationItem.population = 100'000'000;
  world.Follow(NationId::US, 2'000'000);
  // The row without infection leaves the nation untouched, and the rule must not bring it any
  // followers.
  if (tested.infected) world.Follow(NationId::IN, tested.followers);
  level().SetFollowers(level().Followers());
  Run(Special(tested.id, NationId::IN));
  EXPECT_EQ(india.nationData.followers, tested.nationAfter);
  EXPECT_EQ(level().Followers(), tested.worldAfter);
}

// Where the movement governs, rule 236 leaves 25 of 100 million and rule 242 leaves 70. In
// opposition a tenth is gained, with halves rounded to even: 500,000.5 becomes 500,000 and
// 500,001.5 becomes 500,002. In the 236 opposition row only the nation's count carries the gain;
// the world total stays at 2,000,000 + 5,000,005.
INSTANTIATE_TEST_SUITE_P(Table, ElectionRuleTest,
                         ::testing::Values(ElectionCase{"NotReached236", 236, 0, false, 0, 2'000'000},
                                           ElectionCase{"Governing236", 236, 100'000'000, true, 25'000'000, 27'000'000},
                                           ElectionCase{"Opposition236HalfToEven", 236, 5'000'005, true, 5'500'005,
                                                        7'000'005},
                                           ElectionCase{"Governing242", 242, 100'000'000, true, 70'000'000, 72'000'000},
                                           ElectionCase{"Opposition242", 242, 5'000'015, true, 5'500'017, 7'500'017}),
                         CaseName{});

TEST_F(SpecialRuleTest, Rules243And255ThinARandomInfectedNationAndNameIt) {
  // With no infected nation there is nothing to draw, and none is named.
  EXPECT_EQ(Run(Special(243)), -1);
  // BR is the only infected nation, which makes the random draw certain.
  world.Follow(NationId::BR, 1'000'000);
  EXPECT_EQ(Run(Special(243)), static_cast<int>(NationId::BR));
  // Rule 243 leaves 30 percent, and the world total follows. Rule 255 then halves the 300,000 to
  // 150,000.
  EXPECT_EQ(world.nation(NationId::BR).nationData.followers, 300'000);
  EXPECT_EQ(level().Followers(), 300'000);
  EXPECT_EQ(Run(Special(255)), static_cast<int>(NationId::BR));
  EXPECT_EQ(world.nation(NationId::BR).nationData.followers, 150'000);
}

TEST_F(SpecialRuleTest, Rule252Donates) {
  level().SetMoney(10);
  Run(Special(252));
  // The donation is 75 on top of the 10, stored at once and announced once.
  EXPECT_EQ(level().Money(), 85);
  EXPECT_EQ(ReadFloat(world.preferences(), keys::Money), 85);
  EXPECT_THAT(events, ElementsAre("money"));
}

struct ThinningCase {
  std::string name;
  int id;
  int followersAfter;
};

class ThinningRuleTest : public SpecialRuleTest, public ::testing::WithParamInterface<ThinningCase> {};

TEST_P(ThinningRuleTest, AppliesTheVectorAndThinsGrowingNations) {
  const ThinningCase& tested = GetParam();
  // US is full, so it is not growing and must keep all its followers.
  world.Follow(NationId::US, 10'000'000);
  world.Follow(NationId::BR, 1'000'002);
  world.Follow(NationId::JP, 3);
  NewsItem& news = Special(tested.id);
  // These rules apply the record's vector as well as thinning the nations; the community
  // announcement at the end is the proof.
  news.effects[2] = 0.1f;
  Run(news);
  EXPECT_EQ(world.nation(NationId::US).nationData.followers, 10'000'000);
  EXPECT_EQ(world.nation(NationId::BR).nationData.followers, tested.followersAfter);
  EXPECT_THAT(events, ::testing::Contains("community"));
}

// Four rules take half: 1,000,002 - 500,001 = 500,001. The other two take a quarter, 250,000.5,
// which rounds to the even 250,000 and leaves 750,002.
INSTANTIATE_TEST_SUITE_P(
    Table, ThinningRuleTest,
    ::testing::Values(ThinningCase{"Pandemic256", 256, 500'001}, ThinningCase{"Disasters257", 257, 500'001},
                      ThinningCase{"WarScare261", 261, 500'001}, ThinningCase{"Crash267", 267, 500'001},
                      ThinningCase{"Blackout260", 260, 750'002}, ThinningCase{"Scandal262", 262, 750'002}),
    CaseName{});

// The loss is what gets rounded, not the rest. From 5 the loss is 2 and 3 remain; from 7 the loss
// is 4 and again 3 remain. Rounding halves up would leave 2 of the 5.
TEST_F(SpecialRuleTest, HalvesGoToTheEvenNeighbour) {
  world.Follow(NationId::BR, 5);
  world.Follow(NationId::JP, 7);
  Run(Special(256));
  // 2.5 rounds to 2, 3.5 to 4.
  EXPECT_EQ(world.nation(NationId::BR).nationData.followers, 3);
  EXPECT_EQ(world.nation(NationId::JP).nationData.followers, 3);
}

class PerkTakingRuleTest : public SpecialRuleTest {
 protected:
  // Two perks exist in the tree, so a case decides by its purchases which one a random draw can
  // take.
  PerkTakingRuleTest()
      : SpecialRuleTest({.nations = ContinentNations(), .perkSlots = {1001, 1251}, .start = Start::Still}) {}
};

TEST_F(PerkTakingRuleTest, TakesARandomBoughtPerkAndNamesIt) {
  for (int id : {244, 246, 258}) {
    // Each round takes the perk and its effect back, so both the community and the purchase must
    // be set anew for the next id.
    level().SetCommunity(0.5f);
    world.slot(1251).SetState(PerkSlot::State::Purchased);
    Nation* named = nullptr;
    int perk = 0;
    level().ApplySpecialRules(Special(id), named, perk);
    // Only 1251 is bought, so the draw has one candidate. The id is added to the message to tell
    // which of the three rules failed.
    EXPECT_EQ(perk, 1251) << id;
    EXPECT_EQ(world.slot(1251).SlotState(), PerkSlot::State::Accessible) << id;
    // The perk's own effect is taken back.
    EXPECT_FLOAT_EQ(level().Community(), 0.4f) << id;
  }
}

TEST_F(PerkTakingRuleTest, WithNothingBoughtNothingIsTaken) {
  Nation* named = nullptr;
  int perk = 0;
  // The output stays 0, the value that stands for no perk, and the empty list shows that no effect
  // was taken back.
  level().ApplySpecialRules(Special(244), named, perk);
  EXPECT_EQ(perk, 0);
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(PerkTakingRuleTest, TheReleaseNamesTheTakenPerk) {
  world.Follow(NationId::US, 100);
  world.slot(1001).SetState(PerkSlot::State::Purchased);
  std::vector<int> perks;
  level().newsAdded.Add([&perks](const ReleasedNewsEntry& entry, NewsItem*) { perks.push_back(entry.perkId); });
  // Goes through the whole release: the perk the rule took must reach both the entry given to
  // listeners and the term for the text.
  ASSERT_TRUE(level().NewsRelease(&Special(246)));
  EXPECT_THAT(perks, ElementsAre(1001));
  EXPECT_EQ(level().RandomPerkTerm(), "Perks/Perk_1001_NAME");
}

TEST_F(PerkTakingRuleTest, AReleaseThatNamesNothingLeavesNoNameOfTheLastOne) {
  world.Follow(NationId::US, 100);
  world.slot(1001).SetState(PerkSlot::State::Purchased);
  ASSERT_TRUE(level().NewsRelease(&Special(246)));
  // Asserted first, because the check for an empty term means nothing unless the earlier release
  // really left a name.
  ASSERT_EQ(level().RandomPerkTerm(), "Perks/Perk_1001_NAME");
  // Nothing is bought any more: the popup must not show the perk of the last release.
  ASSERT_TRUE(level().NewsRelease(&Special(244)));
  EXPECT_EQ(level().RandomPerkTerm(), "");
  EXPECT_EQ(level().RandomNationTerm(), "");
}

TEST_F(PerkTakingRuleTest, Rule303TakesPerk1251Only) {
  world.slot(1001).SetState(PerkSlot::State::Purchased);
  // A bought 1001 is no substitute for 1251 and stays bought. Unlike the random rules, this one
  // reports no perk: Run expects 0 even when 1251 is taken.
  Run(Special(303));
  EXPECT_EQ(world.slot(1001).SlotState(), PerkSlot::State::Purchased);
  world.slot(1251).SetState(PerkSlot::State::Purchased);
  Run(Special(303));
  EXPECT_EQ(world.slot(1251).SlotState(), PerkSlot::State::Accessible);
}

TEST_F(SpecialRuleTest, AnyOtherIdDoesNothing) {
  NewsItem& news = Special(231);
  // The vector of a news with special rules is applied only if its rule does so. An id without a
  // rule therefore leaves the community alone despite this entry.
  news.effects[2] = 0.5f;
  EXPECT_EQ(Run(news), -1);
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(SpecialRuleTest, TheReleaseNamesTheRuleNation) {
  world.Follow(NationId::US, 100);
  std::vector<int> named;
  level().newsAdded.Add([&named](const ReleasedNewsEntry& entry, NewsItem*) { named.push_back(entry.nationId); });
  // The nation named by the rule must arrive in the entry as well as in the term, just as a nation
  // drawn by the ordinary pass does.
  ASSERT_TRUE(level().NewsRelease(&Special(233, NationId::FR)));
  EXPECT_THAT(named, ElementsAre(static_cast<int>(NationId::FR)));
  EXPECT_EQ(level().RandomNationTerm(), "Nations/Nation_FR");
}

}  // namespace
}  // namespace manifesto
