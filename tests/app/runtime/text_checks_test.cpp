// The text checks on small fixtures: each breaks one rule and must be named with its term, while
// the same text written the right way passes.
#include "app/runtime/text_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

#include "news/news_content.h"
#include "platform/support/case_name.h"
#include "platform/support/temporary_directory.h"

namespace manifesto {
namespace {

using nlohmann::json;

// Two languages with the insertion rules of the shipped ones and the names of three nations.
class TextChecksTest : public ::testing::Test {
 protected:
  // Runs before every test, each of which has its own fixture object and so its own folder. The
  // language folders have to be made first, because Write creates files only.
  void SetUp() override {
    std::filesystem::create_directories(i18n() / "en");
    std::filesystem::create_directories(i18n() / "ru");
    Write("languages.json",
          json::array({{{"code", "en"}, {"name", "English"}}, {{"code", "ru"}, {"name", "Русский"}}}));
    // Brazil has no "the" form. The English rules list "the" as optional, so a text may ask for it
    // and Brazil is then inserted under its plain name.
    Write("en/names.json", {{"Nations/Nation_US", "United States"},
                            {"Nations/Nation_US#the", "the United States"},
                            {"Nations/Nation_BL", "Balkans"},
                            {"Nations/Nation_BL#the", "the Balkans"},
                            {"Nations/Nation_BR", "Brazil"},
                            {"Perks/Perk_1_NAME", "Secret Police"},
                            {"Insertion/ArticleForm", "the"},
                            {"Insertion/OptionalForms", "the"}});
    // Brazil lacks the "gen" form here, and the Russian rules name no optional forms, so a text
    // that asks for "gen" has to be reported. The last two entries allow a bare name only as a
    // heading, or in quotes after the noun given.
    Write("ru/names.json", {{"Nations/Nation_US", "США"},
                            {"Nations/Nation_US#gen", "США"},
                            {"Nations/Nation_BL", "Балканы"},
                            {"Nations/Nation_BL#gen", "Балкан"},
                            {"Nations/Nation_BR", "Бразилия"},
                            {"Perks/Perk_1_NAME", "Тайная полиция"},
                            {"Insertion/BareNamesOnlyAsHeading", "true"},
                            {"Insertion/QuotedNameNouns", "улучшение"}});
    // These are term keys, not names: the same list serves both languages, and each one supplies
    // its own text for them.
    values_.nations = {"Nations/Nation_US", "Nations/Nation_BL", "Nations/Nation_BR"};
    values_.perks = {"Perks/Perk_1_NAME"};
  }

  std::filesystem::path i18n() const { return directory_.path() / "i18n"; }
  // Writes relative to the i18n folder and replaces the file, so a test can overwrite what SetUp
  // wrote. A failed write is not reported here.
  void Write(const std::string &file, const json &value) {
    std::ofstream(i18n() / file, std::ios::binary | std::ios::trunc) << value.dump(2);
  }

  // The errors of one text of one language; `english`, when given, is the term's English text.
  std::string InsertionErrors(const std::string &language, const std::string &text, const std::string &english = {}) {
    // Both language files are rewritten on every call, so nothing from an earlier text of the same
    // test is left in the other one. The files with the names stay as they are.
    Write(language + ".json", {{"Fixture/Text", text}});
    // Without an English text the other file is an empty object, and a translation then has
    // nothing to be compared with. The argument is meant for "ru" only: with "en" it would land in
    // the Russian file.
    const json other = english.empty() ? json::object() : json{{"Fixture/Text", english}};
    Write((language == "en" ? "ru" : "en") + std::string(".json"), other);
    return InsertionErrors();
  }

  // The errors of the texts written so far, a line each.
  std::string InsertionErrors() {
    // Loaded anew on each call, since the files may have changed since the last one. Load is given
    // the folder above i18n.
    Localization localization;
    localization.Load(directory_.path().string());
    ContentErrors errors;
    CheckNameInsertion(localization, values_, errors);
    std::string report;
    // One line for each error, made of its record and its message. An empty result therefore means
    // that the texts passed.
    for (const ContentError &error : errors.All()) report += error.recordId + ": " + error.message + "\n";
    return report;
  }

  TemporaryDirectory directory_;
  NameValues values_;
};

// One row of the table below: a text in one language and the error it must give.
struct InsertionCase {
  std::string name;
  std::string language;
  std::string text;
  // Empty: the text passes.
  std::string error;
  // The term's English text beside a translation; empty for none.
  std::string english = {};
};

// Joins the files and helpers of the fixture with the row of the table, so each row is a test of
// its own with fresh files.
class NameInsertionTest : public TextChecksTest, public ::testing::WithParamInterface<InsertionCase> {};

TEST_P(NameInsertionTest, FillsEveryValueAndAppliesTheLanguagesRules) {
  const InsertionCase &tested = GetParam();
  const std::string report = InsertionErrors(tested.language, tested.text, tested.english);
  // A good text must give no error at all. For a bad one it is enough that the expected error is
  // among those reported, since several values or rules may complain about the same text.
  if (tested.error.empty()) {
    EXPECT_EQ(report, "");
  } else {
    EXPECT_NE(report.find("Fixture/Text: " + tested.error), std::string::npos) << report;
  }
}

// Most rules appear as a pair, one text that breaks the rule and one that keeps it. RANDOM_NATON
// is misspelt on purpose: to the check it is a placeholder the English text lacks. STREAK stands
// in both languages and passes, though the fixture has no values for it. The possessive case fails
// on the Balkans because the inserted name already ends in "s".
INSTANTIATE_TEST_SUITE_P(
    Table, NameInsertionTest,
    ::testing::Values(InsertionCase{"EnglishNationWithoutItsArticle", "en", "A dam bursts in {[RANDOM_NATION]}.",
                                    "inserts \"United States\" without its article"},
                      InsertionCase{"EnglishArticleForm", "en", "A dam bursts in {[RANDOM_NATION#the]}.", ""},
                      InsertionCase{"EnglishHeading", "en", "{[RANDOM_NATION]}: a dam bursts.", ""},
                      InsertionCase{"EnglishPossessiveAfterS", "en", "A mayor wins {[RANDOM_NATION#the]}'s capital.",
                                    "writes \"Balkans's\""},
                      InsertionCase{"TranslationInventsAPlaceholder", "ru", "{[RANDOM_NATON]}: волнения.",
                                    "has the placeholder RANDOM_NATON the English text does not have",
                                    "{[RANDOM_NATION]}: unrest."},
                      InsertionCase{"TranslationDropsAPlaceholder", "ru", "Новый рекорд.",
                                    "drops the placeholder COUNT of the English text", "{[COUNT]} days in power."},
                      InsertionCase{"TranslationCarriesANewPlaceholder", "ru", "{[STREAK]} дней подряд.", "",
                                    "{[STREAK]} days in a row."},
                      InsertionCase{"RussianFormEveryValueMustHave", "ru", "Санкции против {[RANDOM_NATION#gen]}.",
                                    "asks for the form \"gen\" that \"Nations/Nation_BR\" "
                                    "does not have"},
                      InsertionCase{"RussianBareNameInASentence", "ru", "Сначала купите «{[LOCKED_PERK]}».",
                                    "inserts \"Тайная полиция\" as it stands"},
                      InsertionCase{"RussianNounBeforeTheQuote", "ru", "Сначала купите улучшение «{[LOCKED_PERK]}».",
                                    ""},
                      InsertionCase{"RussianHeading", "ru", "{[RANDOM_NATION]}: прорвало плотину.", ""}),
    CaseName{});

// A plural form follows the English forms of its term together: the count said in words in the
// English "one" may be a number in a language whose "one" also counts 21, but nothing new may come in.
TEST_F(TextChecksTest, APluralFormMayUseWhatAnyEnglishFormOfItsTermUses) {
  // English uses COUNT only in "other". The Russian "one" may use it all the same, because the
  // English forms are taken together, while VALUE is in neither of them.
  Write("en.json", {{"Fixture/Days/one", "A day"}, {"Fixture/Days/other", "{[COUNT]} days"}});
  Write("ru.json",
        {{"Fixture/Days/one", "{[COUNT]} день"}, {"Fixture/Days/few", "Дня"}, {"Fixture/Days/many", "{[VALUE]} дней"}});
  // The whole report is compared, so this is also the proof that "few", which says its count in
  // words and has no placeholder, is not accused of dropping COUNT.
  EXPECT_EQ(InsertionErrors(), "Fixture/Days/many: has the placeholder VALUE the English text does not have\n");
}

// A language that quotes with other marks („ “ in German) names them, and then only those count.
TEST_F(TextChecksTest, ALanguageQuotesNamesWithItsOwnMarks) {
  // Replaces the Russian names and rules from SetUp, while the language keeps its code "ru". The
  // English files stay in place.
  Write("ru/names.json", {{"Perks/Perk_1_NAME", "Geheimpolizei"},
                          {"Nations/Nation_US", "USA"},
                          {"Nations/Nation_BL", "Balkan"},
                          {"Nations/Nation_BR", "Brasilien"},
                          {"Insertion/BareNamesOnlyAsHeading", "true"},
                          {"Insertion/QuotedNameNouns", "Extra"},
                          {"Insertion/OpenQuote", "\u201E"},
                          {"Insertion/CloseQuote", "\u201C"}});
  // The first text has the noun before the name in the language's own quotes, and the second has
  // the quoted name as a heading. The third uses « », which no longer count once other marks are
  // named, and the fourth lacks the noun "Extra".
  const std::pair<std::string, bool> cases[] = {
      {"Kauf zuerst das Extra \u201E{[LOCKED_PERK]}\u201C.", true},
      {"\u201E{[LOCKED_PERK]}\u201C: gekauft.", true},
      {"Kauf zuerst das Extra \u00AB{[LOCKED_PERK]}\u00BB.", false},
      {"Kauf zuerst \u201E{[LOCKED_PERK]}\u201C.", false},
  };
  for (const auto& [text, passes] : cases) {
    EXPECT_EQ(InsertionErrors("ru", text).empty(), passes) << text;
  }
}

// A text that names a bought perk has nothing to name before the first purchase, so its news has
// to carry a rule that waits for one. The test runs the check without the rule and again with it.
TEST_F(TextChecksTest, ANewsNamingABoughtPerkNeedsTheRuleThatWaitsForOne) {
  Write("en.json", {{"News/News_244", "A court outlaws {[RANDOM_PERK]}."}, {"News/News_245", "A court rules."}});
  Write("ru.json", json::object());
  Localization localization;
  localization.Load(directory_.path().string());
  NewsContent news;
  for (int id : {244, 245}) {
    // The reference is used only within this round of the loop, because the next emplace_back may
    // move the items.
    NewsItem &item = news.items.emplace_back();
    item.id = id;
    // The files run parallel to the items: entry n tells which file item n came from, so both
    // lists have to grow together.
    news.itemFiles.push_back("news/catalogue/media.json");
  }
  ContentErrors errors;
  CheckNamedPerkRules(localization, news, errors);
  // Only 244 is reported, because the text of 245 names no perk and needs no rule.
  ASSERT_EQ(errors.All().size(), 1u);
  EXPECT_EQ(errors.All()[0].recordId, "244");

  RuleParam waits;
  waits.RuleName = RuleName::AMMOUNT_OF_PURCHASED_PERKS;
  // ">0" asks for at least one purchased perk, the least that gives the placeholder a name to fill
  // in.
  waits.Params = ">0";
  news.items[0].rules.push_back(waits);
  // A fresh list, because the first one still holds the error from the run without the rule.
  ContentErrors fixed;
  CheckNamedPerkRules(localization, news, fixed);
  EXPECT_TRUE(fixed.Empty());
}

TEST_F(TextChecksTest, ACoastNewsThatCanNameALandlockedNationIsAnError) {
  // The words that speak of a coast come from the language itself, as one text with spaces between
  // them, so each language brings its own.
  Write("en.json", {{"News/News_86", "A cyclone hits the coast of {[RANDOM_NATION#the]}."},
                    {"Insertion/CoastWords", "coast coasts"}});
  Write("ru.json", json::object());
  Localization localization;
  localization.Load(directory_.path().string());
  // Both nations lie in Asia and so pass the region filter of the news. Only the first is
  // landlocked, and it alone must be named in the error.
  std::vector<NationItem> nations(2);
  nations[0].id = NationId::KZ;
  nations[0].continent = Continent::Asia;
  nations[0].landlocked = true;
  nations[0].name = "Nations/Nation_KZ";
  nations[1].id = NationId::IN;
  nations[1].continent = Continent::Asia;
  NewsContent news;
  // Stays valid until the end of the test because no further item is added; the change made
  // through it below is seen by the second check.
  NewsItem& cyclone = news.items.emplace_back();
  cyclone.id = 86;
  cyclone.oneRandomNation = true;
  cyclone.countryRegionFilter = CountryRegionFilter::Asia;
  news.itemFiles.push_back("news/catalogue/emergencies.json");

  ContentErrors errors;
  CheckCoastalNews(localization, news, nations, errors);
  ASSERT_EQ(errors.All().size(), 1u);
  EXPECT_EQ(errors.All()[0].message, "speaks of a coast in \"en\" but can name the landlocked Nations/Nation_KZ");

  // With this filter a landlocked nation can no longer be drawn, so the same text about a coast
  // becomes acceptable.
  cyclone.coastalNationsOnly = true;
  ContentErrors fixed;
  CheckCoastalNews(localization, news, nations, fixed);
  EXPECT_TRUE(fixed.Empty());
}

// Text A of each language holds a forbidden variant in other capitals than the glossary has,
// Cyrillic ones included. Text B holds only related words, "coupled" and "Репутационный", and must
// pass.
TEST_F(TextChecksTest, GlossaryVariantsAreWarnedAboutAsWholeWordsInAnyCase) {
  Write("en.json", {{"A", "Arm a State coup first."}, {"B", "The coup is coupled to the war."}});
  Write("ru.json", {{"A", "Ваша Репутация растёт."}, {"B", "Репутационный ущерб."}});
  Write("glossary.en.json", json::array({{{"use", "coup"}, {"forbidden", {"state coup"}}}}));
  Write("glossary.ru.json", json::array({{{"use", "дурная слава"}, {"forbidden", {"репутация"}}}}));
  Localization localization;
  localization.Load(directory_.path().string());
  ContentErrors errors;
  std::ostringstream warnings;
  // The result counts the warnings, one for each language here. They go to the stream and leave
  // errors empty, so a forbidden variant is reported without counting as a content error.
  EXPECT_EQ(CheckGlossary(directory_.path().string(), localization, errors, warnings), 2);
  EXPECT_TRUE(errors.Empty());
  EXPECT_NE(warnings.str().find("i18n/en: A: uses \"state coup\""), std::string::npos) << warnings.str();
  EXPECT_NE(warnings.str().find("i18n/ru: A: uses \"репутация\""), std::string::npos) << warnings.str();
}

TEST_F(TextChecksTest, AMissingOrMalformedGlossaryIsAnError) {
  Write("en.json", json::object());
  Write("ru.json", json::object());
  // The English glossary is an object where a list is expected, and the Russian one is not written
  // at all. Each must give one error under its own file name.
  Write("glossary.en.json", json::object());
  Localization localization;
  localization.Load(directory_.path().string());
  ContentErrors errors;
  std::ostringstream warnings;
  CheckGlossary(directory_.path().string(), localization, errors, warnings);
  // Asserted before the entries are read by index. The order is English first and then Russian, as
  // in languages.json.
  ASSERT_EQ(errors.All().size(), 2u);
  EXPECT_EQ(errors.All()[0].file, "i18n/glossary.en.json");
  EXPECT_EQ(errors.All()[1].file, "i18n/glossary.ru.json");
}

TEST_F(TextChecksTest, APerkFlavourLineWithAFigureIsAnError) {
  // The two descriptions differ only in "+3%", so the figure alone decides. Perk 1 has no Russian
  // text, and that must not add an error of its own.
  Write("en.json", {{"Perks/Perk_1_DESCRIPTION", "Presses in every cellar. Propaganda +3%."},
                    {"Perks/Perk_2_DESCRIPTION", "Presses in every cellar."}});
  Write("ru.json", {{"Perks/Perk_2_DESCRIPTION", "Станки в каждом подвале."}});
  Localization localization;
  localization.Load(directory_.path().string());
  ContentErrors errors;
  // The check is given perk ids and finds the descriptions by the keys made from them; its error
  // carries the whole key and not the bare id.
  CheckPerkFlavourLines(localization, {1, 2}, errors);
  ASSERT_EQ(errors.All().size(), 1u);
  EXPECT_EQ(errors.All()[0].recordId, "Perks/Perk_1_DESCRIPTION");
}

}  // namespace
}  // namespace manifesto
