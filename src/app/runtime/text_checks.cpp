// Text checks work on the loaded texts of every language, so they see what a player would read.
#include "app/runtime/text_checks.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game/content_reader.h"
#include "news/country_region_filter.h"
#include "news/news_content.h"
#include "perks/perk_terms.h"
#include "platform/plural_rules.h"
#include "platform/utf8.h"

namespace manifesto {

namespace {

// A placeholder is a name between these two marks, as in "{[NATION]}", with an optional
// grammatical form after kNameFormSeparator.
constexpr std::string_view kOpen = "{[";
constexpr std::string_view kClose = "]}";

// Decides which list of NameValues is tried in a placeholder. Other covers numbers and text the
// player typed, for which there is no list.
enum class NameKind { Nation, Perk, Ideology, Difficulty, Other };

// Names are matched exactly. An unknown one becomes Other, and CheckNameInsertion then passes over
// it without a word, so a new placeholder that inserts a nation, perk, ideology or difficulty has
// to be added here to be checked.
NameKind KindOf(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, NameKind>, 8> kKinds = {{
      {"RANDOM_NATION", NameKind::Nation},
      {"NATION", NameKind::Nation},
      {"FIRST_SELECTED_NATION", NameKind::Nation},
      {"RANDOM_PERK", NameKind::Perk},
      {"LOCKED_PERK", NameKind::Perk},
      {"PERK", NameKind::Perk},
      {"IDEOLOGY_NAME", NameKind::Ideology},
      {"PREV_IDEOLOGY_NAME", NameKind::Ideology},
  }};
  if (name == "PREV_DIFFICULT") return NameKind::Difficulty;
  for (const auto& [known, kind] : kKinds) {
    if (known == name) return kind;
  }
  return NameKind::Other;
}

// Offsets are in bytes and `end` is one past the closing mark: in "In {[NATION]}: war" `open` is 3
// and `end` is 13. `form` stays empty when the text asks for the name as it stands.
struct Placeholder {
  std::size_t open = 0;
  std::size_t end = 0;
  std::string name;
  std::string form;
};

// Returns the placeholders in text order, repeats included; the heading and quote checks need the
// position of each one.
std::vector<Placeholder> PlaceholdersOf(std::string_view text) {
  std::vector<Placeholder> found;
  std::size_t position = 0;
  while ((position = text.find(kOpen, position)) != std::string_view::npos) {
    const std::size_t close = text.find(kClose, position + kOpen.size());
    // A mark that is never closed ends the scan; the placeholders found before it are kept.
    if (close == std::string_view::npos) break;
    const std::string_view inner = text.substr(position + kOpen.size(), close - position - kOpen.size());
    // Without a separator find gives npos, and substr(0, npos) then takes the whole inner text as
    // the name.
    const std::size_t separator = inner.find(kNameFormSeparator);
    Placeholder placeholder{position, close + kClose.size(), std::string(inner.substr(0, separator)), {}};
    if (separator != std::string_view::npos) placeholder.form = std::string(inner.substr(separator + 1));
    found.push_back(std::move(placeholder));
    position = close + kClose.size();
  }
  return found;
}

// Each name once, whatever forms the text asks for.
std::set<std::string> NamesOf(const std::vector<Placeholder>& placeholders) {
  std::set<std::string> names;
  for (const Placeholder& placeholder : placeholders) names.insert(placeholder.name);
  return names;
}

// Used both to recognise a plural suffix and to gather the English forms; a form missing here
// would make its terms count as ordinary ones.
constexpr std::array<PluralForm, 4> kPluralForms{PluralForm::One, PluralForm::Few, PluralForm::Many, PluralForm::Other};

// The counted term a plural form is written for ("Chart/Months" of "Chart/Months/few"); empty for
// any other term.
std::string_view CountedTermOf(std::string_view term) {
  const std::size_t slash = term.rfind('/');
  if (slash == std::string_view::npos) return {};
  const std::string_view suffix = term.substr(slash + 1);
  // A slash is not enough: "News/News_12" ends in no plural form name, so it is an ordinary term.
  const bool plural = std::any_of(kPluralForms.begin(), kPluralForms.end(),
                                  [&](PluralForm form) { return PluralFormName(form) == suffix; });
  // The result points into `term` and lives no longer than the text behind it.
  return plural ? term.substr(0, slash) : std::string_view();
}

// The placeholders the English text of a term names: the game fills those, so a translation that
// drops one loses what it says and one it invents stays on screen as it is written. A plural
// form may use what any English form of its term uses and may say its count in words (English
// "Last month" is said of 1 only, the Russian "one" form of 21 too).
struct EnglishPlaceholders {
  std::set<std::string> names;
  // True for ordinary terms; false for plural forms, which may leave a placeholder out but still
  // may not invent one.
  bool mustCarryAll = true;
  // Tells "no English text", where there is nothing to compare with, from an English text without
  // placeholders, where any name in the translation is one too many.
  bool found = false;
};

// An ordinary term is compared with the English text of the same term. For "Chart/Months/few" the
// names of all the English forms of "Chart/Months" are joined, since the two languages need not
// have the same forms.
EnglishPlaceholders EnglishPlaceholdersOf(const Localization& localization, const std::string& term) {
  EnglishPlaceholders english;
  const auto add = [&](const std::string& englishTerm) {
    // English may lack some of the forms; those are skipped, and one existing form is enough to
    // set `found`.
    if (!localization.HasTranslation(englishTerm, Localization::kFallbackLanguage)) return;
    english.found = true;
    english.names.merge(NamesOf(PlaceholdersOf(localization.GetTranslation(englishTerm, Localization::kFallbackLanguage))));
  };
  const std::string_view counted = CountedTermOf(term);
  if (counted.empty()) {
    add(term);
    return english;
  }
  english.mustCarryAll = false;
  for (PluralForm form : kPluralForms) add(std::string(counted) + "/" + std::string(PluralFormName(form)));
  return english;
}

// Compares both ways. If the English text has NATION and PERK and the translation has NATION and
// LOCKED_PERK, it reports PERK as dropped and LOCKED_PERK as unknown; for a plural form just the
// second is reported.
void CheckEnglishPlaceholders(const std::string& file, const std::string& term, const std::set<std::string>& names,
                              const EnglishPlaceholders& english, ContentErrors& errors) {
  if (!english.found) return;
  for (const std::string& name : english.names) {
    if (english.mustCarryAll && !names.contains(name)) {
      errors.Add(file, term, "drops the placeholder " + name + " of the English text");
    }
  }
  for (const std::string& name : names) {
    if (!english.names.contains(name)) errors.Add(file, term, "has the placeholder " + name + " the English text does not have");
  }
}

// Splits at any run of white space, so no word is ever empty and an empty text gives an empty
// list.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// The language's rules for inserted names, read from its "Insertion/…" terms.
struct InsertionRules {
  // The form that carries a name's article; empty turns the article check off for the language.
  std::string articleForm;
  // The quotation marks around a quoted name: « » unless the language writes others („ “).
  std::string openQuote = "\u00AB";
  std::string closeQuote = "\u00BB";
  // When set, a name without a form may stand just in a heading or in quotes after one of
  // quotedNameNouns.
  bool bareOnlyAsHeading = false;
  std::vector<std::string> quotedNameNouns;
  // Forms a text may ask for even where a name has none of its own.
  std::vector<std::string> optionalForms;
};

// A term the language does not define reads as empty, which leaves the default quotation marks,
// the bare-name rule off and both word lists empty.
InsertionRules RulesOf(const Localization& localization, const std::string& code) {
  InsertionRules rules;
  const auto text = [&](std::string_view term) {
    return localization.HasTranslation(term, code) ? localization.GetTranslation(term, code) : std::string();
  };
  rules.articleForm = text("Insertion/ArticleForm");
  if (const std::string open = text("Insertion/OpenQuote"); !open.empty()) rules.openQuote = open;
  if (const std::string close = text("Insertion/CloseQuote"); !close.empty()) rules.closeQuote = close;
  rules.bareOnlyAsHeading = text("Insertion/BareNamesOnlyAsHeading") == "true";
  rules.quotedNameNouns = Words(text("Insertion/QuotedNameNouns"));
  rules.optionalForms = Words(text("Insertion/OptionalForms"));
  return rules;
}

// "{[NAME]}: …" opens the text, or "«{[NAME]}»: …" in the language's quotation marks.
bool IsHeading(std::string_view text, const Placeholder& placeholder, const InsertionRules& rules) {
  const std::string_view after = text.substr(placeholder.end);
  // The colon must follow the closing mark directly; a space before it makes the text no heading.
  if (placeholder.open == 0) return after.starts_with(":");
  // Sizes are in bytes: « takes two in UTF-8, so a quoted heading has its placeholder at offset 2.
  return placeholder.open == rules.openQuote.size() && text.starts_with(rules.openQuote) &&
         after.starts_with(rules.closeQuote + ":");
}

// «{[NAME]}» right after one of the language's generic nouns.
bool FollowsNounInQuotes(std::string_view text, const Placeholder& placeholder, const InsertionRules& rules) {
  const std::string& quote = rules.openQuote;
  // The size is tested first because the offsets are unsigned: the subtraction would wrap and
  // substr would throw for a placeholder near the start.
  if (placeholder.open < quote.size() || text.substr(placeholder.open - quote.size(), quote.size()) != quote) {
    return false;
  }
  // In "the state «{[NATION]}»" this leaves "the state", and the text after its last space,
  // "state", is looked up in the noun list with its case as written.
  std::string_view before = text.substr(0, placeholder.open - quote.size());
  while (!before.empty() && before.back() == ' ') before.remove_suffix(1);
  const std::size_t space = before.rfind(' ');
  // With nothing before the quote the word is empty, which is never in the list, so the answer is
  // false.
  const std::string_view word = space == std::string_view::npos ? before : before.substr(space + 1);
  return std::find(rules.quotedNameNouns.begin(), rules.quotedNameNouns.end(), word) != rules.quotedNameNouns.end();
}

// Returns a reference to the caller's list, or to a shared empty one for Other, so that callers
// can loop over it or test it without a special case.
const std::vector<std::string>& ValuesOf(NameKind kind, const NameValues& values) {
  static const std::vector<std::string> none;
  switch (kind) {
    case NameKind::Nation:
      return values.nations;
    case NameKind::Perk:
      return values.perks;
    case NameKind::Ideology:
      return values.ideologies;
    case NameKind::Difficulty:
      return values.difficulties;
    case NameKind::Other:
      break;
  }
  return none;
}

std::string FormTerm(const std::string& term, const std::string& form) { return term + kNameFormSeparator + form; }

// The text with `placeholder`'s name set to `value` and every other name to its first value.
std::string Filled(Localization& localization, const std::string& text, const std::vector<Placeholder>& placeholders,
                   const Placeholder& placeholder, const std::string& value, const NameValues& values) {
  // The value under test goes in first because the loop does not skip its name and adds it again
  // with the first candidate; keep this order if the list is built differently.
  std::vector<TermParameter> parameters;
  parameters.push_back({placeholder.name, localization.GetTranslation(value), value});
  for (const Placeholder& other : placeholders) {
    const std::vector<std::string>& candidates = ValuesOf(KindOf(other.name), values);
    if (!candidates.empty()) {
      parameters.push_back({other.name, localization.GetTranslation(candidates.front()), candidates.front()});
    } else {
      // A number or what the player typed: a sample shows the rest of the text.
      parameters.push_back({other.name, "1"});
    }
  }
  return localization.ApplyParameters(text, parameters);
}

// Checks one name in one placeholder. A placeholder with a form needs that form to exist; one
// without is tested for a missing article and for standing bare, unless it is a heading. The last
// two checks run in either case. The current language of `localization` must already be the one
// `text` belongs to, as the names are looked up in it.
void CheckOneValue(Localization& localization, const std::string& file, const std::string& term,
                   const std::string& text, const std::vector<Placeholder>& placeholders,
                   const Placeholder& placeholder, const std::string& value, const InsertionRules& rules,
                   const NameValues& values, ContentErrors& errors) {
  const std::string& code = localization.CurrentLanguage();
  const std::string name = localization.GetTranslation(value);
  if (!placeholder.form.empty()) {
    const bool optional = std::find(rules.optionalForms.begin(), rules.optionalForms.end(), placeholder.form) !=
                          rules.optionalForms.end();
    if (!optional && !localization.HasTranslation(FormTerm(value, placeholder.form), code)) {
      errors.Add(file, term, "asks for the form \"" + placeholder.form + "\" that \"" + value + "\" does not have");
    }
  } else if (!IsHeading(text, placeholder, rules)) {
    // An article form equal to the plain name means the name takes no article. With "France" for
    // both, nothing is reported; with "Netherlands" and "the Netherlands" the bare name is an
    // error.
    const std::string articleTerm = rules.articleForm.empty() ? std::string() : FormTerm(value, rules.articleForm);
    if (!articleTerm.empty() && localization.HasTranslation(articleTerm, code) &&
        localization.GetTranslation(articleTerm, code) != name) {
      errors.Add(file, term, "inserts \"" + name + "\" without its article (use {[" + placeholder.name + "#" +
                                 rules.articleForm + "]} or a heading)");
    }
    if (rules.bareOnlyAsHeading && !FollowsNounInQuotes(text, placeholder, rules)) {
      errors.Add(file, term, "inserts \"" + name + "\" as it stands outside a heading or a quote after a noun");
    }
  }
  // Catches "Netherlands's". It looks at the plain name even when the placeholder asks for a form.
  if (!name.empty() && name.back() == 's' && std::string_view(text).substr(placeholder.end).starts_with("'s")) {
    errors.Add(file, term, "writes \"" + name + "'s\"");
  }
  // Fills the text as the game would, with a value for each name found in it; an opening mark that
  // is still there would be shown to the player.
  const std::string filled = Filled(localization, text, placeholders, placeholder, value, values);
  if (filled.find(kOpen) != std::string::npos) errors.Add(file, term, "keeps a placeholder: \"" + filled + "\"");
}

// Letters compared without case, for the Latin and Cyrillic alphabets of the shipped languages.
std::string Lowered(std::string_view text) {
  std::string lowered;
  std::size_t offset = 0;
  char32_t letter = 0;
  std::array<char, 4> encoded{};
  while (NextCodePoint(text, offset, letter)) {
    // Latin A to Z and Cyrillic А to Я both lie 0x20 below their small letters. Ё sits outside
    // that block, 0x50 below ё, and needs its own line. Other letters, such as É, stay as they
    // are.
    if (letter >= U'A' && letter <= U'Z') letter += 0x20;
    if (letter >= 0x410 && letter <= 0x42F) letter += 0x20;
    if (letter == 0x401) letter = 0x451;
    lowered.append(encoded.data(), EncodeCodePoint(letter, encoded.data()));
  }
  return lowered;
}

// Expects text from Lowered, so capital A to Z are not listed. Bytes from 0x80 up belong to
// multi-byte UTF-8 characters and count as letters, which keeps Cyrillic words whole.
bool IsWordByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= 0x80 || (value >= 'a' && value <= 'z') || (value >= '0' && value <= '9');
}

// Finds `word` as a whole word; both texts must have gone through Lowered. In "seaside sea" the
// "sea" at 0 is refused because an "s" follows, the search goes on from 3, and the one at 8
// matches at the end of the text.
bool HasWord(const std::string& lowered, const std::string& word) {
  std::size_t position = 0;
  while ((position = lowered.find(word, position)) != std::string::npos) {
    const std::size_t end = position + word.size();
    const bool startsWord = position == 0 || !IsWordByte(lowered[position - 1]);
    const bool endsWord = end >= lowered.size() || !IsWordByte(lowered[end]);
    if (startsWord && endsWord) return true;
    position = end;
  }
  return false;
}

}  // namespace

// Tries every known name in every placeholder that takes one, in each language, so a text is
// judged by the names that cause trouble and not by a single sample. English goes through the same
// name checks but is not compared with itself.
void CheckNameInsertion(const Localization& localization, const NameValues& values, ContentErrors& errors) {
  // Filling a text needs the current language switched, which must not show in the caller's
  // object, so a copy is switched instead.
  Localization filling = localization;
  for (const LanguageInfo& language : localization.Languages()) {
    filling.SetCurrentLanguage(language.code);
    const InsertionRules rules = RulesOf(localization, language.code);
    const std::string file = "i18n/" + language.code;
    const bool english = language.code == Localization::kFallbackLanguage;
    for (const auto& [term, text] : localization.Texts(language.code)) {
      const std::vector<Placeholder> placeholders = PlaceholdersOf(text);
      if (!english) {
        CheckEnglishPlaceholders(file, term, NamesOf(placeholders), EnglishPlaceholdersOf(localization, term), errors);
      }
      for (const Placeholder& placeholder : placeholders) {
        const NameKind kind = KindOf(placeholder.name);
        if (kind == NameKind::Other) continue;
        for (const std::string& value : ValuesOf(kind, values)) {
          CheckOneValue(filling, file, term, text, placeholders, placeholder, value, rules, values, errors);
        }
      }
    }
  }
}

// A news text that names a bought perk needs one to exist, so its item must wait for a purchase.
// It is enough that one language uses the placeholder, as the rules are shared by all of them.
void CheckNamedPerkRules(const Localization& localization, const NewsContent& news, ContentErrors& errors) {
  for (std::size_t index = 0; index < news.items.size(); ++index) {
    const NewsItem& item = news.items[index];
    const std::string term = item.descTerm.empty() ? "News/News_" + std::to_string(item.id) : item.descTerm;
    const bool namesPerk = std::any_of(localization.Languages().begin(), localization.Languages().end(),
                                       [&](const LanguageInfo& language) {
                                         // The search text has no closing mark, so a placeholder
                                         // that also asks for a form is found too.
                                         return localization.HasTranslation(term, language.code) &&
                                                localization.GetTranslation(term, language.code).find("{[RANDOM_PERK") !=
                                                    std::string::npos;
                                       });
    if (!namesPerk) continue;
    // ">0" and ">3" both guarantee at least one bought perk; ">-1" would hold with none and does
    // not count.
    const bool waits = std::any_of(item.rules.begin(), item.rules.end(), [](const RuleParam& rule) {
      return rule.RuleName == RuleName::AMMOUNT_OF_PURCHASED_PERKS && rule.Params.starts_with(">") &&
             std::atof(rule.Params.c_str() + 1) >= 0;
    });
    if (!waits) {
      // itemFiles runs parallel to items; where it is shorter, the error names "news" in place of
      // the file.
      const std::string file = index < news.itemFiles.size() ? news.itemFiles[index] : std::string("news");
      errors.Add(file, std::to_string(item.id), "names a bought perk but has no AMMOUNT_OF_PURCHASED_PERKS \">0\" rule");
    }
  }
}

void CheckCoastalNews(const Localization& localization, const NewsContent& news, const std::vector<NationItem>& nations,
                      ContentErrors& errors) {
  for (std::size_t index = 0; index < news.items.size(); ++index) {
    const NewsItem& item = news.items[index];
    // An item that picks no random nation, or picks among coastal ones, cannot put a landlocked
    // name into its text this way.
    if (!item.oneRandomNation || item.coastalNationsOnly) continue;
    // Looks for one landlocked nation the item could pick: its continent must pass the region
    // filter, and if the item is tied to a nation it must be that one. The first match serves as
    // the example in the error.
    const auto landlocked = std::find_if(nations.begin(), nations.end(), [&](const NationItem& nation) {
      return nation.landlocked && RegionAdmits(item.countryRegionFilter, nation.continent) &&
             (!item.nationItem || *item.nationItem == nation.id);
    });
    if (landlocked == nations.end()) continue;
    const std::string term = item.descTerm.empty() ? "News/News_" + std::to_string(item.id) : item.descTerm;
    for (const LanguageInfo& language : localization.Languages()) {
      if (!localization.HasTranslation(term, language.code)) continue;
      const std::string text = Lowered(localization.GetTranslation(term, language.code));
      // A language without a list of coast words gets an empty one, finds nothing and is skipped.
      const std::vector<std::string> words =
          Words(localization.HasTranslation("Insertion/CoastWords", language.code)
                    ? localization.GetTranslation("Insertion/CoastWords", language.code)
                    : std::string());
      if (std::none_of(words.begin(), words.end(), [&](const std::string& word) { return HasWord(text, Lowered(word)); })) {
        continue;
      }
      const std::string file = index < news.itemFiles.size() ? news.itemFiles[index] : std::string("news");
      errors.Add(file, std::to_string(item.id),
                 "speaks of a coast in \"" + language.code + "\" but can name the landlocked " + landlocked->name);
      // One error per news item is enough, so the languages after the first match are not
      // searched.
      break;
    }
  }
}

// Wrong words are warnings, written to `warnings` and counted in the result; `errors` receives
// just the problems of the glossary files themselves, and after one of those the check goes on
// with the next language or entry.
int CheckGlossary(const std::string& contentDir, const Localization& localization, ContentErrors& errors,
                  std::ostream& warnings) {
  int count = 0;
  for (const LanguageInfo& language : localization.Languages()) {
    const std::string file = "i18n/glossary." + language.code + ".json";
    const std::string path = contentDir + "/" + file;
    if (!std::filesystem::exists(path)) {
      errors.Add(file, "-", "is missing");
      continue;
    }
    const nlohmann::json glossary = ReadContentFile(path, file, errors);
    if (!glossary.is_array()) {
      // A discarded value is what a failed parse leaves behind; it gets no second error about its
      // shape.
      if (!glossary.is_discarded()) errors.Add(file, "-", "must be an array of concepts");
      continue;
    }
    const auto texts = localization.Texts(language.code);
    for (const nlohmann::json& entry : glossary) {
      // The order matters: reading a missing key of a const json object with [] is undefined, so
      // contains comes before each access.
      if (!entry.is_object() || !entry.contains("use") || !entry["use"].is_string() || !entry.contains("forbidden") ||
          !entry["forbidden"].is_array()) {
        errors.Add(file, "-", "an entry needs \"use\" and a \"forbidden\" list");
        continue;
      }
      const std::string use = entry["use"].get<std::string>();
      for (const nlohmann::json& variant : entry["forbidden"]) {
        if (!variant.is_string()) continue;
        const std::string word = Lowered(variant.get<std::string>());
        for (const auto& [term, text] : texts) {
          // Whole words are compared without case, so a forbidden word inside a longer one is not
          // reported; a variant of several words must appear with the same spacing.
          if (!HasWord(Lowered(text), word)) continue;
          warnings << "warning: i18n/" << language.code << ": " << term << ": uses \"" << variant.get<std::string>()
                   << "\" where the glossary has \"" << use << "\"\n";
          // Counts pairs of term and variant: a variant used twice in one text adds 1, two
          // variants in one text add 2.
          ++count;
        }
      }
    }
  }
  return count;
}

// Perk descriptions must not state figures, which would go stale when the effect data changes.
void CheckPerkFlavourLines(const Localization& localization, const std::vector<int>& perkIds, ContentErrors& errors) {
  for (const LanguageInfo& language : localization.Languages()) {
    for (int id : perkIds) {
      const std::string term = PerkDescriptionTerm(id);
      if (!localization.HasTranslation(term, language.code)) continue;
      const std::string text = localization.GetTranslation(term, language.code);
      // Bytes can be tested one by one because ASCII digits never occur inside a multi-byte UTF-8
      // character. Numbers written as words pass.
      if (std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        errors.Add("i18n/" + language.code, term, "writes a figure; the numbers come from the perk's effect data");
      }
    }
  }
}

}  // namespace manifesto
