// The regions news and perk filters choose nations by.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "nations/enum_names.h"

namespace manifesto {

// Gives each region a text form and finds the region again from that text, both through one table
// indexed by the enumerator's value.
enum class Continent { America, Europe, Asia, Africa };
inline constexpr int kContinentCount = 4;

// Must keep the order of the enumerators: swapping two entries would exchange those regions'
// names.
inline constexpr std::array<std::string_view, kContinentCount> kContinentNames = {"America", "Europe", "Asia",
                                                                                   "Africa"};

constexpr std::string_view ContinentName(Continent continent) { return EnumName(kContinentNames, continent); }
constexpr std::optional<Continent> ParseContinent(std::string_view name) {
  return ParseEnumName<Continent>(kContinentNames, name);
}

}  // namespace manifesto
