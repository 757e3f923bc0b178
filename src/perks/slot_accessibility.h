// The rule that decides, every frame, which perk slots can be bought and why the others are locked.
#pragma once

#include <cstdint>
#include <span>

namespace manifesto {

class PerkSlot;

// The level's values the rule reads.
struct SlotAccessibilityInputs {
  std::int64_t followers = 0;
  // The real values: those behind a running maximum bonus.
  float propaganda = 0;
  float appeal = 0;
  float community = 0;
  bool firstNationIsCompleted = false;
  // Capitalism lets community fall below its floor.
  bool ignoreCommunityFloor = false;
  // Militarism before the first resistance: Reaction slots stay locked.
  bool lockReactionSlots = false;

  bool operator==(const SlotAccessibilityInputs&) const = default;
};

// Reconsiders every slot in order. Needs the links of LinkPerkSlots; neither searches nor allocates.
void UpdateSlotAccessibility(std::span<PerkSlot* const> slots, const SlotAccessibilityInputs& inputs);

}  // namespace manifesto
