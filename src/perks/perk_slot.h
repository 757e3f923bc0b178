// A node of the perk tree standing for one perk of the current ideology: its state with the look
// that goes with it, its stored state, its tap area and the slots its rules depend on.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/ideology_item.h"
#include "perks/slot.h"
#include "platform/collider.h"
#include "platform/event.h"
#include "platform/math_types.h"
#include "platform/preferences.h"

namespace manifesto {

struct PerkItem;
class PerkSlot;
class PerkTreeNode;

// The slots a slot's rules look at, found by perk id once when the level collects its slots, so
// that the per-frame update neither searches nor allocates.
struct PerkSlotLinks {
  // The first slot carrying each id of requiredPerks, in order; null where no slot carries it.
  std::vector<PerkSlot*> required;
  // The perk requires one under the level's ideology; null when no slot carries that one.
  bool hasIdeologyRequirement = false;
  PerkSlot* ideologyRequired = nullptr;
  // Every slot carrying an id of exclusionPerks, each once, in slot order.
  std::vector<PerkSlot*> exclusions;
};

class PerkSlot : public Slot {
 public:
  enum class State { Inaccessible = 0, Accessible = 1, Purchased = 2 };
  enum class SlotLockedState { LowPopulationOrTime = 0, ExclusionPerk = 1, RequiredPerk = 2, LowStats = 3 };

  static constexpr std::string_view kSaveDataPrefix = "SlotData_";
  // Font Awesome's lock.
  static constexpr char32_t kBlockedGlyph = 0xf023;

  PerkSlot() : Slot("PerkSlot") {}

  SlotPicture glowRend;
  char32_t blockedIcon = kBlockedGlyph;
  // Kept for the record; the look of a locked slot comes from its category.
  Color blockedColor;
  // The perk of this node for each IdeologyType; null where the node does not exist.
  std::array<PerkItem*, kIdeologyCount> perkData{};
  // "SlotData_" and the perk id.
  std::string saveDataName;
  PerkItem* perkItem = nullptr;
  // Raised after every SetState with the perk id and the new state.
  Event<int, State> stateChanged;
  // The last reason the slot was found locked.
  SlotLockedState LockedState = SlotLockedState::LowPopulationOrTime;

  // Set by the tree builder: the slot's centre in world units, and its tap circle.
  Vector2 position;
  float tapRadius = 0.5f;
  std::string tapTag;
  int tapLayer = 0;
  // The part of the tree the slot hangs in; its visibility decides whether the slot can be tapped.
  PerkTreeNode* parentNode = nullptr;

  // Filled by LevelManager::LoadSlots.
  PerkSlotLinks links;

  State SlotState() const { return slotState; }
  // The perk of the level's ideology; null for a node the ideology does not have.
  PerkItem* GetPerkItem() const;
  void SetState(State state);

  // Visible in the tree with its tap area switched on by the start-up.
  bool IsTappable() const;
  void RefreshTapArea();
  ColliderId Collider() const { return collider_; }

  // The start-up hook: takes the ideology's perk and its stored state, or removes the slot.
  void Awake() override;
  void OnDestroy() override;

 private:
  void ApplyLook();
  void Store(int value);

  State slotState = State::Inaccessible;
  PreferenceKey saveKey_;
  ColliderId collider_;
  bool tapAreaEnabled_ = false;
};

}  // namespace manifesto
