// The one way the player's commands and the screens change a running level from outside its
// rules: the speed, pausing and resuming for a reason, the lock on nation taps, perks, the war
// operations and leaving. The screens read the level's state and subscribe to its events; every
// change they make is one of these calls, and a command that can fail says why.
#pragma once

#include "level/game_speed_state.h"
#include "level/pause_reason.h"
#include "perks/perk_purchase_result.h"

namespace manifesto {

class LevelManager;
class PerkSlot;

enum class UseFailure { None, NotEnoughMoney, NoResistantNation };

struct UseResult {
  bool ok = false;
  UseFailure reason = UseFailure::None;
};

class GameOperations {
 public:
  explicit GameOperations(LevelManager& level) : level_(level) {}

  // The player's speed; a reason still holding keeps the level paused until it is resumed.
  void SelectSpeed(GameSpeedState speed);
  void Pause(PauseReason reason);
  void Resume(PauseReason reason);

  // While the perk tree covers the map, taps on nations are no nation taps and the nations take
  // no taps at all.
  void ShowPerkTree();
  void ShowMap();

  // A tap on a slot of the perk tree; its panel's purchase.
  void SelectPerkSlot(PerkSlot* slot);
  PerkPurchaseResult BuyPerk(PerkSlot& slot);

  // Arms a war operation or the resistance removal; the next tap on the map chooses the target.
  UseResult UseMilitaryOperation();
  UseResult UseStateCoup();
  UseResult UseResistanceRemoval();

  // To the menu with the level stored; a level that never ran is abandoned.
  void Leave();

 private:
  LevelManager& level_;
};

}  // namespace manifesto
