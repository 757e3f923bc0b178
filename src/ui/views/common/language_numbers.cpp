/*
 * Replaces the stored separators with the current language's own, each falling back separately to
 * the invariant culture's when its term has no translation.
 */
#include "ui/views/common/language_numbers.h"

namespace manifesto {

void LanguageNumbers::Read(const Localization& localization) {
  const auto separator = [&](std::string_view term, std::string_view fallback) {
    return localization.HasTranslation(term) ? localization.GetTranslation(term) : std::string(fallback);
  };
  group_ = separator("Format/GroupSeparator", kInvariantCulture.groupSeparator);
  decimal_ = separator("Format/DecimalSeparator", kInvariantCulture.decimalSeparator);
}

}  // namespace manifesto
