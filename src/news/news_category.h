// The category record of a news: what selection does with it, its name, its list-entry panel and popup icon.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "nations/enum_names.h"
#include "platform/math_types.h"

namespace manifesto {

struct NewsCategory {
  enum class Category {
    Unknown = 0,
    Technologies = 1,
    MassMedia = 2,
    BalanceOfPower = 3,
    Emergency = 4,
    IncreasedReaction = 5,
    ResolutionUN = 6,
    EmpireOfCorruption = 7,
    IncreasedPropaganda = 8,
    IncreasedAppeal = 9,
    EuroCommunism = 10,
  };
  static constexpr int kCount = 11;

  Category category = Category::Unknown;
  // Localization term of the category's name.
  std::string name;
  // The news list entry is drawn as a panel of this colour.
  Color panelSprite;
  // Icon-font glyph of the news popup, as its code point.
  char32_t icon = 0;
  // Its news still open their popup when the player asked for the important ones only.
  bool important = false;
};

inline constexpr std::array<std::string_view, NewsCategory::kCount> kNewsCategoryNames = {
    "Unknown",           "Technologies", "MassMedia",          "BalanceOfPower",      "Emergency",
    "IncreasedReaction", "ResolutionUN", "EmpireOfCorruption", "IncreasedPropaganda", "IncreasedAppeal",
    "EuroCommunism",
};

constexpr std::string_view NewsCategoryName(NewsCategory::Category category) {
  return EnumName(kNewsCategoryNames, category);
}
constexpr std::optional<NewsCategory::Category> ParseNewsCategory(std::string_view name) {
  return ParseEnumName<NewsCategory::Category>(kNewsCategoryNames, name);
}

}  // namespace manifesto
