// The planner's estimate of what a perk is worth to the level as it stands: each effect entry
// weighed by what it does for the spread and the income, and the reaction entries weighed more
// the nearer the reaction is to its limit. What is still to win sets the rest: appeal and income
// matter while people are left to convert, propaganda while nations are left to reach, and a
// perk for one region or one kind of nation as much as those nations hold of the people left.
#pragma once

#include <array>
#include <cstddef>

namespace manifesto {

class LevelManager;
struct PerkItem;

// The effect entries the value weighs, as the news format lists them.
inline constexpr std::size_t kValuedEffectEntries = 15;

struct PerkOutlook {
  // Reaction over its limit, 0 to 1 and past it for the classic ideologies.
  float reactionShare = 0;
  // Share of the nations the idea has reached.
  float reachedShare = 0;
  // Share of the world's people not yet following.
  float unconvertedShare = 1;
  // The factor on the reaction's growth that perks and news have set.
  float reactionGrowthFactor = 1;
  // The income comes from followers (the classic ideologies and Capitalism), not community alone.
  bool incomeFromFollowers = true;
  // The reaction takes followers from every nation, so its growth sets the race (the classic ideologies).
  bool reactionTakesFollowers = false;
  // The nations resist the ruling ideology, which wins only with the reaction at zero (Militarism).
  bool resistance = false;
  // The reaction counts the dead of the war (Pacifism).
  bool reactionCountsDead = false;
  // Perks that need this one before they can be bought.
  int dependants = 0;

  // Share of the people left to convert that the perk's nation filter lets its effect reach.
  float filterReach = 1;
  // A factor on the worth of each effect entry: a player's style, 1 for none.
  std::array<float, kValuedEffectEntries> liking = Unliked();

  static constexpr std::array<float, kValuedEffectEntries> Unliked() {
    std::array<float, kValuedEffectEntries> ones{};
    for (float& one : ones) one = 1;
    return ones;
  }

  static PerkOutlook Of(const LevelManager& level);
  // Sets filterReach for `perk`.
  void Aim(const LevelManager& level, const PerkItem& perk);
};

// In the same units for every perk; zero or less for a perk that does the level no good.
float PerkValue(const PerkItem& perk, const PerkOutlook& outlook);
// True when the perk lowers the reaction or its growth.
bool SlowsReaction(const PerkItem& perk);

}  // namespace manifesto
