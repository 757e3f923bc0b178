/*
 * Keeps the table of bot names and the factory side by side: a new bot needs its name in the table
 * and its own comparison in MakeLevelBot.
 */
#include "app/bots/level_bots.h"

#include <array>

#include "app/bots/greedy_bot.h"
#include "app/bots/idle_bot.h"

namespace manifesto {

namespace {
constexpr std::array<std::string_view, 2> kNames{IdleBot::kName, GreedyBot::kName};
}  // namespace

std::span<const std::string_view> LevelBotNames() { return kNames; }

std::unique_ptr<LevelBot> MakeLevelBot(std::string_view name) {
  if (name == IdleBot::kName) return std::make_unique<IdleBot>();
  if (name == GreedyBot::kName) return std::make_unique<GreedyBot>();
  return nullptr;
}

}  // namespace manifesto
