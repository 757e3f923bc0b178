// Plural forms of counted texts. A language names its rule in i18n/languages.json ("plural");
// a counted term is written once per form its rule uses, as "<term>/one", "<term>/few",
// "<term>/many" and "<term>/other".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace manifesto {

enum class PluralForm { One, Few, Many, Other };

enum class PluralRule {
  // English, German, Spanish: 1 is "one", every other count "other".
  OneOther,
  // Russian: 1, 21, 31 … "one"; 2–4, 22–24 … "few"; 0, 5–20, 25–30 … "many".
  OneFewMany,
};

// "one-other" or "one-few-many".
std::optional<PluralRule> ParsePluralRule(std::string_view name);
PluralForm PluralFormOf(PluralRule rule, std::int64_t count);
// The forms a language with the rule must write for each counted term.
std::span<const PluralForm> PluralFormsOf(PluralRule rule);
// "one", "few", "many" or "other": the term's suffix after '/'.
std::string_view PluralFormName(PluralForm form);

}  // namespace manifesto
