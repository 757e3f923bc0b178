// The four kinds of bonus, their authored records and a gift of several of one kind.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/math_types.h"

namespace manifesto {

struct BonusItem {
  enum class BonusType { MaximumPropaganda = 0, MaximumAppeal = 1, StopReaction = 2, AddMoney = 3 };

  char32_t icon = 0;  // glyph of the icon font
  BonusType type = BonusType::MaximumPropaganda;
  // Seconds of play for the timed kinds; the amount of money for AddMoney.
  float effectValue = 0;
  std::string name;         // localization term
  std::string description;  // localization term
  Color glowColor;
  std::string soundClip;  // path under the content folder
};

// The kinds' names, in the order of their values, as content and widget ids write them.
inline constexpr std::array<std::string_view, 4> kBonusTypeNames = {"MaximumPropaganda", "MaximumAppeal",
                                                                    "StopReaction", "AddMoney"};
inline std::string_view BonusTypeName(BonusItem::BonusType type) {
  return kBonusTypeNames[static_cast<std::size_t>(type)];
}

struct BonusReward {
  const BonusItem* item = nullptr;
  int count = 0;
};

}  // namespace manifesto
