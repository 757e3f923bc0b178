// The rule that decides, every frame, which perk slots can be bought and why the others are locked.
#include "perks/slot_accessibility.h"

#include <algorithm>

#include "perks/perk_item.h"
#include "perks/perk_slot.h"

namespace manifesto {

namespace {

using State = PerkSlot::State;
using Locked = PerkSlot::SlotLockedState;

// Buying may not push a statistic below this.
constexpr float kStatisticFloor = 0.01f;

// A null link counts as not purchased: in the required list it keeps the slot locked, among the
// exclusions it blocks nothing.
bool IsPurchased(const PerkSlot* slot) { return slot && slot->SlotState() == State::Purchased; }

bool RequirementsMet(const PerkSlotLinks& links) {
  // An empty required list passes, since all_of is true for no elements.
  if (!std::ranges::all_of(links.required, IsPurchased)) return false;
  return !links.hasIdeologyRequirement || IsPurchased(links.ideologyRequired);
}

// Steps 5 to 7 of the rule: exclusions and statistics, then the new state.
void Reconsider(PerkSlot& slot, const PerkItem& item, const SlotAccessibilityInputs& inputs) {
  bool ok = true;
  if (std::ranges::any_of(slot.links.exclusions, IsPurchased)) {
    slot.LockedState = Locked::ExclusionPerk;
    ok = false;
  }
  // Effects 0, 1 and 2 are added to propaganda, appeal and community: propaganda 0.5 with an
  // effect of -0.5 gives 0, below the floor, so the slot locks. The checks don't stop at the first
  // failure, so LowStats replaces an ExclusionPerk set above.
  if (inputs.propaganda + item.Effect(0) < kStatisticFloor) {
    slot.LockedState = Locked::LowStats;
    ok = false;
  }
  if (item.firstNationCompletedIsRequired && !inputs.firstNationIsCompleted) ok = false;
  if (inputs.appeal + item.Effect(1) < kStatisticFloor) {
    slot.LockedState = Locked::LowStats;
    ok = false;
  }
  if (inputs.community + item.Effect(2) < kStatisticFloor && !inputs.ignoreCommunityFloor) {
    slot.LockedState = Locked::LowStats;
    ok = false;
  }
  const State wanted = ok ? State::Accessible : State::Inaccessible;
  // This runs every frame, so SetState is called just for a real change.
  if (slot.SlotState() != wanted) slot.SetState(wanted);
}

}  // namespace

void UpdateSlotAccessibility(std::span<PerkSlot* const> slots, const SlotAccessibilityInputs& inputs) {
  for (PerkSlot* slot : slots) {
    if (slot->SlotState() == State::Purchased) continue;
    const PerkItem* item = slot->GetPerkItem();
    // A slot with no item or too few followers keeps the state and reason it already had.
    if (!item || inputs.followers < item->requiredFollowers) continue;
    if (RequirementsMet(slot->links)) {
      Reconsider(*slot, *item, inputs);
    } else {
      if (slot->SlotState() != State::Inaccessible) slot->SetState(State::Inaccessible);
      slot->LockedState = Locked::RequiredPerk;
    }
    // Comes after both branches so that this lock and its reason win over whatever they decided.
    if (inputs.lockReactionSlots && item->Category() == PerkCategory::Category::Reaction) {
      slot->SetState(State::Inaccessible);
      slot->LockedState = Locked::LowPopulationOrTime;
    }
  }
}

}  // namespace manifesto

