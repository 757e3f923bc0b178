// The level's side of the perk tree: collecting the slots, their accessibility each frame, the
// lookups by perk id, the taps on slots and the war operations aimed at nations. The perk tree's
// full slot rules live here; until its slots exist the level has none.
#include "level/level_manager.h"
#include "platform/event.h"

namespace manifesto {

void LevelManager::LoadSlots() {
  // FIXME: collect the slots of the perk tree once it is built; a level without a tree has none.
  slotsData.clear();
  SlotsCount = 0;
}

void LevelManager::UpdateSlotsState() {
  // FIXME: reconsider each slot's state once slots exist; with none there is nothing to update.
}

PerkSlot* LevelManager::GetPerkSlot(int) const {
  // FIXME: the first slot carrying the perk; with no slots there is none.
  return nullptr;
}

bool LevelManager::IsPerkPurchased(int) const {
  // FIXME: whether the first slot carrying the perk is Purchased; with no slots nothing is bought.
  return false;
}

void LevelManager::PurchaseSlots(std::span<const int>) {
  // FIXME: set the slots carrying these perks to Purchased; with no slots there is nothing to set.
}

void LevelManager::SelectPerkSlot(PerkSlot* slot) {
  // FIXME: during the tutorial only a slot that is not Inaccessible reacts: it advances the
  // tutorial, loses its tutorial tap target and is selected.
  if (TutorialDone()) onSlotSelected.Raise(slot);
}

void LevelManager::TryToUseImperialWarPerk(Nation*) {
  // FIXME: pay for the operation, mark the nation, raise the price and decide the outcome after
  // the nation's animation; until the war perks exist only the arming is undone.
  militaryOperationPerkIsActive = false;
  stateCoupPerkIsActive = false;
  OnHighlightMap.Raise(false);
}

}  // namespace manifesto
