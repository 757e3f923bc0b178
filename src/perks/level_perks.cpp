// The level's side of the perk tree: collecting the slots, their accessibility each frame, the
// lookups by perk id and the taps on slots.
#include <algorithm>
#include <iterator>

#include "level/level_manager.h"
#include "perks/perk_item.h"
#include "perks/perk_slot.h"
#include "perks/perk_slot_links.h"
#include "perks/perks_view.h"
#include "perks/slot_accessibility.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"

namespace manifesto {

void LevelManager::LoadSlots() {
  slots_.slotsData.clear();
  PerksView* view = PerksView::Instance();
  if (view) {
    view->Init();
    std::vector<PerkSlot*> found;
    view->Root().CollectSlots(found);
    std::ranges::copy_if(found, std::back_inserter(slots_.slotsData), [](const PerkSlot* slot) { return slot->GetPerkItem(); });
  } else {
    LogError("LevelManager: the level has no perk tree; nothing can be bought");
  }
  slots_.SlotsCount = static_cast<int>(slots_.slotsData.size());
  LinkPerkSlots(slots_.slotsData, ideology_);
  slots_.slotInputs_.reset();
  slots_.slotStateWatch_.clear();
  for (PerkSlot* slot : slots_.slotsData) {
    slots_.slotStateWatch_.push_back(slot->stateChanged.AddScoped([this](int, PerkSlot::State) { slots_.slotInputs_.reset(); }));
  }
}

void LevelManager::UpdateSlotsState() {
  slots_.slotInputs_.reset();
  RefreshSlotsState();
}

void LevelManager::RefreshSlotsState() {
  const SlotAccessibilityInputs inputs{
      .followers = Followers(),
      .propaganda = RealPropaganda(),
      .appeal = RealAppeal(),
      .community = Community(),
      .firstNationIsCompleted = spread_.FirstNationIsCompleted,
      .ignoreCommunityFloor = Rules().communityIsIncome,
      .lockReactionSlots = Rules().resistance && !war_.firstResistanceNation,
  };
  // The rule only locks and unlocks, never buys, so a second pass over the same inputs and bought
  // slots finds what the first found. The reaction lock re-applies its state on every pass.
  if (!inputs.lockReactionSlots && slots_.slotInputs_ == inputs) return;
  UpdateSlotAccessibility(slots_.slotsData, inputs);
  slots_.slotInputs_ = inputs;
}

PerkSlot* LevelManager::GetPerkSlot(int id) const {
  const auto found = std::ranges::find_if(slots_.slotsData, [id](const PerkSlot* slot) {
    const PerkItem* item = slot->GetPerkItem();
    return item && item->id == id;
  });
  return found == slots_.slotsData.end() ? nullptr : *found;
}

PerkItem* LevelManager::GetPerkItem(int perkId) const {
  const PerkSlot* slot = GetPerkSlot(perkId);
  return slot ? slot->GetPerkItem() : nullptr;
}

bool LevelManager::IsPerkPurchased(int perkId) const {
  const PerkSlot* slot = GetPerkSlot(perkId);
  return slot && slot->SlotState() == PerkSlot::State::Purchased;
}

void LevelManager::PurchaseSlots(std::span<const int> perkIds) {
  for (PerkSlot* slot : slots_.slotsData) {
    const PerkItem* item = slot->GetPerkItem();
    if (item && std::ranges::find(perkIds, item->id) != perkIds.end()) slot->SetState(PerkSlot::State::Purchased);
  }
}

PerkSlot* LevelManager::GetRandomPurchasedSlot() {
  if (slots_.SlotsCount <= 0) return nullptr;
  const int start = engine().random().Range(0, slots_.SlotsCount);
  const auto count = static_cast<int>(slots_.slotsData.size());
  for (int visited = 0; visited < count; ++visited) {
    PerkSlot* slot = slots_.slotsData[static_cast<std::size_t>((start + visited) % count)];
    if (slot->SlotState() == PerkSlot::State::Purchased) return slot;
  }
  return nullptr;
}

void LevelManager::SelectPerkSlot(PerkSlot* slot) {
  if (!slot) return;
  if (TutorialDone()) {
    onSlotSelected.Raise(slot);
    return;
  }
  // During the tutorial only the slot it points at, which it has unlocked, reacts.
  if (slot->SlotState() == PerkSlot::State::Inaccessible) return;
  AdvanceTutorial(TutorialAction::PerkSlotTapped);
  onSlotSelected.Raise(slot);
}

}  // namespace manifesto
