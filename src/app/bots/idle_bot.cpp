/*
 * Picks the first nation in the level's list, or null when it is empty.
 */
#include "app/bots/idle_bot.h"

#include "level/level_manager.h"

namespace manifesto {

const Nation* IdleBot::ChooseFirstNation(const LevelManager& level) const {
  return level.nations.empty() ? nullptr : level.nations.front();
}

}  // namespace manifesto
