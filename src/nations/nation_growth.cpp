/*
 * Holds the arithmetic of a nation's growth, losses, war deaths and infection as functions without
 * state, so they can be called in any order. Besides their arguments they use only constants and,
 * for the ideology modifier, the rules table. Results that count people are cut to whole numbers
 * through Truncated, while gains, shares and probabilities stay fractional for the caller.
 */
#include "nations/nation_growth.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/ideology_rules.h"

namespace manifesto {

namespace {

// Casting NaN or an out-of-range value to an integer is undefined behaviour, so NaN becomes 0 and
// the rest stop at the nearest limit.
template <class Integer, class Real>
Integer Truncated(Real value) {
  if (std::isnan(value)) return 0;
  constexpr Real kLowest = static_cast<Real>(std::numeric_limits<Integer>::min());
  // The largest integer is not representable; this power of two is the first value above it.
  constexpr Real kAboveHighest = -kLowest;
  if (value <= kLowest) return std::numeric_limits<Integer>::min();
  if (value >= kAboveHighest) return std::numeric_limits<Integer>::max();
  return static_cast<Integer>(value);
}

// Share of the reaction limit at which the reaction's bite deepens.
constexpr float kReactionBandLow = 0.9f;
constexpr float kReactionBandHigh = 1.1f;

float ReactionBite(float reactionShare) {
  if (reactionShare < kReactionBandLow) return 0.3f;
  if (reactionShare < kReactionBandHigh) return 0.6f;
  return 0.9f;
}

}  // namespace

int TruncatedInt(float value) { return Truncated<int>(value); }

std::int64_t TruncatedInt64(double value) { return Truncated<std::int64_t>(value); }

int SaturatedInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float IdeologyModifier(IdeologyType ideology, bool isRich, bool etatism) {
  const IdeologyRules& rules = RulesOf(ideology);
  bool favoured = false;
  switch (rules.favouredNations) {
    case FavouredNations::None: break;
    case FavouredNations::Poor: favoured = !isRich; break;
    case FavouredNations::Rich: favoured = isRich; break;
    case FavouredNations::Etatist: favoured = etatism; break;
    case FavouredNations::NotEtatist: favoured = !etatism; break;
  }
  return favoured ? rules.favouredModifier : rules.otherModifier;
}

// With 10000 neighbouring followers, appeal 0.5, propaganda 0.4, 100 followers and base 1, the
// gain is 10 + 15 + 3 + 1 = 29.
float FollowersGain(std::int64_t neighborsFollowers, float appeal, float propaganda, int followers, float base) {
  const float pull = static_cast<float>(neighborsFollowers) * 0.001f;
  const float own = static_cast<float>(followers) * 0.3f;
  return pull + (appeal * own + propaganda * own * 0.25f + base);
}

// The loss is not capped at `followers`: at reputation 0, 100 followers lose 60 at share 1 but 108
// at share 1.2, where the bite is 0.9.
int ReactionLoss(float reactionShare, float reputation, int followers) {
  return TruncatedInt(reactionShare * (ReactionBite(reactionShare) * static_cast<float>(followers)) *
                      (reputation * 0.1f + 1));
}

// Returns the new total, not a change. With 1050000 neighbouring followers, appeal 1, 10000
// followers and share 1 it gives 10010, or 9995 when the nation resists.
std::int64_t MilitarismFollowers(std::int64_t neighborsFollowers, float appeal, int followers, float reactionShare,
                                 bool resistanced) {
  const double held = static_cast<double>(followers);
  const double resistance = resistanced ? 1.3 : 1.0;
  return TruncatedInt64(static_cast<double>(neighborsFollowers) * 0.00001 + (appeal * (held * 0.005) + held) -
                        resistance * (reactionShare * held * 0.005));
}

WarDeaths WarDeathsPerSecond(const WarConditions& conditions, int votes, int followers, int population) {
  // Both shares divide by the population, so an empty nation has no deaths.
  if (population <= 0) return {};
  // Fewer votes mean more deaths. Modifiers summing to 2, a discontent and difficulty product of 1
  // and 4 votes give 100 * 1 * 3 = 300; with resistance 0.5 and a quarter following, 37 followers
  // and 112 others die.
  const float killing = std::pow(10.0f, conditions.reactionModifier + conditions.exterminatedModifier) *
                        (conditions.probabilityDiscontent * conditions.difficultModificator) *
                        static_cast<float>(7 - votes);
  const float resistance = conditions.resistanceProbability;
  const float share = static_cast<float>(followers) / static_cast<float>(population);
  return {
      .followers = TruncatedInt(killing * (resistance * static_cast<float>(followers) / static_cast<float>(population))),
      .unfollowers = TruncatedInt(killing * (1 - resistance) * (1 - share)),
  };
}

float InfectionProbabilityValue(float randomProbabilityValue, float propaganda, std::int64_t neighborsFollowers) {
  return randomProbabilityValue + propaganda * 0.000001f * static_cast<float>(neighborsFollowers);
}

float ProgressShare(std::int64_t followers, std::int64_t total) {
  // A total of 0 or less counts as full progress, which also avoids the division.
  if (total <= 0) return 1;
  return std::clamp(static_cast<float>(followers) / static_cast<float>(total), 0.0f, 1.0f);
}

}  // namespace manifesto
