// The news content: the shipped catalogue passes every check and holds what the game relies on;
// each authoring error is reported with its file and news id and falls back to its default.
#include "news/news_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game/content_errors.h"
#include "game/stored_keys.h"
#include "news/news_content_check.h"
#include "news/released_news_data.h"
#include "news/rule.h"
#include "platform/localization.h"
#include "platform/support/case_name.h"
#include "platform/support/temporary_directory.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using Start = LevelFixtureSetup::Start;

using ::testing::HasSubstr;
using Category = NewsCategory::Category;

// The source directory comes in as a macro that must expand to a string, so these tests read the
// authored files themselves and not a copy made for a test.
const std::string kShippedContent = std::string(MANIFESTO_SOURCE_DIR) + "/content";

// Gives one line per error as "file: recordId: message", for example "news/news.json: -: cannot be
// read". The authoring tests below match substrings that span these separators, so a change of the
// format breaks them.
std::string Report(const ContentErrors& errors) {
  std::string text;
  for (const ContentError& error : errors.All())
    text += error.file + ": " + error.recordId + ": " + error.message + "\n";
  return text;
}

// googletest builds a new fixture object for each test, so the shipped catalogue is loaded and
// checked again each time and one test can't disturb the next.
class ShippedNewsTest : public ::testing::Test {
 protected:
  // Loading and the reference check add to the same `errors`, so a wrong record and a reference to
  // a missing news both show up in LoadsWithoutErrors.
  ShippedNewsTest() : content(LoadNewsContent(kShippedContent, errors)) { CheckNewsReferences(content, errors); }

  // The cast turns the signed result of count_if into the unsigned type that the expectations
  // compare with literals such as 20u.
  std::size_t CountOf(Category category) const {
    return static_cast<std::size_t>(
        std::count_if(content.items.begin(), content.items.end(),
                      [category](const NewsItem& item) { return item.Category() == category; }));
  }

  // Must stay declared before `content`: members are initialised in declaration order, and the
  // initialiser of `content` already writes its errors here.
  ContentErrors errors;
  NewsContent content;
};

TEST_F(ShippedNewsTest, LoadsWithoutErrors) { EXPECT_TRUE(errors.Empty()) << Report(errors); }

TEST_F(ShippedNewsTest, EveryRuleReadsAndEveryReferencedNewsExists) {
  for (const NewsItem& item : content.items) {
    for (const RuleParam& rule : item.rules) {
      // `parsed` is set when the catalogue is read, so a broken parameter is visible here without
      // running the rule. The message gives the raw text of the parameter beside the news id.
      EXPECT_TRUE(rule.parsed) << item.id << " " << RuleNameText(rule.RuleName) << " " << rule.Params;
      if (rule.RuleName == RuleName::PERIOD_AFTER_NEWS) {
        EXPECT_NE(content.Find(rule.arguments.newsId), nullptr) << item.id;
      }
    }
    // Zero stands for no required news, so it must not be looked up.
    if (item.eventIdRequired != 0) {
      EXPECT_NE(content.Find(item.eventIdRequired), nullptr) << item.id;
    }
    for (int id : item.exclusionNews) EXPECT_NE(content.Find(id), nullptr) << item.id;
    // The loader pads a short vector and cuts a long one, so these bounds describe what the game
    // receives. A vector that is too short in the file itself is caught by LoadsWithoutErrors.
    EXPECT_GE(item.effects.size(), kRequiredEffects) << item.id;
    EXPECT_LE(item.effects.size(), kMaximumEffects) << item.id;
  }
}

TEST_F(ShippedNewsTest, EveryCategoryHasANameAndAnIcon) {
  // An assertion and not an expectation, because the loop below visits just the categories that
  // are there and would pass on an empty list.
  ASSERT_EQ(content.categories.size(), static_cast<std::size_t>(NewsCategory::kCount));
  for (const NewsCategory& category : content.categories) {
    EXPECT_FALSE(category.name.empty()) << NewsCategoryName(category.category);
    // Font Awesome 4.7 keeps its glyphs in the private use area from f000.
    EXPECT_GE(category.icon, 0xf000u) << NewsCategoryName(category.category);
    EXPECT_LE(category.icon, 0xf2e0u) << NewsCategoryName(category.category);
  }
}

TEST_F(ShippedNewsTest, TheCatalogueIsLargeAndCoversTheGame) {
  EXPECT_GE(content.items.size(), 150u);
  EXPECT_GE(CountOf(Category::Unknown), 20u);
  EXPECT_GE(CountOf(Category::ResolutionUN), 3u);
  // Walks the categories by casting 0 to kCount - 1, which relies on the enum values being
  // contiguous from zero. A new category therefore needs at least one shipped news.
  for (int value = 0; value < NewsCategory::kCount; ++value) {
    EXPECT_GT(CountOf(static_cast<Category>(value)), 0u) << NewsCategoryName(static_cast<Category>(value));
  }
  // Gathers the rule names found in the catalogue; each name listed below must occur at least
  // once, so that the shipped content exercises it. A new rule name has to be added to the list by
  // hand to be covered.
  std::set<RuleName> used;
  for (const NewsItem& item : content.items) {
    for (const RuleParam& rule : item.rules) used.insert(rule.RuleName);
  }
  for (RuleName name :
       {RuleName::REQUARIED_PERKS, RuleName::REQUARIED_PERKS_ANY, RuleName::NOT_REQUARIED_PERKS, RuleName::PROBABILITY,
        RuleName::PERIOD_AFTER_NEWS, RuleName::PERIOD_AFTER_START, RuleName::REPUTATION_RULE, RuleName::RECESSION_RULE,
        RuleName::INCOME_RULE, RuleName::EVERY_MONTH, RuleName::FOLLOWERS_RULE, RuleName::EVERY_YEAR,
        RuleName::CAPTURED_NATIONS, RuleName::REACTION_RULE, RuleName::IDEOLOGY_RULE}) {
    EXPECT_TRUE(used.contains(name)) << RuleNameText(name);
  }
}

// A news counts as an ideology's own in one of two ways: through its ideology filter, or through
// an IDEOLOGY_RULE that names this ideology alone.
TEST_F(ShippedNewsTest, EveryIdeologyHasItsOwnNews) {
  for (int type = 0; type < kIdeologyCount; ++type) {
    const auto ideology = static_cast<IdeologyType>(type);
    const bool some = std::any_of(content.items.begin(), content.items.end(), [ideology, type](const NewsItem& item) {
      if (item.useIdeologyFilter && item.ideologyFilter == ideology) return true;
      return std::any_of(item.rules.begin(), item.rules.end(), [type](const RuleParam& rule) {
        // The shift binds tighter than the comparison, so the mask is compared with a single bit.
        // For type 2 that is 4; a rule that admits types 1 and 2 has the mask 6 and belongs to
        // neither alone.
        return rule.RuleName == RuleName::IDEOLOGY_RULE && rule.arguments.ideologies == 1u << type;
      });
    });
    EXPECT_TRUE(some) << IdeologyTypeName(ideology);
  }
}

TEST_F(ShippedNewsTest, ANewsForOneIdeologyIsHeldBackForTheOthers) {
  // The scan takes a news for another ideology like any other, so its rules must keep it out.
  for (const NewsItem& item : content.items) {
    if (!item.useIdeologyFilter) continue;
    // The mask must equal the filter's bit exactly. A rule that also lets a second ideology in
    // does not count as a guard, even though it includes the right one.
    const bool guarded = std::any_of(item.rules.begin(), item.rules.end(), [&item](const RuleParam& rule) {
      return rule.RuleName == RuleName::IDEOLOGY_RULE &&
             rule.arguments.ideologies == 1u << static_cast<unsigned>(item.ideologyFilter);
    });
    EXPECT_TRUE(guarded) << item.id;
  }
}

TEST_F(ShippedNewsTest, AnnouncementsAndFollowUpsWaitForTheirOperation) {
  // These records must start unavailable, or they could come out before any operation has taken
  // place. They must also survive their release, since a later operation needs the same record
  // again.
  for (int id : {-9, -10, -11, -12, 295, 296, 297, 298, 269}) {
    const NewsItem* item = content.Find(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_FALSE(item->isAvailable) << id;
    EXPECT_FALSE(item->removeAfterRelease) << id;
  }
  // Each follow-up comes after its own announcement.
  for (auto [followUp, announcement] : {std::pair{295, -9}, {296, -11}, {297, -10}, {298, -12}}) {
    const NewsItem* item = content.Find(followUp);
    ASSERT_NE(item, nullptr);
    ASSERT_FALSE(item->rules.empty());
    // Looks at the first rule alone, so the period after the announcement has to stay at the head
    // of the follow-up's rule list.
    EXPECT_EQ(item->rules[0].RuleName, RuleName::PERIOD_AFTER_NEWS);
    EXPECT_EQ(item->rules[0].arguments.newsId, announcement) << followUp;
  }
}

// Both flags have to be off. A new level makes permanent news available, so an announcement marked
// permanent would be armed even though its record says it is unavailable.
TEST_F(ShippedNewsTest, TheLevelsAnnouncementsAreNeverDrawn) {
  std::vector<int> roles = content.reactionNewsItems;
  roles.insert(roles.end(), content.reactionNewsItemsPacifizm.begin(), content.reactionNewsItemsPacifizm.end());
  roles.insert(roles.end(), content.appealReactionNews.begin(), content.appealReactionNews.end());
  roles.push_back(content.propagandaReactionNews);
  for (int id : roles) {
    const NewsItem* item = content.Find(id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_FALSE(item->isAvailable) << id;
    EXPECT_FALSE(item->isPermanent) << id;
  }
}

// Asks for the English text of each term the content uses, so a news added without its texts fails
// here with the name of the missing term.
TEST_F(ShippedNewsTest, EveryTermHasAnEnglishText) {
  Localization localization;
  ASSERT_TRUE(localization.Load(kShippedContent));
  for (const std::string& term : NewsTerms(content)) EXPECT_TRUE(localization.HasTranslation(term, "en")) << term;
}

TEST_F(ShippedNewsTest, TextsNameOnlyWhatTheirNewsNames) {
  Localization localization;
  ASSERT_TRUE(localization.Load(kShippedContent));
  for (const NewsItem& item : content.items) {
    const std::string text = localization.GetTranslation(item.descTerm, "en");
    // Ids 243 and 255 are special rules that count as naming a nation without a nationItem in
    // their record. A new special rule of that kind has to be added here.
    const bool namesNation =
        item.oneRandomNation || (item.specialRules && (item.nationItem || item.id == 243 || item.id == 255));
    // Checked in one direction: a text with the placeholder needs a news that names a nation, but
    // such a news may leave the placeholder out.
    if (text.find("{[RANDOM_NATION]}") != std::string::npos) {
      EXPECT_TRUE(namesNation) << item.id;
    }
    // Unlike the nation, this is checked both ways: the three listed special rules must have the
    // perk placeholder in their text, and other news must not.
    const bool namesPerk = item.specialRules && (item.id == 244 || item.id == 246 || item.id == 258);
    EXPECT_EQ(text.find("{[RANDOM_PERK]}") != std::string::npos, namesPerk) << item.id;
  }
}

TEST_F(ShippedNewsTest, TheLevelGetsTheCatalogueAndItsRoles) {
  LevelFixture world({.nations = ContinentNations(), .start = Start::Still});
  LevelManager& level = world.level();
  // The content refers to news by id while the level holds pointers to them, so the expectations
  // below compare list sizes and, for the propaganda reaction, the id behind the pointer.
  AttachNewsContent(content, level);
  EXPECT_EQ(level.newsItems.size(), content.items.size());
  EXPECT_EQ(level.reactionNewsItems.size(), 5u);
  EXPECT_EQ(level.reactionNewsItemsPacifizm.size(), 5u);
  ASSERT_NE(level.propagandaReactionNews, nullptr);
  EXPECT_EQ(level.propagandaReactionNews->id, content.propagandaReactionNews);
  EXPECT_EQ(level.appealReactionNews.size(), content.appealReactionNews.size());
}

// Authoring errors, each in a small content folder of its own.
class AuthoringErrorTest : public ::testing::Test {
 protected:
  // The name may contain a folder, as in "catalogue/test.json", so the parent path is created
  // first. The stream is a temporary that closes at the end of its statement, which puts the text
  // on disk before the loader reads it.
  void Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder.path() / "news" / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  // Writes a valid index and categories and a catalogue of these records.
  NewsContent Load(const std::string& records) {
    std::string categories = "[";
    // Writes one entry per category, with a comma before each but the first, so that the errors a
    // test finds come from its own records.
    for (int value = 0; value < NewsCategory::kCount; ++value) {
      categories += std::string(value ? "," : "") + "{\"category\":\"" +
                    std::string(NewsCategoryName(static_cast<Category>(value))) +
                    "\",\"name\":\"NewsCategories/X\",\"panelSprite\":\"#102030\",\"icon\":\"f1ea\"}";
    }
    Write("categories.json", categories + "]");
    // The role lists are left empty and the propaganda news is 0. Loading is enough for most
    // tests; one that also calls CheckNewsReferences gets errors about the missing roles as well.
    Write("news.json", R"({"categories":"categories.json","catalogue":["catalogue/test.json"],"reactionNewsItems":[],)"
                       R"("reactionNewsItemsPacifizm":[],"propagandaReactionNews":0,"appealReactionNews":[]})");
    Write("catalogue/test.json", "[" + records + "]");
    return LoadNewsContent(folder.path().string(), errors);
  }

  std::string ErrorsText() const { return Report(errors); }

  TemporaryDirectory folder;
  ContentErrors errors;
};

// `records` holds JSON objects separated by commas, without the brackets that Load adds.
// `reported` is the error line after the file name: the record id, a colon and the message or its
// beginning.
struct AuthoringCase {
  std::string name;
  std::string records;
  std::string reported;
};

// Takes WithParamInterface because AuthoringErrorTest is already a googletest fixture;
// TestWithParam would bring in a second Test base.
class AuthoringErrorTableTest : public AuthoringErrorTest, public ::testing::WithParamInterface<AuthoringCase> {};

TEST_P(AuthoringErrorTableTest, NamesTheFileAndTheNews) {
  const AuthoringCase& tested = GetParam();
  // The returned content is dropped, since this table is about the errors that loading leaves in
  // the fixture.
  Load(tested.records);
  // For the NoId case the text looked for is "news/catalogue/test.json: #0: missing field "id"".
  // The file is given relative to the content folder, so the temporary path does not appear.
  EXPECT_THAT(ErrorsText(), HasSubstr("news/catalogue/test.json: " + tested.reported));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AuthoringErrorTableTest,
    ::testing::Values(
        AuthoringCase{"DuplicateId", R"({"id":5,"category":"MassMedia"},{"id":5,"category":"Emergency"})",
                      "5: the id is used twice"},
        AuthoringCase{"ShortEffects", R"({"id":6,"category":"MassMedia","effects":[0,0,0]})",
                      "6: \"effects\" has 3 entries; at least 12"},
        AuthoringCase{"BrokenRuleParameter",
                      R"({"id":7,"category":"MassMedia","rules":[{"RuleName":"PERIOD_AFTER_START","Params":"0.3"}]})",
                      "7: rule PERIOD_AFTER_START \"0.3\""},
        AuthoringCase{"UnknownRuleName",
                      R"({"id":8,"category":"MassMedia","rules":[{"RuleName":"SOMETIMES","Params":""}]})",
                      "8: rule \"SOMETIMES\" is not a RuleName"},
        AuthoringCase{"UnknownCategory", R"({"id":9,"category":"Gossip"})", "9: \"Gossip\" is not a value of category"},
        AuthoringCase{"MisspelledField", R"({"id":10,"category":"MassMedia","globalEfect":true})",
                      "10: unknown field \"globalEfect\""},
        AuthoringCase{"InfectedFilterWithoutNation",
                      R"({"id":11,"category":"MassMedia","nationInfectedFilter":"Infected"})",
                      "11: nationInfectedFilter needs a nationItem"},
        AuthoringCase{"UnknownNation", R"({"id":12,"category":"MassMedia","nationItem":"XX"})",
                      "12: \"XX\" is not a value of nationItem"},
        AuthoringCase{"SpecialRuleWithoutNation", R"({"id":236,"category":"MassMedia","specialRules":true})",
                      "236: this special rule needs a nationItem"},
        AuthoringCase{"NoId", R"({"category":"MassMedia"})", "#0: missing field \"id\""}),
    CaseName{});

// The broken rule is kept and marked as unparsed. If it were dropped, this news would be left with
// no rule at all to hold it back.
TEST_F(AuthoringErrorTest, ARecordWithABrokenRuleStaysAndNeverHolds) {
  const NewsContent content =
      Load(R"({"id":7,"category":"MassMedia","rules":[{"RuleName":"PROBABILITY","Params":"x"}]})");
  ASSERT_EQ(content.items.size(), 1u);
  ASSERT_EQ(content.items[0].rules.size(), 1u);
  EXPECT_FALSE(content.items[0].rules[0].parsed);
}

// One entry becomes 12 with the authored 0.5 still in front, and 16 entries become 15. The exact
// comparison is sound because 0.5 has an exact float value.
TEST_F(AuthoringErrorTest, AShortVectorIsPaddedAndALongOneCut) {
  const NewsContent content =
      Load(R"({"id":1,"category":"MassMedia","effects":[0.5]},)"
           R"({"id":2,"category":"MassMedia","effects":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]})");
  ASSERT_EQ(content.items.size(), 2u);
  EXPECT_EQ(content.items[0].effects.size(), 12u);
  EXPECT_EQ(content.items[0].effects[0], 0.5f);
  EXPECT_EQ(content.items[1].effects.size(), 15u);
}

// The two records differ in category, which shows that the surviving one is the first and not
// merely that one is left.
TEST_F(AuthoringErrorTest, TheFirstOfTwoEqualIdsIsKept) {
  const NewsContent content = Load(R"({"id":5,"category":"MassMedia"},{"id":5,"category":"Emergency"})");
  ASSERT_EQ(content.items.size(), 1u);
  EXPECT_EQ(content.items[0].Category(), Category::MassMedia);
}

// Uses a different missing id for each kind of reference, 40, 41 and 42, so that each message can
// be told from the others.
TEST_F(AuthoringErrorTest, ReferencesToMissingNewsAreReported) {
  const NewsContent content = Load(R"({"id":1,"category":"MassMedia","eventIdRequired":40,"exclusionNews":[41],)"
                                   R"("rules":[{"RuleName":"PERIOD_AFTER_NEWS","Params":"42,0.1.0"}]})");
  CheckNewsReferences(content, errors);
  const std::string text = ErrorsText();
  EXPECT_THAT(text, HasSubstr("news/catalogue/test.json: 1: eventIdRequired 40 is not in the catalogue"));
  EXPECT_THAT(text, HasSubstr("news/catalogue/test.json: 1: exclusionNews 41 is not in the catalogue"));
  EXPECT_THAT(text, HasSubstr("news/catalogue/test.json: 1: PERIOD_AFTER_NEWS names news 42 is not in the catalogue"));
  // The records the game gives fixed roles are missing here too.
  EXPECT_THAT(text, HasSubstr("news/news.json: 295: the war operation follow-up is missing"));
  // Load writes an empty reactionNewsItems list. The error belongs to the index and not to a news,
  // so the name of the list stands where a record id would.
  EXPECT_THAT(text, HasSubstr("news/news.json: reactionNewsItems: needs 5 news"));
}

// The record is permanent, so the complaint comes from the other half of the rule: it does not set
// removeAfterRelease, and by default a news leaves the catalogue.
TEST_F(AuthoringErrorTest, AFollowUpThatLeavesTheCatalogueIsReported) {
  const NewsContent content = Load(R"({"id":297,"category":"Emergency","isPermanent":true})");
  CheckNewsReferences(content, errors);
  EXPECT_THAT(ErrorsText(), HasSubstr("news/news.json: 297: a follow-up must be permanent and stay in the catalogue"));
}

TEST_F(AuthoringErrorTest, AMissingIndexIsReported) {
  // Nothing has been written to the folder, so the loader finds no index. The failure is reported
  // through `errors` with "-" as the record, because no news is involved.
  LoadNewsContent(folder.path().string(), errors);
  EXPECT_THAT(ErrorsText(), HasSubstr("news/news.json: -: cannot be read"));
}

}  // namespace
}  // namespace manifesto

namespace manifesto {
namespace {

// A war operation with the shipped records: the announcement at once, the follow-up through the
// daily permanent check three days later, naming and filling the nation and ending the operation.
TEST(ShippedWarOperationTest, TheFollowUpCompletesTheOperationThreeDaysLater) {
  ContentErrors errors;
  NewsContent content = LoadNewsContent(kShippedContent, errors);
  LevelFixture world({.ideology = IdeologyType::Imperialism, .nations = ContinentNations(), .start = Start::Still});
  LevelManager& level = world.level();
  AttachNewsContent(content, level);
  level.SetNewsCount(static_cast<int>(level.newsItems.size()));
  std::vector<NewsItem*> permanent;
  for (NewsItem* news : level.newsItems) {
    // A new level arms every permanent news.
    if (news->isPermanent) {
      news->isAvailable = true;
      permanent.push_back(news);
    }
  }
  // The daily check works on this list, which points at the same items as newsItems. Without it
  // the follow-up would never be considered.
  level.SetPermanentNews(std::move(permanent));
  std::vector<ReleasedNewsEntry> added;
  level.newsAdded.Add([&added](const ReleasedNewsEntry& entry, NewsItem*) { added.push_back(entry); });
  // BR gets just 1000 followers, so that being filled up by the follow-up is a visible change at
  // the end.
  world.Follow(NationId::US, 1'000'000);
  world.Follow(NationId::BR, 1000);
  world.SetDate(10, 3, 2023, 68);
  // A check before the operation must release nothing: the follow-ups wait for an announcement
  // that has not come out yet.
  level.CheckingPermanentNews();
  ASSERT_TRUE(added.empty());

  // Sets up a coup in progress before it succeeds: the target nation stored under its key and the
  // perk blocked. The end of the test expects the perk to be free again.
  Write(world.preferences(), keys::StateCoupInUseNation, std::string_view("BR"));
  level.SetStateCoupPerkBlocked(true);
  level.SuscessfullOperation(false, &world.nation(NationId::BR));
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].newsId, -9);
  for (int day = 11; day <= 13; ++day) {
    // The last argument keeps step with the date: 58 + 11 is 69, the day after the 68 used for the
    // 10th.
    world.SetDate(day, 3, 2023, 58 + day);
    level.CheckingPermanentNews();
  }
  // Two entries after three daily checks, the second dated the 13th, show that the checks on the
  // 11th and 12th released nothing: 10 + 3 days.
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[1].newsId, 295);
  EXPECT_EQ(added[1].day, 13);
  EXPECT_EQ(added[1].nationId, static_cast<int>(NationId::BR));
  EXPECT_EQ(world.nation(NationId::BR).nationData.followers, world.nation(NationId::BR).AlivePopulation());
  EXPECT_FALSE(level.IsStateCoupPerkBlocked());
  // The follow-up stays for the next coup.
  EXPECT_NE(level.GetNewsItemById(295), nullptr);
  // The follow-up remains in the catalogue, so another check on the same day must not release it a
  // second time.
  level.CheckingPermanentNews();
  EXPECT_EQ(added.size(), 2u);
}

// News that describe the state of the level carry a rule on that state: one that fails where the
// text would contradict the map and holds where it fits.
TEST(ShippedNewsStateTest, NewsAboutTheMovementsStrengthWaitForThatStrength) {
  // One state of the level: the ideology played and the reaction as a share of its maximum, so 0.1
  // is a weak reaction and 1.0 a full one.
  struct Side {
    IdeologyType ideology;
    float reactionShare;
  };
  // The two sides of a case differ in one thing. For news 180 it is the ideology, at the same
  // share of 0.1; for 179 and 66 it is the share, under the same ideology.
  struct Case {
    int newsId;
    Side contradicting;
    Side fitting;
  };
  // 180: one Chinese in five, on a Militarism map that starts full; 179 and 66: athletes and a
  // referendum for the movement while the reaction crushes it.
  const Case cases[] = {
      {180, {IdeologyType::Militarism, 0.1f}, {IdeologyType::Communism, 0.1f}},
      {179, {IdeologyType::Communism, 1.0f}, {IdeologyType::Communism, 0.1f}},
      {66, {IdeologyType::Capitalism, 0.9f}, {IdeologyType::Capitalism, 0.1f}},
  };
  ContentErrors errors;
  const NewsContent content = LoadNewsContent(kShippedContent, errors);
  ASSERT_TRUE(errors.Empty());
  for (const Case& tested : cases) {
    const auto record = std::find_if(content.items.begin(), content.items.end(),
                                     [&tested](const NewsItem& news) { return news.id == tested.newsId; });
    ASSERT_NE(record, content.items.end()) << tested.newsId;
    // Builds a new level for each side, so nothing carries over, and returns one result per rule
    // in the record's order. That order lets the loop below compare the two sides by index.
    auto holding = [&record](const Side& side) {
      LevelFixture world({.ideology = side.ideology, .nations = AuthoredNations(), .start = Start::Still});
      // All of CH follows the movement on both sides, so a rule about that nation's followers
      // cannot be what separates them.
      world.Follow(NationId::CH, world.nation(NationId::CH).NationItem().population);
      world.level().SetReaction(world.level().MaxReaction() * side.reactionShare);
      std::vector<bool> holds;
      for (const RuleParam& rule : record->rules) {
        // Runs the rule's check directly on the level, without releasing a news, so a result
        // depends on that rule alone.
        holds.push_back(Rule::FindRule(rule.RuleName).Check(world.level(), rule.arguments));
      }
      return holds;
    };
    const std::vector<bool> contradicting = holding(tested.contradicting);
    const std::vector<bool> fitting = holding(tested.fitting);
    bool gated = false;
    for (std::size_t i = 0; i < record->rules.size(); ++i) {
      // One rule that fails on the contradicting side and holds on the fitting side is enough.
      // PROBABILITY is left out because its result is a matter of chance and could differ between
      // the sides without saying anything about the level.
      gated = gated || (record->rules[i].RuleName != RuleName::PROBABILITY && !contradicting[i] && fitting[i]);
    }
    EXPECT_TRUE(gated) << "news " << tested.newsId;
  }
}

}  // namespace
}  // namespace manifesto
