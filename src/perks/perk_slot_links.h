// Resolving the perk ids a slot's rules name into the slots that carry them.
#pragma once

#include <span>

#include "game/ideology_item.h"

namespace manifesto {

class PerkSlot;

// Fills the links of every slot from the slots carrying the named ids, `slots` being the level's
// slots in order. Slots without a perk get empty links.
void LinkPerkSlots(std::span<PerkSlot* const> slots, IdeologyType ideology);

}  // namespace manifesto
