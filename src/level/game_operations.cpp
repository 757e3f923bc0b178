#include "level/game_operations.h"

#include "level/level_manager.h"

namespace manifesto {

namespace {

UseResult Used(bool ok, bool affordable) {
  if (ok) return {true, UseFailure::None};
  return {false, affordable ? UseFailure::NoResistantNation : UseFailure::NotEnoughMoney};
}

}  // namespace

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
  const bool affordable = level_.Money >= level_.MilitaryOperationPrice;
  return Used(level_.ActivateMilitaryOperation(), affordable);
}

UseResult GameOperations::UseStateCoup() {
  const bool affordable = level_.Money >= level_.StateCoupPrice;
  return Used(level_.ActivateStateCoup(), affordable);
}

UseResult GameOperations::UseResistanceRemoval() {
  const bool affordable = level_.Money >= level_.ResistancePrice;
  return Used(level_.ActivateResistancePerk(), affordable);
}

void GameOperations::Leave() { level_.ExitToMainMenu(); }

}  // namespace manifesto
