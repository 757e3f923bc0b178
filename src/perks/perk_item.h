// The authored record of a perk: price, effect vector, filters, prerequisites and exclusions.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nations/enum_names.h"
#include "news/country_region_filter.h"
#include "news/news_item.h"
#include "perks/item.h"
#include "perks/perk_category.h"

namespace manifesto {

// Which nations receive a filtered perk's appeal entry.
enum class CountryWealthFilter { All = 0, Rich = 1, Poor = 2 };
inline constexpr int kCountryWealthFilterCount = 3;
inline constexpr std::array<std::string_view, kCountryWealthFilterCount> kCountryWealthFilterNames = {"All", "Rich",
                                                                                                      "Poor"};

// Any value but None opens the special popup on purchase; the colours only tell them apart.
enum class SpecialCategory { None = 0, Red = 1, Orange = 2, Blue = 3, Green = 4 };
inline constexpr int kSpecialCategoryCount = 5;
inline constexpr std::array<std::string_view, kSpecialCategoryCount> kSpecialCategoryNames = {"None", "Red", "Orange",
                                                                                              "Blue", "Green"};

constexpr std::optional<CountryWealthFilter> ParseCountryWealthFilter(std::string_view name) {
  return ParseEnumName<CountryWealthFilter>(kCountryWealthFilterNames, name);
}
constexpr std::optional<SpecialCategory> ParseSpecialCategory(std::string_view name) {
  return ParseEnumName<SpecialCategory>(kSpecialCategoryNames, name);
}

// The record is shared by every level of a run: what a purchase writes into `effect` stays.
struct PerkItem : Item {
  int id = 0;
  int price = 0;
  CountryWealthFilter contryWealthFilter = CountryWealthFilter::All;
  CountryRegionFilter countryRegionFilter = CountryRegionFilter::All;
  // The layout of news effects; entries 0 to 2 also decide whether the slot can be bought.
  std::vector<float> effect = std::vector<float>(kRequiredEffects, 0.0f);
  bool addRandomValue = false;
  // Both bounds inclusive.
  float randMin = 0;
  float randMax = 0;
  bool enableAppealDecreaseMode = false;
  bool enableCommunityDecreaseMode = false;
  bool enableIncomeDecreaseMode = false;
  bool firstNationCompletedIsRequired = false;
  int requiredFollowers = 0;
  // One perk id per IdeologyType; 0, the perk's own id or an index past the end mean none.
  std::vector<int> requiredPerkByIdeology;
  std::vector<int> requiredPerks;
  // While any of them is bought this perk is locked; buying this perk locks them.
  std::vector<int> exclusionPerks;
  // Never null for a loaded record.
  const PerkCategory* category = nullptr;
  SpecialCategory specialCategory = SpecialCategory::None;
  // Localization term of the special popup.
  std::string onPurchasedText;

  std::optional<PerkCategory::Category> Category() const {
    return category ? std::optional(category->category) : std::nullopt;
  }
  float Effect(std::size_t index) const { return index < effect.size() ? effect[index] : 0.0f; }
};

}  // namespace manifesto
