// The names of the release rules a news record can carry, as authored.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "nations/enum_names.h"

namespace manifesto {

// Six members have no implementation and always hold; they are kept so that authored records
// that name them still read.
enum class RuleName : int {
  REQUARIED_PERKS = 0,
  REQUARIED_PERKS_ANY = 1,
  REQUARIED_NEWS = 2,
  NOT_REQUARIED_PERKS = 3,
  NOT_REQUAREID_NEWS = 4,
  AMMOUNT_OF_PURCHASED_PERKS = 5,
  CHECK_DATE = 6,
  PROBABILITY = 7,
  PERIOD_AFTER_NEWS = 8,
  PERIOD_AFTER_START = 9,
  EVERY_MONTHS = 10,
  PERIOD_AFTER_PERKS = 11,
  PERIOD_AFTER_LAST_PURCHASED = 12,
  REPUTATION_RULE = 13,
  RECESSION_RULE = 14,
  INCOME_RULE = 15,
  EVERY_MONTH = 16,
  FOLLOWERS_RULE = 17,
  EVERY_YEAR = 18,
  CAPTURED_NATIONS = 19,
  REACTION_RULE = 20,
  IDEOLOGY_RULE = 21,
};
inline constexpr int kRuleNameCount = 22;

inline constexpr std::array<std::string_view, kRuleNameCount> kRuleNames = {
    "REQUARIED_PERKS",
    "REQUARIED_PERKS_ANY",
    "REQUARIED_NEWS",
    "NOT_REQUARIED_PERKS",
    "NOT_REQUAREID_NEWS",
    "AMMOUNT_OF_PURCHASED_PERKS",
    "CHECK_DATE",
    "PROBABILITY",
    "PERIOD_AFTER_NEWS",
    "PERIOD_AFTER_START",
    "EVERY_MONTHS",
    "PERIOD_AFTER_PERKS",
    "PERIOD_AFTER_LAST_PURCHASED",
    "REPUTATION_RULE",
    "RECESSION_RULE",
    "INCOME_RULE",
    "EVERY_MONTH",
    "FOLLOWERS_RULE",
    "EVERY_YEAR",
    "CAPTURED_NATIONS",
    "REACTION_RULE",
    "IDEOLOGY_RULE",
};

constexpr std::string_view RuleNameText(RuleName name) { return EnumName(kRuleNames, name); }
constexpr std::optional<RuleName> ParseRuleName(std::string_view text) {
  return ParseEnumName<RuleName>(kRuleNames, text);
}

}  // namespace manifesto
