// Buying a perk and what it changes, the player's purchase from the perk panel, and the removal
// of a bought perk by news.
#include <algorithm>
#include <string>

#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "perks/perk_item.h"
#include "perks/perk_purchase_result.h"
#include "perks/perk_slot.h"
#include "perks/world_dependent_perks.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"

namespace manifesto {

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

  const bool worldWon = !(Followers() < TotalAlivePopulation() || TotalAlivePopulation() == 0);
  const bool greatPowerConverted =
      std::ranges::any_of(kGreatPowers, [this](NationId id) { return CheckNationCompleted(id); });
  LevelSlots::AdjustForWorld(perk, worldWon, greatPowerConverted);

  if (LevelSlots::ReachesNationsOnly(perk)) {
    LevelSlots::ApplyToNations(perk, nations);
  } else {
    if (perk.addRandomValue) LevelSlots::AddRandomValue(perk, engine().random());
    ApplyEffects(perk.effect);
  }
  ApplyEffects(LevelSlots::SecondApplication(perk));

  Preferences& preferences = engine().preferences();
  if (perk.enableAppealDecreaseMode) {
    modes_.SetAppealDecreseMode(true);
    WriteFlag(preferences, keys::AppealDecreaseMode, true);
  }
  if (perk.enableCommunityDecreaseMode) {
    modes_.SetCommunityDecreaseMode(true);
    WriteFlag(preferences, keys::CommunityDecreaseMode, true);
  }
  if (perk.enableIncomeDecreaseMode) {
    income_.SetIncomeDecreaseMode(true);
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
  ApplyEffects(LevelSlots::Removal(*perk));
}

}  // namespace manifesto
