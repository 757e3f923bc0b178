// Localization: loading term files, the translation fallback chain, parameters, language codes.
#include "platform/localization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "platform/support/case_name.h"
#include "platform/support/log_capture.h"
#include "platform/support/temporary_directory.h"

namespace manifesto {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Checks how a Localization reads languages.json and the term files beside it, and how it then
// chooses and fills a text. The fixture writes those files into an i18n folder of a temporary
// directory; a test changes one of them, calls Load, and looks at the result and the captured log.
// A lookup tries the asked language, then English, then returns the term itself. A problem in a
// file makes Load return false, but what could be read stays usable. Parameters are filled in
// after the text is chosen.
constexpr const char* kLanguages =
    R"([{"code":"en","name":"English"},{"code":"ru","name":"Русский"},{"code":"de","name":"Deutsch"}])";
// English is the fallback, so it holds every term that the other two files use, plus OnlyEnglish,
// which neither of them has.
constexpr const char* kEnglish = R"({
  "Ideologies/Communism_NAME": "Communism",
  "News/News_1": "Unrest in {[RANDOM_NATION]}",
  "OnlyEnglish": "English only",
  "EmptyInRussian": "Not empty"
})";
constexpr const char* kRussian = R"({
  "Ideologies/Communism_NAME": "Коммунизм",
  "News/News_1": "Беспорядки: {[RANDOM_NATION]}",
  "EmptyInRussian": ""
})";
constexpr const char* kGerman = R"({"Ideologies/Communism_NAME": "Kommunismus"})";

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running. With an empty path the i18n folder
    // would be made in the working directory instead.
    ASSERT_FALSE(directory_.path().empty());
    std::filesystem::create_directories(directory_.path() / "i18n");
  }

  // fileName may name a subfolder, as in "ru/menu.json", but that folder must exist already: the
  // stream does not create it and the failure goes unnoticed. Writing an existing file replaces
  // its whole text.
  void WriteTermFile(const std::string& fileName, std::string_view text) {
    std::ofstream(directory_.path() / "i18n" / fileName, std::ios::binary) << text;
  }
  // The common starting point. Tests call it first and then overwrite or remove a single file, so
  // that any error comes from that one change.
  void WriteStandardContent() {
    WriteTermFile("languages.json", kLanguages);
    WriteTermFile("en.json", kEnglish);
    WriteTermFile("ru.json", kRussian);
    WriteTermFile("de.json", kGerman);
  }
  void RemoveTermFile(const std::string& fileName) { std::filesystem::remove(directory_.path() / "i18n" / fileName); }
  // Takes the folder that contains i18n, not i18n itself.
  bool Load() { return localization_.Load(directory_.path().string()); }

  TemporaryDirectory directory_;
  Localization localization_;
};

TEST_F(LocalizationTest, LoadsLanguagesInFileOrder) {
  WriteStandardContent();
  LogCapture capture;
  EXPECT_TRUE(Load());
  EXPECT_THAT(capture.Lines(LogLevel::Error), IsEmpty());
  std::vector<std::string> codes;
  std::vector<std::string> names;
  for (const auto& language : localization_.Languages()) {
    codes.push_back(language.code);
    names.push_back(language.name);
  }
  EXPECT_THAT(codes, ElementsAre("en", "ru", "de"));
  EXPECT_THAT(names, ElementsAre("English", "Русский", "Deutsch"));
  // Nothing was chosen, so the first listed language is current.
  EXPECT_EQ(localization_.CurrentLanguage(), "en");
  EXPECT_EQ(localization_.GetTranslation("Ideologies/Communism_NAME"), "Communism");
}

TEST_F(LocalizationTest, CurrentLanguageChangesOnlyToListedCodes) {
  WriteStandardContent();
  ASSERT_TRUE(Load());
  EXPECT_TRUE(localization_.SetCurrentLanguage("ru"));
  EXPECT_EQ(localization_.CurrentLanguage(), "ru");
  EXPECT_FALSE(localization_.SetCurrentLanguage("fr"));
  // Codes are matched by exact case, and a refused code leaves the current language as it was.
  EXPECT_FALSE(localization_.SetCurrentLanguage("RU"));
  EXPECT_EQ(localization_.CurrentLanguage(), "ru");
  EXPECT_EQ(localization_.GetTranslation("Ideologies/Communism_NAME"), "Коммунизм");

  // A reload keeps a language that is still listed and otherwise starts from the first.
  ASSERT_TRUE(Load());
  EXPECT_EQ(localization_.CurrentLanguage(), "ru");
  // Russian is dropped and German put before English, so the result tells "the first listed" apart
  // from "English".
  WriteTermFile("languages.json", R"([{"code":"de","name":"Deutsch"},{"code":"en","name":"English"}])");
  ASSERT_TRUE(Load());
  EXPECT_EQ(localization_.CurrentLanguage(), "de");
}

// One lookup with Russian as the current language. hasTranslation speaks of Russian alone, so it
// is false even where English supplies the text; warns says whether the lookup leaves a warning.
struct FallbackCase {
  const char* name;
  const char* term;
  const char* text;
  bool hasTranslation;
  bool warns;
};

// LocalizationTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LocalizationFallbackTest : public LocalizationTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(LocalizationFallbackTest, RussianFallsBackToEnglishThenTerm) {
  WriteStandardContent();
  ASSERT_TRUE(Load());
  ASSERT_TRUE(localization_.SetCurrentLanguage("ru"));
  // Starts after Load, so only warnings from the lookups are counted.
  LogCapture capture;
  EXPECT_EQ(localization_.HasTranslation(GetParam().term), GetParam().hasTranslation);
  EXPECT_EQ(localization_.GetTranslation(GetParam().term), GetParam().text);
  // Asked twice on purpose: the same missing term must warn only once, which the size check below
  // relies on.
  EXPECT_EQ(localization_.GetTranslation(GetParam().term), GetParam().text);
  const auto warnings = capture.Lines(LogLevel::Warning);
  if (GetParam().warns) {
    ASSERT_THAT(warnings, SizeIs(1));
    EXPECT_THAT(warnings[0], HasSubstr(GetParam().term));
    EXPECT_THAT(warnings[0], HasSubstr("\"ru\""));
  } else {
    EXPECT_THAT(warnings, IsEmpty());
  }
}

// For example, OnlyEnglish is not in ru.json, so HasTranslation is false, the text is "English
// only" and one warning names the term and "ru". A term in no file comes back as itself, and so
// does one that differs only in case.
INSTANTIATE_TEST_SUITE_P(
    Terms, LocalizationFallbackTest,
    ::testing::Values(FallbackCase{"Translated", "Ideologies/Communism_NAME", "Коммунизм", true, false},
                      FallbackCase{"OnlyInEnglish", "OnlyEnglish", "English only", false, true},
                      FallbackCase{"EmptyText", "EmptyInRussian", "Not empty", false, true},
                      FallbackCase{"Nowhere", "Perks/Perk_9_NAME", "Perks/Perk_9_NAME", false, true},
                      FallbackCase{"CaseSensitive", "ideologies/communism_name", "ideologies/communism_name", false, true}),
    CaseName{});

TEST_F(LocalizationTest, TranslatesIntoAnyLanguage) {
  WriteStandardContent();
  ASSERT_TRUE(Load());
  EXPECT_EQ(localization_.GetTranslation("Ideologies/Communism_NAME", "de"), "Kommunismus");
  EXPECT_EQ(localization_.GetTranslation("OnlyEnglish", "de"), "English only");
  // An unlisted code is not an error here; the lookup goes on to English. Asking for another
  // language also leaves the current one alone.
  EXPECT_EQ(localization_.GetTranslation("Ideologies/Communism_NAME", "xx"), "Communism");
  EXPECT_EQ(localization_.CurrentLanguage(), "en");
}

class MapProvider : public GlobalParameterProvider {
 public:
  explicit MapProvider(std::map<std::string, std::string, std::less<>> values) : values_(std::move(values)) {}
  // Leaves `value` untouched when the name is unknown, and the false return lets the search go on
  // to the next provider.
  bool TryGetParameter(std::string_view name, std::string& value) const override {
    const auto found = values_.find(name);
    if (found == values_.end()) return false;
    value = found->second;
    return true;
  }

 private:
  // The transparent std::less<> lets find take a string_view without building a string first.
  std::map<std::string, std::string, std::less<>> values_;
};

struct ParameterCase {
  const char* name;
  const char* text;
  const char* filled;
};

class LocalizationParameterTest : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(LocalizationParameterTest, FillsKnownPlaceholders) {
  Localization localization;
  // The names overlap deliberately: RANDOM_NATION is also a local parameter, and SHARED is in both
  // providers, so the filled text shows which source won.
  const MapProvider first({{"IDEOLOGY_NAME", "Communism"}, {"RANDOM_NATION", "global nation"}, {"SHARED", "first"}});
  const MapProvider second({{"SHARED", "second"}, {"PREV_DIFFICULT", "NORMAL"}});
  // Registration passes an address, so a provider has to live as long as it is registered. The
  // order of these two calls is the order of the search.
  localization.RegisterGlobalParameterProvider(&first);
  localization.RegisterGlobalParameterProvider(&second);
  // The value of RANDOM_PERK looks like a placeholder itself, to show that inserted text is not
  // scanned again.
  const std::vector<TermParameter> local{{"RANDOM_NATION", "Brazil"}, {"RANDOM_PERK", "{[IDEOLOGY_NAME]}"}};
  EXPECT_EQ(localization.ApplyParameters(GetParam().text, local), GetParam().filled);
}

// Local parameters come before providers, and an unknown or unclosed placeholder stays as written.
// In "{[a {[RANDOM_NATION]}" the name starts at the last opening before the close, so only that
// part is replaced and "{[a " remains, giving "{[a Brazil".
INSTANTIATE_TEST_SUITE_P(
    Texts, LocalizationParameterTest,
    ::testing::Values(ParameterCase{"NoPlaceholder", "Plain text", "Plain text"},
                      ParameterCase{"LocalBeatsGlobal", "Unrest in {[RANDOM_NATION]}!", "Unrest in Brazil!"},
                      ParameterCase{"Global", "{[IDEOLOGY_NAME]} rises", "Communism rises"},
                      ParameterCase{"FirstProviderWins", "{[SHARED]}", "first"},
                      ParameterCase{"LaterProvider", "{[PREV_DIFFICULT]}", "NORMAL"},
                      ParameterCase{"Several", "{[RANDOM_NATION]}/{[IDEOLOGY_NAME]}/{[RANDOM_NATION]}",
                                    "Brazil/Communism/Brazil"},
                      ParameterCase{"UnknownStays", "{[UNKNOWN]} and {[random_nation]}", "{[UNKNOWN]} and {[random_nation]}"},
                      ParameterCase{"ValuesAreNotExpandedAgain", "{[RANDOM_PERK]}", "{[IDEOLOGY_NAME]}"},
                      ParameterCase{"Unclosed", "Unrest in {[RANDOM_NATION", "Unrest in {[RANDOM_NATION"},
                      ParameterCase{"InnermostOpening", "{[a {[RANDOM_NATION]}", "{[a Brazil"},
                      ParameterCase{"EmptyName", "{[]}", "{[]}"}),
    CaseName{});

TEST(LocalizationProviderTest, UnregisteredProviderIsNoLongerAsked) {
  Localization localization;
  const MapProvider provider({{"IDEOLOGY_NAME", "Communism"}, {"RANDOM_NATION", "Chile"}});
  localization.RegisterGlobalParameterProvider(&provider);
  // Registered twice, yet the single unregister below must be enough; otherwise a pointer to a
  // provider that is gone could stay in the list.
  localization.RegisterGlobalParameterProvider(&provider);
  EXPECT_EQ(localization.ApplyParameters("{[IDEOLOGY_NAME]}"), "Communism");
  localization.UnregisterGlobalParameterProvider(&provider);
  EXPECT_EQ(localization.ApplyParameters("{[IDEOLOGY_NAME]}"), "{[IDEOLOGY_NAME]}");
}

TEST_F(LocalizationTest, TranslateFillsParametersOfTheTranslation) {
  WriteStandardContent();
  ASSERT_TRUE(Load());
  ASSERT_TRUE(localization_.SetCurrentLanguage("ru"));
  const std::vector<TermParameter> parameters{{"RANDOM_NATION", "Бразилия"}};
  // Translate is the lookup followed by the filling: the Russian text is found first, then its
  // {[RANDOM_NATION]} becomes the given value.
  EXPECT_EQ(localization_.Translate("News/News_1", parameters), "Беспорядки: Бразилия");
  EXPECT_EQ(localization_.Translate("Ideologies/Communism_NAME"), "Коммунизм");
}

TEST_F(LocalizationTest, MalformedLanguageFileLeavesThatLanguageEmpty) {
  WriteStandardContent();
  // The text stops after a comma, so it is not valid JSON. The whole file is dropped, including
  // the complete term before the break.
  WriteTermFile("de.json", R"({"Ideologies/Communism_NAME": "Kommunismus",)");
  LogCapture capture;
  EXPECT_FALSE(Load());
  const auto errors = capture.Lines(LogLevel::Error);
  ASSERT_THAT(errors, SizeIs(1));
  EXPECT_THAT(errors[0], HasSubstr("de.json"));
  ASSERT_THAT(localization_.Languages(), SizeIs(3));
  // The language stays listed and can be chosen; its terms just fall through to English, while the
  // other languages are unaffected.
  ASSERT_TRUE(localization_.SetCurrentLanguage("de"));
  EXPECT_FALSE(localization_.HasTranslation("Ideologies/Communism_NAME"));
  EXPECT_EQ(localization_.GetTranslation("Ideologies/Communism_NAME"), "Communism");
  ASSERT_TRUE(localization_.SetCurrentLanguage("ru"));
  EXPECT_EQ(localization_.GetTranslation("Ideologies/Communism_NAME"), "Коммунизм");
}

TEST_F(LocalizationTest, NonStringTermIsSkipped) {
  WriteStandardContent();
  WriteTermFile("de.json", R"({"Ideologies/Communism_NAME": "Kommunismus", "Count": 3, "List": ["a"]})");
  LogCapture capture;
  EXPECT_FALSE(Load());
  // One error for the number and one for the list; the string term in the same file is still kept.
  EXPECT_THAT(capture.Lines(LogLevel::Error), SizeIs(2));
  EXPECT_EQ(localization_.GetTranslation("Ideologies/Communism_NAME", "de"), "Kommunismus");
  // English has no such term either, so the chain ends at the term itself.
  EXPECT_EQ(localization_.GetTranslation("Count", "de"), "Count");
}

TEST_F(LocalizationTest, ScreenFilesAddTermsAndARepeatedTermKeepsTheFirstText) {
  WriteStandardContent();
  // Files in a folder named after a language code add to the terms of that language's main file.
  std::filesystem::create_directories(directory_.path() / "i18n" / "ru");
  WriteTermFile("ru/menu.json", R"({"Menu/Start": "Начать", "OnlyEnglish": "Только английский"})");
  WriteTermFile("ru/notes.txt", R"({"Ignored": "x"})");
  WriteTermFile("ru/rules.json", R"({"Menu/Start": "Старт"})");
  LogCapture capture;
  EXPECT_FALSE(Load());
  const auto errors = capture.Lines(LogLevel::Error);
  ASSERT_THAT(errors, SizeIs(1));
  // The error names the file that came second. Directory iteration has no fixed order, so this
  // holds only if menu.json is read before rules.json on every platform.
  EXPECT_THAT(errors[0], HasSubstr("rules.json"));
  EXPECT_EQ(localization_.GetTranslation("Menu/Start", "ru"), "Начать");
  EXPECT_EQ(localization_.GetTranslation("OnlyEnglish", "ru"), "Только английский");
  // A file without the .json ending is passed over without an error, which is why only one was
  // counted above.
  EXPECT_FALSE(localization_.HasTranslation("Ignored", "ru"));
}

// languagesFile is the text of languages.json, or nullopt for no file at all. codes lists the
// entries that survive, and reported is a piece of the one expected error.
struct LanguageListCase {
  const char* name;
  std::optional<std::string> languagesFile;
  std::vector<std::string> codes;
  const char* reported;
};

class LocalizationLanguageListTest : public LocalizationTest, public ::testing::WithParamInterface<LanguageListCase> {};

TEST_P(LocalizationLanguageListTest, BadListIsReported) {
  WriteStandardContent();
  // Removed first, so that a case with nullopt really runs without the file.
  RemoveTermFile("languages.json");
  if (GetParam().languagesFile) WriteTermFile("languages.json", *GetParam().languagesFile);
  LogCapture capture;
  EXPECT_FALSE(Load());
  const auto errors = capture.Lines(LogLevel::Error);
  ASSERT_THAT(errors, SizeIs(1));
  EXPECT_THAT(errors[0], HasSubstr(GetParam().reported));
  std::vector<std::string> codes;
  for (const auto& language : localization_.Languages()) codes.push_back(language.code);
  EXPECT_EQ(codes, GetParam().codes);
  // Even an empty list reports "en" as current, but no term file was loaded then, so the lookup
  // below returns the term itself.
  EXPECT_EQ(localization_.CurrentLanguage(), codes.empty() ? "en" : codes.front());
  EXPECT_EQ(localization_.GetTranslation("Ideologies/Communism_NAME"),
            codes.empty() ? "Ideologies/Communism_NAME" : "Communism");
}

// Text that is not a JSON array gives no languages, while a bad entry costs only itself. Entries
// are counted from 0, so the second one without a name is "entry 1". A code becomes part of a file
// path, and "../en" is refused for that reason.
INSTANTIATE_TEST_SUITE_P(
    Lists, LocalizationLanguageListTest,
    ::testing::Values(
        LanguageListCase{"Missing", std::nullopt, {}, "cannot read"},
        LanguageListCase{"NotJson", "[{\"code\":", {}, "is not valid JSON"},
        LanguageListCase{"NotArray", R"({"code":"en","name":"English"})", {}, "is not a JSON array"},
        LanguageListCase{"EntryWithoutName", R"([{"code":"en","name":"English"},{"code":"ru"}])", {"en"}, "entry 1"},
        LanguageListCase{"EntryNotObject", R"(["en",{"code":"en","name":"English"}])", {"en"}, "entry 0"},
        LanguageListCase{"CodeLeavingTheFolder", R"([{"code":"../en","name":"Up"},{"code":"en","name":"English"}])",
                         {"en"}, "entry 0"},
        LanguageListCase{"RepeatedCode", R"([{"code":"en","name":"English"},{"code":"en","name":"Again"}])", {"en"},
                         "repeats the language \"en\""}),
    CaseName{});

TEST(PluralRulesTest, EachRulePicksTheFormOfTheCount) {
  struct Case {
    PluralRule rule;
    std::int64_t count;
    PluralForm form;
  };
  // OneFewMany goes by the last digits: 1, 21 and 101 take One, 2 and 24 take Few, 0 and 5 take
  // Many. The teens are the exception, so 11, 12, 111 and 114 take Many despite ending in 1, 2 or
  // 4. OneOther has no such cycle: 21 is Other.
  const Case cases[] = {
      {PluralRule::OneOther, 1, PluralForm::One},     {PluralRule::OneOther, 0, PluralForm::Other},
      {PluralRule::OneOther, 2, PluralForm::Other},   {PluralRule::OneOther, 21, PluralForm::Other},
      {PluralRule::OneFewMany, 1, PluralForm::One},   {PluralRule::OneFewMany, 21, PluralForm::One},
      {PluralRule::OneFewMany, 101, PluralForm::One}, {PluralRule::OneFewMany, 2, PluralForm::Few},
      {PluralRule::OneFewMany, 24, PluralForm::Few},  {PluralRule::OneFewMany, 0, PluralForm::Many},
      {PluralRule::OneFewMany, 5, PluralForm::Many},  {PluralRule::OneFewMany, 11, PluralForm::Many},
      {PluralRule::OneFewMany, 12, PluralForm::Many}, {PluralRule::OneFewMany, 114, PluralForm::Many},
      {PluralRule::OneFewMany, 111, PluralForm::Many},
  };
  for (const Case& tested : cases) {
    EXPECT_EQ(PluralFormOf(tested.rule, tested.count), tested.form) << tested.count;
  }
}

TEST_F(LocalizationTest, ACountedTermTakesTheFormOfItsLanguageThenOtherThenItself) {
  // German has no "plural" key, which must not count as an error: Load succeeds and the rule is
  // OneOther.
  WriteTermFile("languages.json", R"([{"code": "en", "name": "English", "plural": "one-other"},
      {"code": "ru", "name": "Русский", "plural": "one-few-many"}, {"code": "de", "name": "Deutsch"}])");
  WriteTermFile("en.json", R"({"Months/one": "Last month", "Months/other": "Last {[COUNT]} months"})");
  WriteTermFile("ru.json", R"({"Months/one": "{[COUNT]} месяц", "Months/few": "{[COUNT]} месяца",
      "Months/many": "{[COUNT]} месяцев"})");
  // German has only the "other" form, while English has both, so a count of 1 shows which fallback
  // comes first.
  WriteTermFile("de.json", R"({"Months/other": "Letzte {[COUNT]} Monate"})");
  ASSERT_TRUE(Load());
  EXPECT_EQ(localization_.PluralRuleOf("de"), PluralRule::OneOther) << "a language without a rule";
  // For German and 1 the rule picks "one", which de.json lacks. The result is the language's own
  // Months/other, not the English Months/one.
  const struct {
    std::string_view language;
    std::int64_t count;
    std::string term;
  } cases[] = {{"en", 1, "Months/one"}, {"en", 8, "Months/other"}, {"ru", 1, "Months/one"},
               {"ru", 3, "Months/few"}, {"ru", 8, "Months/many"},  {"de", 1, "Months/other"}};
  for (const auto& tested : cases) {
    ASSERT_TRUE(localization_.SetCurrentLanguage(tested.language));
    EXPECT_EQ(localization_.CountedTerm("Months", tested.count), tested.term) << tested.language << tested.count;
  }
  // With neither the picked form nor "other" written, the plain term comes back without a suffix.
  EXPECT_EQ(localization_.CountedTerm("Unwritten", 2), "Unwritten");
  ASSERT_TRUE(localization_.SetCurrentLanguage("ru"));
  // CountedTerm only chooses the term; the number has to be passed separately as COUNT. Here 3
  // takes Few, "{[COUNT]} месяца" is found, and the filled text is "3 месяца".
  const TermParameter count{"COUNT", "3"};
  EXPECT_EQ(localization_.Translate(localization_.CountedTerm("Months", 3), {&count, 1}), "3 месяца");
}

TEST_F(LocalizationTest, AnUnknownPluralRuleIsReportedAndReadsAsOneOther) {
  WriteTermFile("languages.json", R"([{"code": "en", "name": "English", "plural": "dual"}])");
  // An empty object is a valid term file, so the unknown rule is the only thing that can make Load
  // fail.
  WriteTermFile("en.json", "{}");
  EXPECT_FALSE(Load());
  // A bad rule does not cost the entry, unlike a missing name: the language stays listed with the
  // default rule.
  ASSERT_EQ(localization_.Languages().size(), 1u);
  EXPECT_EQ(localization_.Languages().front().plural, PluralRule::OneOther);
}

TEST_F(LocalizationTest, MissingLanguageFileIsReported) {
  WriteStandardContent();
  RemoveTermFile("ru.json");
  LogCapture capture;
  EXPECT_FALSE(Load());
  const auto errors = capture.Lines(LogLevel::Error);
  ASSERT_THAT(errors, SizeIs(1));
  EXPECT_THAT(errors[0], HasSubstr("ru.json"));
  // Russian is still known as a language but has no terms, so the text comes from English.
  EXPECT_EQ(localization_.GetTranslation("Ideologies/Communism_NAME", "ru"), "Communism");
}

struct LocaleCase {
  const char* name;
  const char* locale;
  const char* code;
};

class LanguageCodeFromLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageCodeFromLocaleTest, TakesTheLanguagePart) {
  EXPECT_EQ(LanguageCodeFromLocale(GetParam().locale), GetParam().code);
}

// The code is the part before the territory, encoding or script, in lower case: "ru_RU.UTF-8"
// gives "ru", "zh-Hans" gives "zh" and "FR_fr" gives "fr". Three letters are kept, as in "fil".
// Values that name no language, such as "C", "POSIX" or "12_34", give "en".
INSTANTIATE_TEST_SUITE_P(Locales, LanguageCodeFromLocaleTest,
                         ::testing::Values(LocaleCase{"RussianUtf8", "ru_RU.UTF-8", "ru"},
                                           LocaleCase{"Territory", "en_US", "en"}, LocaleCase{"Bare", "de", "de"},
                                           LocaleCase{"Brazil", "pt_BR.UTF-8", "pt"},
                                           LocaleCase{"Modifier", "sr_RS@latin", "sr"},
                                           LocaleCase{"Tag", "zh-Hans", "zh"}, LocaleCase{"Uppercase", "FR_fr", "fr"},
                                           LocaleCase{"ThreeLetters", "fil_PH", "fil"}, LocaleCase{"C", "C", "en"},
                                           LocaleCase{"CUtf8", "C.UTF-8", "en"}, LocaleCase{"Posix", "POSIX", "en"},
                                           LocaleCase{"Empty", "", "en"}, LocaleCase{"Digits", "12_34", "en"}),
                         CaseName{});

// Sets or clears environment variables for one test and puts the old values back.
class EnvironmentOverride {
 public:
  // A null value unsets the variable. The old text is copied into a string before the change,
  // because setenv may invalidate the pointer that getenv returned.
  void Set(const char* variable, const char* value) {
    const char* old = std::getenv(variable);
    saved_.emplace_back(variable, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      setenv(variable, value, 1);
    } else {
      unsetenv(variable);
    }
  }
  ~EnvironmentOverride() {
    // Goes from the newest entry to the oldest. A variable set several times has several entries,
    // and the first one, holding the value from before the test, must be written last.
    for (auto entry = saved_.rbegin(); entry != saved_.rend(); ++entry) {
      if (entry->second) {
        setenv(entry->first.c_str(), entry->second->c_str(), 1);
      } else {
        unsetenv(entry->first.c_str());
      }
    }
  }

 private:
  // One entry per Set call; nullopt means the variable did not exist and must be unset again.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(LocalizationDeviceTest, DeviceLanguageFollowsLocaleVariables) {
  Localization localization;
  EnvironmentOverride environment;
  environment.Set("LC_ALL", "");
  environment.Set("LC_MESSAGES", "de_DE.UTF-8");
  environment.Set("LANG", "ru_RU.UTF-8");
  // LC_MESSAGES beats LANG; once it is unset LANG decides, and a locale in LC_ALL beats both.
  EXPECT_EQ(localization.DeviceLanguage(), "de");
  environment.Set("LC_MESSAGES", nullptr);
  EXPECT_EQ(localization.DeviceLanguage(), "ru");
  environment.Set("LC_ALL", "fr_FR");
  EXPECT_EQ(localization.DeviceLanguage(), "fr");
  environment.Set("LC_ALL", nullptr);
  environment.Set("LANG", nullptr);
  // LC_MESSAGES was unset earlier, so no variable is left and the default is English.
  EXPECT_EQ(localization.DeviceLanguage(), "en");
}

// A name keeps its term, so a text can ask the language for a form of it; a form the language
// lacks falls back to the name itself, and a form that opens the text starts with a capital.
TEST_F(LocalizationTest, NameFormsComeFromTheLanguageOfTheText) {
  WriteStandardContent();
  std::filesystem::create_directories(directory_.path() / "i18n" / "en");
  std::filesystem::create_directories(directory_.path() / "i18n" / "ru");
  // A form is stored as a term of its own: the name's term, then "#" and the form.
  WriteTermFile("en/forms.json", R"({"Nations/Nation_BL#the": "the Balkans"})");
  WriteTermFile("ru/forms.json", R"({"Nations/Nation_BL#gen": "Балкан"})");
  ASSERT_TRUE(Load());
  // The third field is the term behind the value. For {[RANDOM_NATION#the]} it leads to
  // "Nations/Nation_BL#the"; the second field is used when that form is not found.
  const std::vector<TermParameter> balkans{{"RANDOM_NATION", "Balkans", "Nations/Nation_BL"}};
  const std::vector<TermParameter> brazil{{"RANDOM_NATION", "Brazil", "Nations/Nation_BR"}};
  const std::vector<TermParameter> literal{{"RANDOM_NATION", "Balkans"}};
  EXPECT_EQ(localization_.ApplyParameters("A dam bursts in {[RANDOM_NATION#the]}.", balkans),
            "A dam bursts in the Balkans.");
  // The stored form is "the Balkans"; only its place at the start of the text makes it "The
  // Balkans".
  EXPECT_EQ(localization_.ApplyParameters("{[RANDOM_NATION#the]} votes.", balkans), "The Balkans votes.");
  EXPECT_EQ(localization_.ApplyParameters("A dam bursts in {[RANDOM_NATION#the]}.", brazil), "A dam bursts in Brazil.");
  // Without a term there is nothing to look a form up by, so the value is inserted as given.
  EXPECT_EQ(localization_.ApplyParameters("In {[RANDOM_NATION#the]}.", literal), "In Balkans.");
  EXPECT_EQ(localization_.ApplyParameters("{[RANDOM_NATION]}: unrest.", balkans), "Balkans: unrest.");
  ASSERT_TRUE(localization_.SetCurrentLanguage("ru"));
  EXPECT_EQ(localization_.ApplyParameters("против {[RANDOM_NATION#gen]}", balkans), "против Балкан");
  // English has this form, but the current language is Russian. Forms are not borrowed from
  // English, so the plain value is inserted.
  EXPECT_EQ(localization_.ApplyParameters("против {[RANDOM_NATION#the]}", balkans), "против Balkans");
}

TEST(HideUnfilledPlaceholdersTest, LeavesNoPlaceholderForThePlayer) {
  // Each closed placeholder becomes one ellipsis, its "#gen" suffix included, and the return value
  // tells whether anything was replaced. An opening without a close is ordinary text and stays.
  std::string text = "Hackers wipe out {[RANDOM_PERK]} and {[OTHER#gen]}.";
  EXPECT_TRUE(HideUnfilledPlaceholders(text));
  EXPECT_EQ(text, "Hackers wipe out \u2026 and \u2026.");
  std::string plain = "Nothing to hide {[ here";
  EXPECT_FALSE(HideUnfilledPlaceholders(plain));
  EXPECT_EQ(plain, "Nothing to hide {[ here");
}

}  // namespace
}  // namespace manifesto
