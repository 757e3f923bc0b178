// The category of a perk: the colours of its slot in each state and, for a few, special treatment.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "nations/enum_names.h"
#include "platform/math_types.h"

namespace manifesto {

// Ties a perk category to the seven colours of its slot, and translates category values to and
// from the names used in content files. A category's numeric value doubles as its index, so the
// enum, the count and the name table have to keep the same order.
struct PerkCategory {
  enum class Category {
    Propaganda = 0,
    Appeal = 1,
    Community = 2,
    Reaction = 3,
    Income = 4,
    Ecotage = 5,
    ClassStruggle = 6,
    Sabotage = 7,
    Elections = 8,
    Uzurpation = 9,
    War = 10,
    WarStarters = 11,
  };

  Category category = Category::Propaganda;
  Color accessibleColor;
  Color inaccessibleColor;
  Color purchsedColor;
  Color accessibleIconColor;
  Color inaccessibleIconColor;
  Color purchsedIconColor;
  Color glowColor;
};

inline constexpr int kPerkCategoryCount = 12;

// Position is the enum value: "Sabotage" sits at index 7 and so names Category::Sabotage. Swapping
// two entries would mislabel both without a compile error.
inline constexpr std::array<std::string_view, kPerkCategoryCount> kPerkCategoryNames = {
    "Propaganda", "Appeal",    "Community", "Reaction",   "Income", "Ecotage",
    "ClassStruggle", "Sabotage", "Elections", "Uzurpation", "War",    "WarStarters"};

constexpr std::string_view PerkCategoryName(PerkCategory::Category category) {
  return EnumName(kPerkCategoryNames, category);
}
// Reputation a perk of these categories brings on purchase, besides its effect entry.
constexpr float CategoryReputation(std::optional<PerkCategory::Category> category) {
  if (!category) return 0;
  switch (*category) {
    case PerkCategory::Category::Ecotage:
    case PerkCategory::Category::ClassStruggle:
      return 2.5f;
    case PerkCategory::Category::Sabotage:
      return 3;
    case PerkCategory::Category::Elections:
      return -1;
    default:
      return 0;
  }
}

constexpr std::optional<PerkCategory::Category> ParsePerkCategory(std::string_view name) {
  return ParseEnumName<PerkCategory::Category>(kPerkCategoryNames, name);
}

}  // namespace manifesto
