// The news rule parser on arbitrary parameter texts: the first line names the rule (or, when it
// names none, the first byte picks one), the rest is its parameter text.
#include <cstdint>
#include <string>
#include <string_view>

#include "news/rule.h"
#include "news/rule_name.h"
#include "news/rule_param.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace manifesto;
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = text.find('\n');
  RuleParam param;
  if (const auto name = ParseRuleName(text.substr(0, newline)); name && newline != std::string_view::npos) {
    param.RuleName = *name;
    param.Params = std::string(text.substr(newline + 1));
  } else {
    param.RuleName = static_cast<RuleName>(data[0] % kRuleNames.size());
    param.Params = std::string(text.substr(1));
  }
  std::string error;
  ParseRuleParam(param, error);
  return 0;
}
