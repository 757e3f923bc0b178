/*
 * Holds the list of bot names and the factory that turns a name into a bot; a new bot needs an
 * entry in both.
 */
#include "app/bots/level_bots.h"

#include <array>

#include "app/bots/greedy_bot.h"
#include "app/bots/idle_bot.h"
#include "app/bots/planner_bot.h"
#include "app/bots/random_bot.h"

namespace manifesto {

namespace {
// Has static storage, so the span LevelBotNames returns stays valid for the whole run.
constexpr std::array<std::string_view, 4> kNames{IdleBot::kName, GreedyBot::kName, PlannerBot::kName, RandomBot::kName};
}  // namespace

std::span<const std::string_view> LevelBotNames() { return kNames; }

std::unique_ptr<LevelBot> MakeLevelBot(std::string_view name, std::uint64_t seed) {
  if (name == IdleBot::kName) return std::make_unique<IdleBot>();
  if (name == GreedyBot::kName) return std::make_unique<GreedyBot>();
  if (name == PlannerBot::kName) return std::make_unique<PlannerBot>(seed);
  if (name == RandomBot::kName) return std::make_unique<RandomBot>(seed);
  return nullptr;
}

}  // namespace manifesto
