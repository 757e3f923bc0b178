// A perk tree node: start-up from the stored state, state changes with their look and storing.
#include "perks/perk_slot.h"

#include <string>

#include "game/stored_keys.h"
#include "perks/current_ideology.h"
#include "perks/perk_item.h"
#include "perks/perk_tree_node.h"
#include "platform/engine.h"
#include "platform/hit_testing.h"
#include "platform/log.h"

namespace manifesto {

namespace {

// A slot whose perk has no category still gets a look.
const PerkCategory kNoCategory{};

// Read with this default, a value stored with another type counts as unreadable.
constexpr int kUnreadable = -1;

}  // namespace

PerkItem* PerkSlot::GetPerkItem() const {
  if (perkItem) return perkItem;
  return perkData[static_cast<std::size_t>(CurrentIdeology())];
}

void PerkSlot::Awake() {
  PerkItem* item = perkData[static_cast<std::size_t>(CurrentIdeology())];
  if (!item) {
    // The node this ideology lacks leaves the tree; the scene frees it at the end of the frame.
    if (parentNode) parentNode->RemoveSlot(*this);
    Destroy();
    return;
  }
  perkItem = item;
  tapAreaEnabled_ = true;
  saveDataName = std::string(kSaveDataPrefix) + std::to_string(item->id);
  Preferences& preferences = engine().preferences();
  saveKey_ = preferences.Intern(saveDataName);

  manifesto::Collider collider;
  collider.shape = CircleShape{{0, 0}, tapRadius};
  collider.tag = tapTag;
  collider.layer = tapLayer;
  collider.owner = this;
  collider_ = engine().hitTesting().Add(std::move(collider));
  engine().hitTesting().Move(collider_, position);
  RefreshTapArea();

  if (ReadInt(preferences, keys::Tutorial) != 1 || !preferences.HasKey(saveKey_)) {
    SetState(State::Inaccessible);
    return;
  }
  switch (const int stored = preferences.GetInt(saveKey_, kUnreadable)) {
    case static_cast<int>(State::Inaccessible):
    case static_cast<int>(State::Accessible):
    case static_cast<int>(State::Purchased):
      SetState(static_cast<State>(stored));
      break;
    default:
      LogError("Perk " + std::to_string(item->id) + ": stored \"" + saveDataName + "\" is not a slot state; " +
               "the slot starts locked");
      break;
  }
}

void PerkSlot::OnDestroy() {
  if (collider_.generation != 0) engine().hitTesting().Remove(collider_);
  collider_ = {};
}

void PerkSlot::SetState(State state) {
  slotState = state;
  ApplyLook();
  if (state == State::Purchased) {
    for (PerkSlot* excluded : links.exclusions) excluded->SetState(State::Inaccessible);
    Store(static_cast<int>(State::Purchased));
  } else if (state == State::Accessible) {
    Store(static_cast<int>(State::Accessible));
  }
  const PerkItem* item = GetPerkItem();
  stateChanged.Raise(item ? item->id : 0, state);
}

void PerkSlot::ApplyLook() {
  const PerkItem* item = GetPerkItem();
  const PerkCategory& category = item && item->category ? *item->category : kNoCategory;
  switch (slotState) {
    case State::Purchased:
      iconRend.glyph = item ? item->icon : 0;
      glowRend.visible = true;
      slotRend.color = category.purchsedColor;
      glowRend.color = category.purchsedColor;
      iconRend.color = category.purchsedIconColor;
      break;
    case State::Accessible:
      iconRend.glyph = item ? item->icon : 0;
      glowRend.visible = true;
      slotRend.color = category.accessibleColor;
      glowRend.color = category.glowColor;
      iconRend.color = category.accessibleIconColor;
      break;
    case State::Inaccessible:
      iconRend.glyph = blockedIcon;
      glowRend.visible = false;
      slotRend.color = category.inaccessibleColor;
      iconRend.color = category.inaccessibleIconColor;
      break;
  }
}

void PerkSlot::Store(int value) {
  // Before the start-up the slot has no key yet; the write would name no slot.
  if (saveKey_.IsValid()) engine().preferences().SetInt(saveKey_, value);
}

bool PerkSlot::IsTappable() const {
  return tapAreaEnabled_ && IsActive() && (!parentNode || parentNode->IsActiveInHierarchy());
}

void PerkSlot::RefreshTapArea() {
  if (collider_.generation != 0) engine().hitTesting().SetEnabled(collider_, IsTappable());
}

}  // namespace manifesto
