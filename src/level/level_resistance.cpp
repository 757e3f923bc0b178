// The level's side of resistance under Militarism and of explosions in war mode: the routine that
// raises resistance, the paid removal, and the routine of decorative explosions.
#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "nations/nation.h"
#include "platform/engine.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/saturating_cast.h"

namespace manifesto {

namespace {

// Game seconds between two chances of a new resistance.
constexpr float kResistanceInterval = 10;
// Each resistant nation makes a further one this much likelier.
constexpr float kResistanceSpread = 0.05f;
constexpr float kExplosionInterval = 1;

}  // namespace

bool LevelManager::ResistanceRises(float resistanceProbability, int resistantNations, int roll) {
  const float probability = resistanceProbability + kResistanceSpread * static_cast<float>(resistantNations);
  return roll < SaturatingCast<int>(probability * 100);
}

Routine LevelManager::RandomResistance() {
  while (true) {
    co_await GameSeconds{kResistanceInterval};
    const int resistant = ResistancedNationsCount();
    if (!ResistanceRises(ResistanceProbability(), resistant, engine().random().Range(0, 100))) continue;
    Nation* nation = GetRandomUnresistancedNation();
    if (!nation) continue;
    StartRoutine(nation->ResistanceYield(0, [this] { PlaySound(showResistanceIconSound); }));
    war_.SetFirstResistanceNation(true);
    WriteFlag(engine().preferences(), keys::FirstResistanceNation, true);
  }
}

void LevelManager::DestroyResistance(Nation* nation) {
  income_.SetMoney(income_.Money() - war_.ResistancePrice());
  // Stored at once, so that leaving the level does not give the price back.
  StoreMoney();
  moneyChanged.Raise();
  war_.RaiseResistancePrice();
  Write(engine().preferences(), keys::ResistancePrice, war_.ResistancePrice());
  nation->ClearResistance();
  PlaySound(destroyResistanceSound);
  resistancePerkPriceChanged.Raise();
}

Routine LevelManager::RandomExplosions() {
  co_await GameSeconds{kExplosionInterval};
  while (true) {
    if (engine().random().Range(0, 3) == 0) {
      // Any nation, exterminated or not.
      if (Nation* nation = GetRandomNation()) nation->ShowExplosionSprite();
      co_await GameSeconds{kExplosionInterval};
    }
    co_await GameSeconds{kExplosionInterval};
  }
}

}  // namespace manifesto
