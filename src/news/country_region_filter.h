// The region a news or perk gives its per-nation effects to; news and perks share the enumeration.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "nations/continent.h"
#include "nations/enum_names.h"

namespace manifesto {

// Decides which continents a region setting covers. Content names one of these values as text, the
// name table turns that text into a value and back, and RegionAdmits then compares the value with
// a nation's continent. A new region needs an enumerator, a name at the same position, a higher
// count and a case in RegionAdmits.
enum class CountryRegionFilter { All = 0, Asia = 1, Europe = 2, America = 3, Africa = 4 };
inline constexpr int kCountryRegionFilterCount = 5;

inline constexpr std::array<std::string_view, kCountryRegionFilterCount> kCountryRegionFilterNames = {
    "All", "Asia", "Europe", "America", "Africa"};

constexpr std::string_view CountryRegionFilterName(CountryRegionFilter filter) {
  return EnumName(kCountryRegionFilterNames, filter);
}
constexpr std::optional<CountryRegionFilter> ParseCountryRegionFilter(std::string_view name) {
  return ParseEnumName<CountryRegionFilter>(kCountryRegionFilterNames, name);
}

// `All` lets every continent through.
constexpr bool RegionAdmits(CountryRegionFilter filter, Continent continent) {
  switch (filter) {
    case CountryRegionFilter::All:
      return true;
    case CountryRegionFilter::Asia:
      return continent == Continent::Asia;
    case CountryRegionFilter::Europe:
      return continent == Continent::Europe;
    case CountryRegionFilter::America:
      return continent == Continent::America;
    case CountryRegionFilter::Africa:
      return continent == Continent::Africa;
  }
  // Reached only by a value outside the enumeration, such as 7 cast to it, which then admits every
  // continent as All does.
  return true;
}

}  // namespace manifesto
