// Where a finished level sends its score: the online store keeps the best per ideology.
#pragma once

#include <cstdint>
#include <string>

#include "game/ideology_item.h"

namespace manifesto {

class UserScoreStore {
 public:
  virtual ~UserScoreStore() = default;
  virtual void AddUserScore(std::int64_t score, IdeologyType ideology, const std::string& ideologyCustomName) = 0;
};

}  // namespace manifesto
