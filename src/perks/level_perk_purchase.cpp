// Buying a perk and what it changes, the player's purchase from the perk panel, and the removal
// of a bought perk by news.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "nations/nation.h"
#include "perks/perk_item.h"
#include "perks/perk_purchase_result.h"
#include "perks/perk_slot.h"
#include "perks/world_dependent_perks.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"

namespace manifesto {

namespace {

using Category = PerkCategory::Category;

// Entries of the effect vector the purchase treats by name.
constexpr std::size_t kPropagandaEntry = 0;
constexpr std::size_t kAppealEntry = 1;
constexpr std::size_t kAppealDecreaseEntry = 5;
constexpr std::size_t kDiscontentEntry = 8;

void SetEntry(PerkItem& perk, std::size_t index, float value) {
  if (perk.effect.size() <= index) perk.effect.resize(index + 1, 0.0f);
  perk.effect[index] = value;
}

}  // namespace

bool LevelManager::BuyPerk(PerkItem* perkItem) {
  if (!perkItem) {
    LogError("BuyPerk: no perk to buy");
    return false;
  }
  PerkItem& perk = *perkItem;
  if (!income_.Pay(static_cast<float>(perk.price))) return false;
  // Stored at once: a quit before the next income step must not return the money of a perk
  // whose slot is already stored as bought.
  StoreMoney();
  moneyChanged.Raise();

  // The adjustments stay in the shared record for the rest of the run.
  const bool worldNotYetWon = Followers() < spread_.TotalAlivePopulation() || spread_.TotalAlivePopulation() == 0;
  const auto holds = [&](WorldCondition condition) {
    switch (condition) {
      case WorldCondition::WorldNotYetWon:
        return worldNotYetWon;
      case WorldCondition::WorldWon:
        return !worldNotYetWon;
      case WorldCondition::GreatPowerConverted:
        return std::ranges::any_of(kGreatPowers, [this](NationId id) { return CheckNationCompleted(id); });
    }
    return false;
  };
  for (const WorldDependentEffect& dependent : kWorldDependentEffects) {
    if (dependent.perkId != perk.id || !holds(dependent.condition)) continue;
    for (std::size_t index = 0; index < dependent.count; ++index) {
      SetEntry(perk, dependent.overrides[index].entry, dependent.overrides[index].value);
    }
    break;
  }

  if (perk.countryRegionFilter != CountryRegionFilter::All || perk.contryWealthFilter != CountryWealthFilter::All) {
    // A filtered perk reaches its nations only, never the world.
    for (Nation* nation : nations) {
      if (!nation) continue;
      const manifesto::NationItem& item = nation->NationItem();
      bool changed = false;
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
  } else {
    if (perk.addRandomValue) {
      const float random = engine().random().Range(perk.randMin, perk.randMax);
      for (float& entry : perk.effect) {
        if (entry != 0) entry += random;
      }
    }
    ApplyEffects(perk.effect);
  }

  // Entries 5 to 8 once more, whatever the branch: a perk applied to the world counts its
  // resistance and discontent twice.
  std::array<float, kRequiredEffects> again{};
  for (std::size_t index = kAppealDecreaseEntry; index <= kDiscontentEntry; ++index) again[index] = perk.Effect(index);
  ApplyEffects(again);

  Preferences& preferences = engine().preferences();
  if (perk.enableAppealDecreaseMode) {
    modes_.appealDecreseMode = true;
    WriteFlag(preferences, keys::AppealDecreaseMode, true);
  }
  if (perk.enableCommunityDecreaseMode) {
    modes_.communityDecreaseMode = true;
    WriteFlag(preferences, keys::CommunityDecreaseMode, true);
  }
  if (perk.enableIncomeDecreaseMode) {
    income_.incomeDecreaseMode = true;
    WriteFlag(preferences, keys::IncomeDecreaseMode, true);
  }
  if (perk.specialCategory != SpecialCategory::None) onSpecCategoryPerkPurchased.Raise(perkItem);
  if (const float reputation = CategoryReputation(perk.Category()); reputation != 0) {
    stats_.reputationBonus.Set(reputationBonus() + reputation);
    // Stored now rather than at the next recount, which a quit could come before.
    Write(preferences, keys::ReputationBonus, reputationBonus());
  }
  LogInfo("Perk: " + std::to_string(perk.id));
  return true;
}

PerkPurchaseResult LevelManager::PurchasePerk(PerkSlot& slot) {
  PerkItem* perk = slot.GetPerkItem();
  if (slot.SlotState() == PerkSlot::State::Purchased) return {false, PerkPurchaseFailure::AlreadyBought};
  if (!perk || slot.SlotState() != PerkSlot::State::Accessible) return {false, PerkPurchaseFailure::Locked};
  if (!BuyPerk(perk)) return {false, PerkPurchaseFailure::NotEnoughMoney};
  slot.SetState(PerkSlot::State::Purchased);
  UpdateSlotsState();
  return {true, PerkPurchaseFailure::None};
}

void LevelManager::DestroyEffects(PerkSlot* perkSlot) {
  if (!perkSlot) return;
  perkSlot->SetState(PerkSlot::State::Accessible);
  const PerkItem* perk = perkSlot->GetPerkItem();
  if (!perk) return;
  // The opposite of entries 0 to 11; the decrease steps are set again as on purchase. The
  // Imperial values, the per-nation additions, the second application, the modes and the
  // reputation of the category stay.
  std::array<float, kRequiredEffects> opposite{};
  for (std::size_t index = 0; index < opposite.size(); ++index) {
    const bool setsStep = index == kAppealDecreaseEntry || index == kAppealDecreaseEntry + 1;
    opposite[index] = setsStep ? perk->Effect(index) : -perk->Effect(index);
  }
  ApplyEffects(opposite);
}

}  // namespace manifesto
