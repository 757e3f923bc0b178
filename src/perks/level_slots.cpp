// The level's perk tree: its slots, their lookups and accessibility, and the effect vectors of a
// purchase and of a removal.
#include "perks/level_slots.h"

#include <algorithm>
#include <iterator>

#include "nations/nation.h"
#include "perks/perk_item.h"
#include "perks/perk_slot.h"
#include "perks/perk_slot_links.h"
#include "perks/world_dependent_perks.h"
#include "platform/random.h"

namespace manifesto {

namespace {

// Entries of the effect vector the purchase treats by name.
constexpr std::size_t kPropagandaEntry = 0;
// ApplyToNations adds this entry to the additional appeal of nations that pass the wealth filter,
// and entry 0 to the additional propaganda of those that pass the region filter.
constexpr std::size_t kAppealEntry = 1;
// First of the entries 5 to 8 that SecondApplication repeats. It and the next one, entry 6, keep
// their sign in Removal.
constexpr std::size_t kAppealDecreaseEntry = 5;
constexpr std::size_t kDiscontentEntry = 8;

// Grows a short effect vector with zeros first, so an override may name an entry the perk was
// authored without: writing entry 13 to a vector of 12 makes it 14 long, with entry 12 at 0.
void SetEntry(PerkItem& perk, std::size_t index, float value) {
  if (perk.effect.size() <= index) perk.effect.resize(index + 1, 0.0f);
  perk.effect[index] = value;
}

}  // namespace

void LevelSlots::Load(std::span<PerkSlot* const> found, IdeologyType ideology) {
  slots_.clear();
  // Slots without a perk are dropped here, so the count, the links and the state watch below cover
  // only slots that hold one.
  std::ranges::copy_if(found, std::back_inserter(slots_), [](const PerkSlot* slot) { return slot->GetPerkItem(); });
  slotsCount_ = static_cast<int>(slots_.size());
  LinkPerkSlots(slots_, ideology);
  // Without this, a new tree refreshed with the same inputs as the previous one would be skipped
  // and keep its initial states.
  inputs_.reset();
  stateWatch_.clear();
  for (PerkSlot* slot : slots_) {
    // The handler captures this object's address, so a LevelSlots must stay where it is while its
    // subscriptions live.
    stateWatch_.push_back(slot->stateChanged.AddScoped([this](int, PerkSlot::State) { inputs_.reset(); }));
  }
}

void LevelSlots::Refresh(const SlotAccessibilityInputs& inputs) {
  // The rule only locks and unlocks, never buys, so a second pass over the same inputs and bought
  // slots finds what the first found. The reaction lock re-applies its state on every pass.
  if (!inputs.lockReactionSlots && inputs_ == inputs) return;
  UpdateSlotAccessibility(slots_, inputs);
  // Stored after the pass, because a state change made during it resets inputs_ through the watch;
  // stored before, they would be lost and the next call would repeat the work.
  inputs_ = inputs;
}

PerkSlot* LevelSlots::Slot(int perkId) const {
  const auto found = std::ranges::find_if(slots_, [perkId](const PerkSlot* slot) {
    const PerkItem* item = slot->GetPerkItem();
    return item && item->id == perkId;
  });
  return found == slots_.end() ? nullptr : *found;
}

bool LevelSlots::IsPurchased(int perkId) const {
  const PerkSlot* slot = Slot(perkId);
  return slot && slot->SlotState() == PerkSlot::State::Purchased;
}

// Only sets the state: no money is taken and no effect applied. Ids without a slot in the tree are
// passed over.
void LevelSlots::MarkPurchased(std::span<const int> perkIds) {
  for (PerkSlot* slot : slots_) {
    const PerkItem* item = slot->GetPerkItem();
    if (item && std::ranges::find(perkIds, item->id) != perkIds.end()) slot->SetState(PerkSlot::State::Purchased);
  }
}

PerkSlot* LevelSlots::RandomPurchased(Random& random) const {
  if (slotsCount_ <= 0) return nullptr;
  const int start = random.Range(0, slotsCount_);
  const auto count = static_cast<int>(slots_.size());
  for (int visited = 0; visited < count; ++visited) {
    // The walk wraps round, so every slot is tried once: with 5 slots and a start of 3 the order
    // is 3, 4, 0, 1, 2. The modulo uses the vector's own size, since the count can be set
    // separately.
    PerkSlot* slot = slots_[static_cast<std::size_t>((start + visited) % count)];
    if (slot->SlotState() == PerkSlot::State::Purchased) return slot;
  }
  return nullptr;
}

// A purchase's effects.

void LevelSlots::AdjustForWorld(PerkItem& perk, bool worldWon, bool greatPowerConverted) {
  const auto holds = [&](WorldCondition condition) {
    switch (condition) {
      case WorldCondition::WorldNotYetWon:
        return !worldWon;
      case WorldCondition::WorldWon:
        return worldWon;
      case WorldCondition::GreatPowerConverted:
        return greatPowerConverted;
    }
    return false;
  };
  // The first row that matches both the perk and the state of the world wins and ends the search,
  // so the order of the table matters when a perk has several rows.
  for (const WorldDependentEffect& dependent : kWorldDependentEffects) {
    if (dependent.perkId != perk.id || !holds(dependent.condition)) continue;
    for (std::size_t index = 0; index < dependent.count; ++index) {
      SetEntry(perk, dependent.overrides[index].entry, dependent.overrides[index].value);
    }
    break;
  }
}

// One filter other than All is enough. BuyPerk then calls ApplyToNations instead of applying the
// whole effect to the world, though SecondApplication still follows.
bool LevelSlots::ReachesNationsOnly(const PerkItem& perk) {
  return perk.countryRegionFilter != CountryRegionFilter::All || perk.contryWealthFilter != CountryWealthFilter::All;
}

void LevelSlots::ApplyToNations(const PerkItem& perk, std::span<Nation* const> nations) {
  for (Nation* nation : nations) {
    if (!nation) continue;
    const manifesto::NationItem& item = nation->NationItem();
    bool changed = false;
    // The test for All comes first so that a perk filtered by wealth alone adds no propaganda. The
    // two filters work independently: a nation passing both gets both additions.
    if (perk.countryRegionFilter != CountryRegionFilter::All && RegionAdmits(perk.countryRegionFilter, item.continent)) {
      nation->nationData.addPropaganda += perk.Effect(kPropagandaEntry);
      changed = true;
    }
    if ((perk.contryWealthFilter == CountryWealthFilter::Rich && item.rich) ||
        (perk.contryWealthFilter == CountryWealthFilter::Poor && !item.rich)) {
      nation->nationData.addAppeal += perk.Effect(kAppealEntry);
      changed = true;
    }
    if (changed) nation->SaveData();
  }
}

// Changes the record itself, so BuyPerk calls it before applying the effect, and SecondApplication
// and Removal later read the drawn values. A draw of 2 turns 3, 0, -1 into 5, 0, 1.
void LevelSlots::AddRandomValue(PerkItem& perk, Random& random) {
  const float value = random.Range(perk.randMin, perk.randMax);
  for (float& entry : perk.effect) {
    if (entry != 0) entry += value;
  }
}

LevelSlots::Effects LevelSlots::SecondApplication(const PerkItem& perk) {
  Effects again{};
  for (std::size_t index = kAppealDecreaseEntry; index <= kDiscontentEntry; ++index) again[index] = perk.Effect(index);
  return again;
}

LevelSlots::Effects LevelSlots::Removal(const PerkItem& perk) {
  Effects opposite{};
  for (std::size_t index = 0; index < opposite.size(); ++index) {
    // Entries 5 and 6 are set rather than added up, so negating them would set a negative step.
    // With entries 4 and 5 both at 3, the result holds -3 and 3.
    const bool setsStep = index == kAppealDecreaseEntry || index == kAppealDecreaseEntry + 1;
    opposite[index] = setsStep ? perk.Effect(index) : -perk.Effect(index);
  }
  return opposite;
}

}  // namespace manifesto
