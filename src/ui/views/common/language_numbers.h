// The number separators of the current language ("Format/DecimalSeparator", "Format/GroupSeparator"),
// read once so that a running HUD formats without asking the translations again.
#pragma once

#include <string>

#include "platform/localization.h"
#include "ui/views/common/number_format.h"

namespace manifesto {

class LanguageNumbers {
 public:
  // The invariant culture's separators until Read.
  LanguageNumbers() = default;
  explicit LanguageNumbers(const Localization& localization) { Read(localization); }

  // A language without its own separators keeps the invariant ones.
  void Read(const Localization& localization);
  // Valid while this object lives and is not read again.
  NumberCulture Culture() const { return {group_, decimal_, "-"}; }

 private:
  std::string group_{kInvariantCulture.groupSeparator};
  std::string decimal_{kInvariantCulture.decimalSeparator};
};

}  // namespace manifesto
