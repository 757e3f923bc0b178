// Translated texts by term for every language, the current language, and term parameters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/global_parameter_provider.h"
#include "platform/plural_rules.h"

namespace manifesto {

struct LanguageInfo {
  std::string code;
  std::string name;
  // "plural" in languages.json; one-other when it is left out.
  PluralRule plural = PluralRule::OneOther;
};

// Fills the placeholder {[name]} of a text. A name that comes from a term (a nation, a perk)
// keeps it, so that {[name#form]} can ask the language for a form of it: "<term>#<form>"
// ("Nations/Nation_US#the" is "the United States"); without one the value is used as it is.
struct TermParameter {
  std::string name;
  std::string value;
  std::string term{};
};

// The separator of a placeholder's form: {[RANDOM_NATION#gen]}.
inline constexpr char kNameFormSeparator = '#';

// The language code of a POSIX locale name ("ru_RU.UTF-8" gives "ru"); "en" when it names none.
std::string LanguageCodeFromLocale(std::string_view locale);

// Replaces every placeholder left in a translated text by an ellipsis, so that a player never
// reads "{[RANDOM_PERK]}"; true when there was one.
bool HideUnfilledPlaceholders(std::string& text);

class Localization {
 public:
  static constexpr std::string_view kFallbackLanguage = "en";

  // Reads <contentDir>/i18n/languages.json, each listed <code>.json and every <code>/*.json
  // (a term defined twice is an error; the first text stays). Every missing or
  // malformed file is logged and returns false; a language whose file is bad stays listed
  // with no texts. The current language is kept if still listed, otherwise the first one.
  bool Load(const std::string& contentDir);
  // Takes the languages and texts another one loaded, as if Load had read them here.
  void TakeTexts(Localization&& loaded);

  // In the order of languages.json: the stored language index points into this list.
  const std::vector<LanguageInfo>& Languages() const { return languages_; }
  const std::string& CurrentLanguage() const { return currentLanguage_; }
  // False, and no change, for a code that is not in the list.
  bool SetCurrentLanguage(std::string_view code);
  // The desktop's language from LC_ALL, LC_MESSAGES or LANG, unless one was set in its place.
  std::string DeviceLanguage() const;
  // A language chosen for this run (--lang) stands in for the device's, so that a first start,
  // which follows the device's language, takes it too. Empty restores the desktop's.
  void SetDeviceLanguage(std::string code) { deviceLanguage_ = std::move(code); }

  // A term with an empty text counts as untranslated. Terms are case-sensitive.
  bool HasTranslation(std::string_view term) const;
  bool HasTranslation(std::string_view term, std::string_view languageCode) const;
  // Falls back to the English text, then to the term itself; each missing text warns once.
  std::string GetTranslation(std::string_view term) const;
  std::string GetTranslation(std::string_view term, std::string_view languageCode) const;
  std::string Translate(std::string_view term, std::span<const TermParameter> parameters = {}) const;
  // Counted texts: the term of `count`'s plural form in the current language, "<term>/<form>"
  // ("Last {[COUNT]} months" is "PerksChart/MonthCount/other" in English); "<term>/other" when the
  // language has no text for that form; `term` itself when it has neither. Give the result to
  // Translate or a Text with the count as a parameter.
  std::string CountedTerm(std::string_view term, std::int64_t count) const;
  // One-other for a code that is not listed.
  PluralRule PluralRuleOf(std::string_view languageCode) const;
  // Replaces each {[NAME]} by the first local parameter of that name, else by the first
  // registered provider that knows it; an unknown placeholder stays as written. {[NAME#form]}
  // takes the language's form of the parameter's term when it has one; a form that opens the
  // text starts with a capital ("the Balkans" becomes "The Balkans").
  std::string ApplyParameters(std::string_view text, std::span<const TermParameter> parameters = {}) const;

  // Every term of a language with its text, in no particular order; none for an unlisted code.
  std::vector<std::pair<std::string, std::string>> Texts(std::string_view languageCode) const;

  // Providers are asked in registration order; the caller keeps each alive while registered.
  void RegisterGlobalParameterProvider(const GlobalParameterProvider* provider);
  void UnregisterGlobalParameterProvider(const GlobalParameterProvider* provider);

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using TermTable = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

  bool LoadLanguageList(const std::string& path);
  void KeepCurrentLanguageIfListed();
  bool LoadTerms(const std::string& path, TermTable& table);
  const std::string* FindText(std::string_view languageCode, std::string_view term) const;
  bool FindParameter(std::string_view name, std::span<const TermParameter> parameters, std::string& value) const;
  bool FindNameForm(std::string_view name, std::string_view form, std::span<const TermParameter> parameters,
                    std::string& value) const;

  std::vector<LanguageInfo> languages_;
  // Parallel to languages_.
  std::vector<TermTable> tables_;
  std::string currentLanguage_{kFallbackLanguage};
  std::string deviceLanguage_;
  std::vector<const GlobalParameterProvider*> providers_;
  // "<code>:<term>" of every missing text already warned about.
  mutable std::unordered_set<std::string, StringHash, std::equal_to<>> warnedMissing_;
};

}  // namespace manifesto
