// The languages a nation's information panel lists.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "nations/enum_names.h"

namespace manifesto {

enum class NationLanguage { EN, FR, SP, PR, SL, GR, TU, PE, AR, IN, CH, KR, JP };
inline constexpr int kNationLanguageCount = 13;

// Names stand in the order of the enumerators, so a new language goes at the same place in both
// lists and raises kNationLanguageCount. A name left out would still compile, with an empty entry
// at the end.
inline constexpr std::array<std::string_view, kNationLanguageCount> kNationLanguageNames = {
    "EN", "FR", "SP", "PR", "SL", "GR", "TU", "PE", "AR", "IN", "CH", "KR", "JP",
};

constexpr std::string_view NationLanguageName(NationLanguage language) {
  return EnumName(kNationLanguageNames, language);
}
constexpr std::optional<NationLanguage> ParseNationLanguage(std::string_view name) {
  return ParseEnumName<NationLanguage>(kNationLanguageNames, name);
}

}  // namespace manifesto
