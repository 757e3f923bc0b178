// Where the menu reads the best scores from: the online store's copy of the player's record.
#pragma once

#include <optional>

#include "game/ideology_item.h"
#include "online/user_score_entry.h"

namespace manifesto {

class UserScoreSource {
 public:
  virtual ~UserScoreSource() = default;
  // None while the record has not been read, and always for Freedom mode, which keeps no score.
  virtual std::optional<UserScoreEntry> GetUserScore(IdeologyType ideology) = 0;
};

// Stands in until the online store exists: it has read no record, so every score is unknown.
class NoUserScores final : public UserScoreSource {
 public:
  std::optional<UserScoreEntry> GetUserScore(IdeologyType) override { return std::nullopt; }
};

}  // namespace manifesto
