// A rule reference of a news record: the rule's name, its parameter text, and that text as read
// once when the content is loaded, so that testing a rule never parses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "level/date_entry.h"
#include "nations/nation_id.h"
#include "news/rule_name.h"

namespace manifesto {

enum class Comparison : std::uint8_t { Less, Greater, Equal, AtMost };

// The parts of a parameter text; each rule uses the few it reads.
struct RuleArguments {
  Comparison comparison = Comparison::Equal;
  float number = 0;
  // PROBABILITY, EVERY_MONTH, EVERY_YEAR and CAPTURED_NATIONS read one integer; the perk rules
  // keep their count of bought perks here.
  int integer = 0;
  std::optional<NationId> nation;
  std::vector<int> ids;
  int newsId = 0;
  DateEntry period;
  // One bit per IdeologyType value.
  std::uint32_t ideologies = 0;
};

struct RuleParam {
  manifesto::RuleName RuleName = RuleName::REQUARIED_PERKS;
  std::string Params;

  // Set by ParseRuleParam. A reference whose text did not read never holds.
  bool parsed = false;
  RuleArguments arguments;
};

}  // namespace manifesto
