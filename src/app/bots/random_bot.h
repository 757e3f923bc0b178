// The random bot: a floor any real player beats. It starts in a random nation and, a few times a
// game day, takes a random legal action: a perk it can afford, a war operation on a random nation,
// a resistance removal, or nothing at all. Its choices come from its own seeded source, so a level
// stays the same under its seed.
#pragma once

#include <cstdint>
#include <random>
#include <string_view>

#include "app/bots/first_nation_bot.h"
#include "app/bots/map_action.h"

namespace manifesto {

class RandomBot final : public FirstNationBot {
 public:
  static constexpr std::string_view kName = "random";

  explicit RandomBot(std::uint64_t seed) : random_(seed) {}
  std::string_view Name() const override { return kName; }

 protected:
  const Nation* ChooseFirstNation(const LevelManager& level) const override;
  void Play(Engine& engine, LevelManager& level) override;

 private:
  // From 0 up to `count`, which must be above 0.
  std::size_t Draw(std::size_t count) const;
  void BuyRandomPerk(LevelManager& level);
  void RandomMapAction(Engine& engine, LevelManager& level);

  mutable std::mt19937_64 random_;
  MapAction action_;
  int frame_ = 0;
};

}  // namespace manifesto
