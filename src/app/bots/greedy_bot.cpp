#include "app/bots/greedy_bot.h"

#include "level/level_manager.h"
#include "nations/nation.h"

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
  // FIXME: buy the cheapest accessible perk the money covers once the perk tree has slots.
  if (level.slotsData.empty()) return;
}

}  // namespace manifesto
