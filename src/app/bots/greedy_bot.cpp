#include "app/bots/greedy_bot.h"

#include "level/level_manager.h"
#include "nations/nation.h"
#include "perks/perk_item.h"
#include "perks/perk_slot.h"

namespace manifesto {

const Nation* GreedyBot::ChooseFirstNation(const LevelManager& level) const {
  const Nation* best = nullptr;
  for (const Nation* nation : level.nations) {
    // The first of equally populous nations wins, so the choice does not depend on anything else.
    if (nation && (!best || nation->NationItem().population > best->NationItem().population)) best = nation;
  }
  return best;
}

void GreedyBot::Play(Engine&, LevelManager& level) {
  // One purchase per frame at most: the tree reconsiders its slots after each.
  PerkSlot* cheapest = nullptr;
  for (PerkSlot* slot : level.slotsData()) {
    if (!slot || slot->SlotState() != PerkSlot::State::Accessible) continue;
    const PerkItem* perk = slot->GetPerkItem();
    if (perk && static_cast<float>(perk->price) <= level.Money() && (!cheapest || perk->price < cheapest->GetPerkItem()->price)) {
      cheapest = slot;
    }
  }
  if (cheapest) BuyPerk(level, *cheapest);
}

}  // namespace manifesto
