// The level's perk-tree slots (the code is in level_perks.cpp and level_perk_purchase.cpp). Owns:
// the slots of the tree and their count, what their states were last worked out from, and the
// watch on their state changes that resets it.
#pragma once

#include <optional>
#include <vector>

#include "perks/slot_accessibility.h"
#include "platform/event.h"

namespace manifesto {

class PerkSlot;

struct LevelSlots {
  std::vector<PerkSlot*> slotsData;
  int SlotsCount = 0;
  // Reset by any slot's state change.
  std::optional<SlotAccessibilityInputs> slotInputs_;
  std::vector<Subscription> slotStateWatch_;
};

}  // namespace manifesto
