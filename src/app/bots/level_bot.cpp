/*
 * Buys a slot's perk through GameOperations and records its id only on success, so an empty slot
 * or refused purchase leaves the list unchanged.
 */
#include "app/bots/level_bot.h"

#include "level/game_operations.h"
#include "perks/perk_item.h"
#include "perks/perk_purchase_result.h"
#include "perks/perk_slot.h"

namespace manifesto {

bool LevelBot::BuyPerk(LevelManager& level, PerkSlot& slot) {
  const PerkItem* perk = slot.GetPerkItem();
  if (!perk || !GameOperations(level).BuyPerk(slot).ok) return false;
  boughtPerks_.push_back(perk->id);
  return true;
}

}  // namespace manifesto
