// Progress of every ideology, stored as "IdeologiesData".
#pragma once

#include <array>

#include "game/ideology_item.h"
#include "platform/record_fields.h"

namespace manifesto {

// Values of one entry; every ideology is selectable from the first launch.
enum class IdeologyState { Locked = 0, Unlocked = 1, EasyCompleted = 2, NormalCompleted = 3, HardCompleted = 4 };

struct IdeologyData {
  std::array<int, kIdeologyCount> ideologiesState{1, 1, 1, 1, 1, 1, 1, 1, 1};

  MANIFESTO_RECORD_FIELDS(ideologiesState)
};

}  // namespace manifesto
