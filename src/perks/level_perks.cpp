// The face's side of the perk tree: finding the slots in the tree's view, the inputs of their
// accessibility each frame, the lookups by perk id and the taps on slots.
#include <vector>

#include "level/level_manager.h"
#include "perks/perk_item.h"
#include "perks/perk_slot.h"
#include "perks/perks_view.h"
#include "perks/slot_accessibility.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"

namespace manifesto {

void LevelManager::LoadSlots() {
  std::vector<PerkSlot*> found;
  if (PerksView* view = PerksView::Instance()) {
    view->Init();
    view->Root().CollectSlots(found);
  } else {
    LogError("LevelManager: the level has no perk tree; nothing can be bought");
  }
  slots_.Load(found, ideology_);
}

void LevelManager::UpdateSlotsState() {
  slots_.ForgetInputs();
  RefreshSlotsState();
}

void LevelManager::RefreshSlotsState() {
  slots_.Refresh({
      .followers = Followers(),
      .propaganda = RealPropaganda(),
      .appeal = RealAppeal(),
      .community = Community(),
      .firstNationIsCompleted = spread_.FirstNationIsCompleted(),
      .ignoreCommunityFloor = Rules().communityIsIncome,
      .lockReactionSlots = Rules().resistance && !war_.FirstResistanceNation(),
  });
}

PerkSlot* LevelManager::GetPerkSlot(int id) const { return slots_.Slot(id); }

PerkItem* LevelManager::GetPerkItem(int perkId) const {
  const PerkSlot* slot = GetPerkSlot(perkId);
  return slot ? slot->GetPerkItem() : nullptr;
}

bool LevelManager::IsPerkPurchased(int perkId) const { return slots_.IsPurchased(perkId); }

void LevelManager::PurchaseSlots(std::span<const int> perkIds) { slots_.MarkPurchased(perkIds); }

PerkSlot* LevelManager::GetRandomPurchasedSlot() { return slots_.RandomPurchased(engine().random()); }

void LevelManager::SelectPerkSlot(PerkSlot* slot) {
  if (!slot) return;
  if (TutorialDone()) {
    onSlotSelected.Raise(slot);
    return;
  }
  // During the tutorial only the slot it points at, which it has unlocked, reacts.
  if (slot->SlotState() == PerkSlot::State::Inaccessible) return;
  // The tutorial advances before the event is raised, so listeners run after that call.
  AdvanceTutorial();
  onSlotSelected.Raise(slot);
}

}  // namespace manifesto
