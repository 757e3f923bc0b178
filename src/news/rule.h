// The rule engine: one shared, stateless rule object per implemented RuleName, each reading its
// parameter text once at content load and testing the level's state against it.
#pragma once

#include <string>
#include <string_view>

#include "news/rule_param.h"

namespace manifesto {

class LevelManager;
struct NewsItem;

class Rule {
 public:
  virtual ~Rule() = default;

  // Reads a parameter text; false, with `error` saying why, when it does not read. The base
  // class accepts any text: names without an implementation ignore their parameter.
  virtual bool Parse(std::string_view params, RuleArguments& arguments, std::string& error) const;
  // The base class always holds.
  virtual bool Check(const LevelManager& level, const RuleArguments& arguments) const;

  // The registered rule of a name; the base rule for the seven names without an implementation.
  static const Rule& FindRule(RuleName name);
};

// Reads param.Params with its rule and sets param.parsed; false with `error` when it does not read.
bool ParseRuleParam(RuleParam& param, std::string& error);

// Every rule of the news holds, tested in order and stopping at the first that does not, so a
// later PROBABILITY draws no number. A reference whose parameter did not read does not hold.
bool CheckRules(const LevelManager& level, const NewsItem& news);

}  // namespace manifesto
