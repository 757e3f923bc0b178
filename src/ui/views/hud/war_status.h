// Imperialism's war texts: which nation's army the player's military power compares with.
#pragma once

#include <string_view>

namespace manifesto {

// The largest military power that still reads as weak.
inline constexpr int kWeakMilitaryPower = 10;

// The nation term for a military power above kWeakMilitaryPower; empty when the power is weak.
constexpr std::string_view WarStatusNationTerm(int militaryPower) {
  if (militaryPower <= kWeakMilitaryPower) return {};
  if (militaryPower >= 51) return "Nations/Nation_CH";
  if (militaryPower >= 41) return "Nations/Nation_RU";
  if (militaryPower >= 31) return "Nations/Nation_TU";
  if (militaryPower >= 21) return "Nations/Nation_ME";
  return "Nations/Nation_KZ";
}

}  // namespace manifesto
