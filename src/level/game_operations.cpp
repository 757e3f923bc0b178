/*
 * Hands every command on to the level it refers to and keeps no state of its own. Speed, pause and
 * resume go to the level's speed object, the rest to the level itself. The three Use calls turn
 * the level's yes or no into a result that names the reason for a refusal.
 */
#include "level/game_operations.h"

#include "level/level_manager.h"

namespace manifesto {

void GameOperations::SelectSpeed(GameSpeedState speed) { level_.Speed().Select(speed); }

void GameOperations::Pause(PauseReason reason) { level_.Speed().Pause(reason); }

void GameOperations::Resume(PauseReason reason) { level_.Speed().Resume(reason); }

void GameOperations::ShowPerkTree() {
  level_.ActivateNationsCollider(false);
  level_.LockNationSelection(true);
}

void GameOperations::ShowMap() {
  level_.ActivateNationsCollider(true);
  level_.LockNationSelection(false);
}

void GameOperations::SelectPerkSlot(PerkSlot* slot) { level_.SelectPerkSlot(slot); }

PerkPurchaseResult GameOperations::BuyPerk(PerkSlot& slot) { return level_.PurchasePerk(slot); }

UseResult GameOperations::UseMilitaryOperation() {
  if (level_.ActivateMilitaryOperation()) return {true, UseFailure::None};
  return {false, UseFailure::NotEnoughMoney};
}

UseResult GameOperations::UseStateCoup() {
  if (level_.ActivateStateCoup()) return {true, UseFailure::None};
  return {false, UseFailure::NotEnoughMoney};
}

UseResult GameOperations::UseResistanceRemoval() {
  if (level_.ActivateResistancePerk()) return {true, UseFailure::None};
  // The refusal itself carries no cause, so it is worked out afterwards: money 10 against price 15
  // gives NotEnoughMoney, money 20 gives NoResistantNation.
  return {false, level_.Money() < level_.ResistancePrice() ? UseFailure::NotEnoughMoney : UseFailure::NoResistantNation};
}

void GameOperations::Leave() { level_.ExitToMainMenu(); }

}  // namespace manifesto
