// The player's score record in the online store: the best score under each classic ideology.
#pragma once

#include <optional>
#include <string_view>

#include "game/ideology_item.h"
#include "online/user_score_entry.h"
#include "platform/record_fields.h"

namespace manifesto {

struct UserScoresData {
  UserScoreEntry communism;
  UserScoreEntry imperialism;
  UserScoreEntry anarchy;
  UserScoreEntry capitalism;
  UserScoreEntry militarizm;
  UserScoreEntry ecologizm;
  UserScoreEntry pacifism;
  UserScoreEntry consumerism;

  MANIFESTO_RECORD_FIELDS(communism, imperialism, anarchy, capitalism, militarizm, ecologizm, pacifism, consumerism)

  // None for Freedom mode, which keeps no score.
  UserScoreEntry* Entry(IdeologyType ideology);
  const UserScoreEntry* Entry(IdeologyType ideology) const;
};

// The record's key of an ideology (stored records depend on these: Libertarianism is "capitalism",
// Capitalism "consumerism"); none for Freedom mode.
std::optional<std::string_view> ScoreKey(IdeologyType ideology);

}  // namespace manifesto
