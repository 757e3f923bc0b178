// The bots manifesto-sim can play with, by name.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "app/bots/level_bot.h"

namespace manifesto {

std::span<const std::string_view> LevelBotNames();
// Null for a name that is not in LevelBotNames. A bot that draws at random draws from `seed`.
std::unique_ptr<LevelBot> MakeLevelBot(std::string_view name, std::uint64_t seed = 1);

}  // namespace manifesto
