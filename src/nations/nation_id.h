// The 35 nations of the world map by identity, with their member names.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "nations/enum_names.h"

namespace manifesto {

enum class NationId {
  US, CA, ME, AM, CB, BR, AR, PE, CO, UK, FR, KZ, GR, IT, BL, CE, EE, SC,
  SP, RU, TU, IR, NE, AS, IN, CH, KR, JP, SA, NG, AU, SR, NA, EA, WA,
};
inline constexpr int kNationCount = 35;

inline constexpr std::array<std::string_view, kNationCount> kNationIdNames = {
    "US", "CA", "ME", "AM", "CB", "BR", "AR", "PE", "CO", "UK", "FR", "KZ", "GR", "IT", "BL", "CE", "EE", "SC",
    "SP", "RU", "TU", "IR", "NE", "AS", "IN", "CH", "KR", "JP", "SA", "NG", "AU", "SR", "NA", "EA", "WA",
};

// The member name ("US"), which also ends the nation's stored key; empty outside the enumeration.
constexpr std::string_view NationIdName(NationId id) { return EnumName(kNationIdNames, id); }
constexpr std::optional<NationId> ParseNationId(std::string_view name) {
  return ParseEnumName<NationId>(kNationIdNames, name);
}

}  // namespace manifesto
