// The localization terms built from a perk id.
#pragma once

#include <string>

namespace manifesto {

inline std::string PerkNameTerm(int id) { return "Perks/Perk_" + std::to_string(id) + "_NAME"; }
inline std::string PerkDescriptionTerm(int id) { return "Perks/Perk_" + std::to_string(id) + "_DESCRIPTION"; }

}  // namespace manifesto
