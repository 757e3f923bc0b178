// Perks whose effect depends on the world when they are bought: the entries a purchase writes over
// the authored ones. The purchase and the perk's description both read this table.
#pragma once

#include <array>
#include <cstddef>

#include "nations/nation_id.h"

namespace manifesto {

enum class WorldCondition { WorldNotYetWon, WorldWon, GreatPowerConverted };

struct EffectOverride {
  std::size_t entry = 0;
  float value = 0;
};

struct WorldDependentEffect {
  int perkId = 0;
  WorldCondition condition = WorldCondition::WorldNotYetWon;
  std::array<EffectOverride, 3> overrides{};
  std::size_t count = 0;
};

// Entries: 1 appeal, 7 resistance, 8 discontent. A perk's first row whose condition holds applies.
inline constexpr std::array kWorldDependentEffects = {
    WorldDependentEffect{1115, WorldCondition::WorldNotYetWon, {{{7, 0.3f}}}, 1},
    WorldDependentEffect{1115, WorldCondition::WorldWon, {{{7, 0.09f}, {8, -0.15f}}}, 2},
    WorldDependentEffect{1124, WorldCondition::WorldNotYetWon, {{{1, 0.2f}, {7, 0.5f}}}, 2},
    WorldDependentEffect{1124, WorldCondition::WorldWon, {{{1, 0.3f}, {7, 0.05f}, {8, 0.3f}}}, 3},
    WorldDependentEffect{1125, WorldCondition::GreatPowerConverted, {{{7, -0.35f}, {8, -0.35f}}}, 2},
};

inline constexpr std::array kGreatPowers = {NationId::CH, NationId::US, NationId::RU, NationId::UK,
                                            NationId::FR, NationId::JP, NationId::GR, NationId::IN};

}  // namespace manifesto
