// The level's statistics and their limits. Owns: propaganda, appeal, community and reaction (each
// with its floor, stored key and change event), the probabilities of discontent and resistance,
// the factors that news and perks add to (reaction by perks, the decrease steps, the community
// addition, the reputation bonus, recession, Imperialism's fake, fear and military power), the
// reputation lost to followers, and the limits set at start: the reaction limit and the war-mode
// factor. The rules that depend on the ideology or announce thresholds stay with the level.
#pragma once

#include <optional>

#include "game/stored_keys.h"
#include "level/stored_stat.h"
#include "platform/event.h"

namespace manifesto {

struct LevelStatistics {
  static constexpr float kStatisticFloor = 0.01f;

  LevelStatistics(Event<>& propagandaChanged, Event<>& appealChanged, Event<>& communityChanged,
                  Event<>& reactionChanged, Event<>& imperialValuesChanged)
      : propaganda(keys::Propaganda, 0, kStatisticFloor, &propagandaChanged),
        appeal(keys::Appeal, 0, kStatisticFloor, &appealChanged),
        community(keys::Community, 0, kStatisticFloor, &communityChanged),
        reaction(keys::Reaction, 0, 0.0f, &reactionChanged),
        fake(keys::Fake, 0, std::nullopt, &imperialValuesChanged),
        fear(keys::Fear, 0, std::nullopt, &imperialValuesChanged),
        militaryPower(keys::MilitaryPower, 0, std::nullopt, &imperialValuesChanged) {}

  StoredStat<float> propaganda;
  StoredStat<float> appeal;
  StoredStat<float> community;
  StoredStat<float> reaction;
  // Pacifism bounds both; the level's setters apply that.
  StoredStat<float> probabilityDiscontent{keys::ProbabilityDiscontent, 0};
  StoredStat<float> resistanceProbability{keys::ResistanceProbability, 0};
  // Factor on reaction growth from perks and news.
  StoredStat<float> reactionByPerksModifier{keys::ReactionByPerksModifier, 1};
  // The size of a step of each decrease mode.
  StoredStat<float> appealDecreaseValue{keys::AppealDecreaseValue, 0};
  StoredStat<float> communityDecreaseValue{keys::CommunityDecreaseValue, 0};
  StoredStat<float> communityAdditionValue{keys::CommunityAdditionValue, 0};
  StoredStat<float> reputationBonus{keys::ReputationBonus, 0};
  StoredStat<float> recession{keys::Recession, 0};
  StoredStat<float> fake;
  StoredStat<float> fear;
  StoredStat<int> militaryPower;
  // Reputation lost to followers: zero or negative.
  float reputationCalculated = 0;
  float maxReaction = 0;
  float difficultModificator = 0.5f;
};

}  // namespace manifesto
