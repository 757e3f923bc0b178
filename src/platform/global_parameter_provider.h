// Source of term parameters that any translated text may embed, such as the ideology's name.
#pragma once

#include <string>
#include <string_view>

namespace manifesto {

class GlobalParameterProvider {
 public:
  virtual ~GlobalParameterProvider() = default;
  // Sets `value` and returns true when this provider knows the parameter `name`.
  virtual bool TryGetParameter(std::string_view name, std::string& value) const = 0;
};

}  // namespace manifesto
