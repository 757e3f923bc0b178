// The idle bot: takes the first nation of the map and then only watches.
#pragma once

#include <string_view>

#include "app/bots/first_nation_bot.h"

namespace manifesto {

class IdleBot final : public FirstNationBot {
 public:
  static constexpr std::string_view kName = "idle";

  std::string_view Name() const override { return kName; }

 protected:
  const Nation* ChooseFirstNation(const LevelManager& level) const override;
  void Play(Engine&, LevelManager&) override {}
};

}  // namespace manifesto
