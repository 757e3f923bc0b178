// The planner bot plays to win as a good player would: it starts where the ideology is strong,
// the nation populous and its neighbours many; it buys the perk worth most for its price (saving
// for it when a nearly as good one is not at hand), turns to the perks that slow the reaction as
// it nears its limit, and uses Imperialism's war operations and Militarism's resistance removal.
#pragma once

#include <string_view>

#include "app/bots/first_nation_bot.h"
#include "app/bots/map_action.h"

namespace manifesto {

class PerkSlot;

class PlannerBot final : public FirstNationBot {
 public:
  static constexpr std::string_view kName = "planner";

  std::string_view Name() const override { return kName; }

 protected:
  const Nation* ChooseFirstNation(const LevelManager& level) const override;
  void Play(Engine& engine, LevelManager& level) override;

 private:
  bool UseWarOperation(Engine& engine, LevelManager& level);
  bool RemoveResistance(Engine& engine, LevelManager& level);
  PerkSlot* ChoosePerk(LevelManager& level);

  // The reaction's share of its limit as it will stand in a month at its pace of the last days.
  float ProjectedReactionShare(const LevelManager& level);

  MapAction action_;
  int frame_ = 0;
  int measuredDay_ = -1;
  float measuredReaction_ = 0;
  float reactionPerDay_ = 0;
};

}  // namespace manifesto
