/*
 * Picks the plural form for a count under a named rule, and lists the forms that rule can yield. A
 * rule other than OneOther is treated as OneFewMany.
 */
#include "platform/plural_rules.h"

#include <array>

namespace manifesto {

namespace {

constexpr std::array kOneOtherForms{PluralForm::One, PluralForm::Other};
constexpr std::array kOneFewManyForms{PluralForm::One, PluralForm::Few, PluralForm::Many};

}  // namespace

std::optional<PluralRule> ParsePluralRule(std::string_view name) {
  if (name == "one-other") return PluralRule::OneOther;
  if (name == "one-few-many") return PluralRule::OneFewMany;
  return std::nullopt;
}

PluralForm PluralFormOf(PluralRule rule, std::int64_t count) {
  // The remainder keeps the sign in C++, so -21 would end in -1 and miss the One test.
  const std::int64_t n = count < 0 ? -count : count;
  if (rule == PluralRule::OneOther) return n == 1 ? PluralForm::One : PluralForm::Other;
  const std::int64_t last = n % 10;
  // The last two digits single out the teens: 21 is One and 22 Few, but 11, 111 and 112 are Many.
  const std::int64_t lastTwo = n % 100;
  if (last == 1 && lastTwo != 11) return PluralForm::One;
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return PluralForm::Few;
  return PluralForm::Many;
}

std::span<const PluralForm> PluralFormsOf(PluralRule rule) {
  if (rule == PluralRule::OneOther) return kOneOtherForms;
  return kOneFewManyForms;
}

std::string_view PluralFormName(PluralForm form) {
  switch (form) {
    case PluralForm::One:
      return "one";
    case PluralForm::Few:
      return "few";
    case PluralForm::Many:
      return "many";
    case PluralForm::Other:
      break;
  }
  return "other";
}

}  // namespace manifesto
