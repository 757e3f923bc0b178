// Resolving the perk ids a slot's rules name into the slots that carry them.
#include "perks/perk_slot_links.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "perks/perk_item.h"
#include "perks/perk_slot.h"

namespace manifesto {

void LinkPerkSlots(std::span<PerkSlot* const> slots, IdeologyType ideology) {
  // Every slot carrying each id, in slot order: the first one decides requirements, any one
  // excludes.
  std::unordered_map<int, std::vector<PerkSlot*>> carriers;
  for (PerkSlot* slot : slots) {
    if (const PerkItem* item = slot->GetPerkItem()) carriers[item->id].push_back(slot);
  }
  const auto firstCarrier = [&](int id) -> PerkSlot* {
    const auto found = carriers.find(id);
    return found == carriers.end() ? nullptr : found->second.front();
  };
  const auto ideologyIndex = static_cast<std::size_t>(ideology);

  for (PerkSlot* slot : slots) {
    PerkSlotLinks links;
    if (const PerkItem* item = slot->GetPerkItem()) {
      for (int id : item->requiredPerks) links.required.push_back(firstCarrier(id));
      if (ideologyIndex < item->requiredPerkByIdeology.size()) {
        const int id = item->requiredPerkByIdeology[ideologyIndex];
        links.hasIdeologyRequirement = id != 0 && id != item->id;
        if (links.hasIdeologyRequirement) links.ideologyRequired = firstCarrier(id);
      }
      for (PerkSlot* other : slots) {
        const PerkItem* otherItem = other->GetPerkItem();
        if (otherItem && std::ranges::find(item->exclusionPerks, otherItem->id) != item->exclusionPerks.end()) {
          links.exclusions.push_back(other);
        }
      }
    }
    slot->links = std::move(links);
  }
}

}  // namespace manifesto
