// The planner bot plays to win as a good player would: it starts where the ideology is strong,
// the nation populous and its neighbours many; it buys the perk worth most for its price in the
// level as it stands (saving for it when a nearly as good one is not at hand, and leaving a perk
// whose effect no longer pays for its price), turns to the perks that slow the reaction as it
// nears its limit, and uses Imperialism's war operations and Militarism's resistance removal.
// Like players, planners differ a little in taste: each level's planner weighs each perk by a
// factor of its own, drawn from the level's seed, so near-equal perks go either way.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "app/bots/first_nation_bot.h"
#include "app/bots/map_action.h"
#include "app/bots/perk_value.h"

namespace manifesto {

class PerkSlot;

class PlannerBot final : public FirstNationBot {
 public:
  static constexpr std::string_view kName = "planner";

  explicit PlannerBot(std::uint64_t seed);
  std::string_view Name() const override { return kName; }

 protected:
  const Nation* ChooseFirstNation(const LevelManager& level) const override;
  void Play(Engine& engine, LevelManager& level) override;

 private:
  bool UseWarOperation(Engine& engine, LevelManager& level);
  bool RemoveResistance(Engine& engine, LevelManager& level);
  PerkSlot* ChoosePerk(LevelManager& level);
  // This planner's liking for the perk, around 1; the same for a perk all level long.
  float Taste(int perkId) const;

  // The reaction's share of its limit as it will stand in a month at its pace of the last days.
  float ProjectedReactionShare(const LevelManager& level);

  std::uint64_t seed_;
  // How much this planner likes each kind of effect.
  std::array<float, kValuedEffectEntries> style_;
  MapAction action_;
  int frame_ = 0;
  int measuredDay_ = -1;
  float measuredReaction_ = 0;
  float reactionPerDay_ = 0;
};

}  // namespace manifesto
