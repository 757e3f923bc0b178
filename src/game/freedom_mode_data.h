// Settings of a Freedom mode game, stored as "FreedomModeData".
#pragma once

#include <string>

#include "platform/record_fields.h"

namespace manifesto {

struct FreedomModeData {
  int FirstNationFollowersPercent = 0;
  int ImpactNewsProbability = 1;  // 0 off, 1 on, 2 max
  std::string IdeologyColor;      // "#RRGGBBAA"
  bool WarMode = false;
  float MaxReaction = 0;

  MANIFESTO_RECORD_FIELDS(FirstNationFollowersPercent, ImpactNewsProbability, IdeologyColor, WarMode, MaxReaction)
};

}  // namespace manifesto
