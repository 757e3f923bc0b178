// The planner's estimate of what a perk is worth to the level as it stands: each effect entry
// weighed by what it does for the spread and the income, and the reaction entries weighed more
// the nearer the reaction is to its limit.
#pragma once

namespace manifesto {

class LevelManager;
struct PerkItem;

struct PerkOutlook {
  // Reaction over its limit, 0 to 1 and past it for the classic ideologies.
  float reactionShare = 0;
  // Share of the nations the idea has reached.
  float reachedShare = 0;
  // The factor on the reaction's growth that perks and news have set.
  float reactionGrowthFactor = 1;
  // The income comes from followers (the classic ideologies and Capitalism), not community alone.
  bool incomeFromFollowers = true;
  // The nations resist the ruling ideology, which wins only with the reaction at zero (Militarism).
  bool resistance = false;
  // The reaction counts the dead of the war (Pacifism).
  bool reactionCountsDead = false;
  // Perks that need this one before they can be bought.
  int dependants = 0;

  static PerkOutlook Of(const LevelManager& level);
};

// In the same units for every perk; zero or less for a perk that does the level no good.
float PerkValue(const PerkItem& perk, const PerkOutlook& outlook);
// True when the perk lowers the reaction or its growth.
bool SlowsReaction(const PerkItem& perk);
// The share of the reaction limit the perk takes off the reaction at once.
float ReactionCut(const PerkItem& perk);

}  // namespace manifesto
