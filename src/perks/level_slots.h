// The level's perk tree: its slots with their lookups, when their accessibility must be worked out
// again, and what a purchase or a news's removal changes in the effect vector and in the nations
// (level_slots.cpp); the level's face finds the tree, takes the money, applies the effects, sets
// the modes and announces the purchase (level_perks.cpp, level_perk_purchase.cpp). Owns: the slots
// of the tree and their count, what their states were last worked out from, and the watch on their
// state changes that resets it.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "game/ideology_item.h"
#include "news/news_item.h"
#include "perks/slot_accessibility.h"
#include "platform/event.h"

namespace manifesto {

class Nation;
class PerkSlot;
class Random;
struct PerkItem;

class LevelSlots {
 public:
  using Effects = std::array<float, kRequiredEffects>;

  const std::vector<PerkSlot*>& Slots() const { return slots_; }
  void SetSlots(std::vector<PerkSlot*> slots) { slots_ = std::move(slots); }
  int SlotsCount() const { return slotsCount_; }
  void SetSlotsCount(int value) { slotsCount_ = value; }

  // The tree's slots that hold a perk, linked for `ideology`; a state change of any of them has
  // the next refresh work the states out again.
  void Load(std::span<PerkSlot* const> found, IdeologyType ideology);
  // The next refresh works the states out whatever its inputs.
  void ForgetInputs() { inputs_.reset(); }
  // Works out the slots' accessibility, skipped while the inputs are those of the last pass.
  void Refresh(const SlotAccessibilityInputs& inputs);

  // Null when the tree holds no slot of the perk.
  PerkSlot* Slot(int perkId) const;
  bool IsPurchased(int perkId) const;
  // Marks the slots of these perks bought.
  void MarkPurchased(std::span<const int> perkIds);
  // From a random slot on, the first bought one; null when none is.
  PerkSlot* RandomPurchased(Random& random) const;

  // The purchase's entries written over the authored ones where the world decides (the shared
  // record keeps them for the rest of the run).
  static void AdjustForWorld(PerkItem& perk, bool worldWon, bool greatPowerConverted);
  // A perk filtered by region or wealth reaches its nations only, never the world.
  static bool ReachesNationsOnly(const PerkItem& perk);
  static void ApplyToNations(const PerkItem& perk, std::span<Nation* const> nations);
  // One draw added to every entry that is not 0.
  static void AddRandomValue(PerkItem& perk, Random& random);
  // Entries 5 to 8 once more, whatever reached the world: a perk applied to the world counts its
  // resistance and discontent twice.
  static Effects SecondApplication(const PerkItem& perk);
  // What a news takes back: the opposite of entries 0 to 11, the decrease steps set again as on
  // purchase. The Imperial values, the per-nation additions, the second application, the modes and
  // the reputation of the category stay.
  static Effects Removal(const PerkItem& perk);

 private:
  std::vector<PerkSlot*> slots_;
  int slotsCount_ = 0;
  // Reset by any slot's state change.
  std::optional<SlotAccessibilityInputs> inputs_;
  std::vector<Subscription> stateWatch_;
};

}  // namespace manifesto
