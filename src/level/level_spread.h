// The spread of the idea over the nations (the code is in level_spread.cpp). Owns: the followers
// won per second, the living population, the factor of extermination, the number of nations, and
// the first nation: which one it is and whether it is complete.
#pragma once

#include <cstdint>

namespace manifesto {

struct LevelSpread {
  int FollowersPerSecond = 0;
  std::int64_t TotalAlivePopulation = 0;
  float ExterminatedModifier = 0;
  int nationsCount = 0;
  bool FirstNationIsCompleted = false;
  // NationId of the first nation; -1 until chosen.
  int FirstSelectedNationIndex = -1;
};

}  // namespace manifesto
