/*
 * Plays by chance. While a map action is under way, Play only feeds it input; otherwise one frame
 * in thirty draws one of four outcomes: a perk, a map action or, in two cases, nothing. The
 * choices go through Draw, which advances the one seeded source, so adding or reordering draws
 * changes what a seed plays.
 */
#include "app/bots/random_bot.h"

#include <vector>

#include "level/level_manager.h"
#include "nations/nation.h"
#include "perks/perk_item.h"
#include "perks/perk_slot.h"
#include "platform/engine.h"

namespace manifesto {

namespace {

// About four looks a game day at the normal speed.
constexpr int kFramesPerLook = 30;

}  // namespace

std::size_t RandomBot::Draw(std::size_t count) const {
  // Both bounds are inclusive, and a count of 0 would wrap count - 1 to the largest size_t, hence
  // the emptiness checks before the calls.
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
}

const Nation* RandomBot::ChooseFirstNation(const LevelManager& level) const {
  return level.nations.empty() ? nullptr : level.nations[Draw(level.nations.size())];
}

void RandomBot::Play(Engine& engine, LevelManager& level) {
  if (action_.Active()) {
    action_.Feed(engine.input());
    return;
  }
  // Frames spent feeding an action return earlier and are not counted, so they put off the next
  // look.
  if (++frame_ % kFramesPerLook != 0) return;
  switch (Draw(4)) {
    case 0: BuyRandomPerk(level); break;
    case 1: RandomMapAction(engine, level); break;
    default: break;
  }
}

void RandomBot::BuyRandomPerk(LevelManager& level) {
  std::vector<PerkSlot*> affordable;
  for (PerkSlot* slot : level.slotsData()) {
    const PerkItem* perk = slot && slot->SlotState() == PerkSlot::State::Accessible ? slot->GetPerkItem() : nullptr;
    if (perk && static_cast<float>(perk->price) <= level.Money()) affordable.push_back(slot);
  }
  if (!affordable.empty()) BuyPerk(level, *affordable[Draw(affordable.size())]);
}

void RandomBot::RandomMapAction(Engine& engine, LevelManager& level) {
  if (level.nations.empty()) return;
  const Nation* nation = level.nations[Draw(level.nations.size())];
  constexpr MapAction::Kind kKinds[] = {MapAction::Kind::StateCoup, MapAction::Kind::MilitaryOperation,
                                        MapAction::Kind::ResistanceRemoval};
  if (nation && action_.Start(engine, level, kKinds[Draw(3)], *nation)) action_.Feed(engine.input());
}

}  // namespace manifesto
