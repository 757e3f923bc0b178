// The per-second arithmetic of a nation's routines, apart from the state the routines change.
// Single precision and the order of the terms follow the authored balance, so the results match
// it to the follower; only the Militarism step, which adds a small change to the whole count,
// works in double so that a nation of a billion does not drift by rounding.
#pragma once

#include <cstdint>

#include "game/ideology_item.h"

namespace manifesto {

// The integer part, saturated to the int range; NaN gives 0.
int TruncatedInt(float value);
std::int64_t TruncatedInt64(double value);
int SaturatedInt(std::int64_t value);

// The ideology's affinity with a nation.
float IdeologyModifier(IdeologyType ideology, bool isRich, bool etatism);

// Followers drawn in a second before the reaction: the neighbours' pull, appeal and propaganda on
// the nation's own followers, and a base (75 in the growth routine, 50 in war mode).
float FollowersGain(std::int64_t neighborsFollowers, float appeal, float propaganda, int followers, float base);
inline constexpr float kGrowthBase = 75;
inline constexpr float kWarGrowthBase = 50;

// Followers the world's reaction takes in a second under the classic ideologies, by the share of
// the reaction limit reached.
int ReactionLoss(float reactionShare, float reputation, int followers);

// The followers of a Militarism nation after a second: appeal holds them, the reaction wears them
// down, harder in a resistant nation.
std::int64_t MilitarismFollowers(std::int64_t neighborsFollowers, float appeal, int followers, float reactionShare,
                                 bool resistanced);

// The level's values that set the killing in war mode.
struct WarConditions {
  float reactionModifier = 0;
  float exterminatedModifier = 0;
  float probabilityDiscontent = 0;
  float difficultModificator = 0;
  float resistanceProbability = 0;
};

struct WarDeaths {
  int followers = 0;
  int unfollowers = 0;
};

// Deaths of a second in a nation, before any bonus stops them; none for a nation without people.
WarDeaths WarDeathsPerSecond(const WarConditions& conditions, int votes, int followers, int population);

float InfectionProbabilityValue(float randomProbabilityValue, float propaganda, std::int64_t neighborsFollowers);

// followers / total clamped to [0, 1]; a nation without people counts as full.
float ProgressShare(std::int64_t followers, std::int64_t total);

}  // namespace manifesto
