// The greedy bot: starts in the most populous nation and buys the cheapest perk it can reach
// whenever it has the money; it never uses a bonus.
#pragma once

#include <string_view>

#include "app/bots/first_nation_bot.h"

namespace manifesto {

class GreedyBot final : public FirstNationBot {
 public:
  static constexpr std::string_view kName = "greedy";

  std::string_view Name() const override { return kName; }

 protected:
  const Nation* ChooseFirstNation(const LevelManager& level) const override;
  void Play(Engine& engine, LevelManager& level) override;
};

}  // namespace manifesto
