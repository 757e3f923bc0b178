// The four kinds of bonus, their authored records and a gift of several of one kind.
#pragma once

#include <string>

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

struct BonusReward {
  const BonusItem* item = nullptr;
  int count = 0;
};

}  // namespace manifesto
