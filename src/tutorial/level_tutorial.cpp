// The level's calls into the level tutorial, which advances when the player did what its step asked.
#include "level/level_manager.h"

namespace manifesto {

void LevelManager::AdvanceTutorial() {
  // FIXME: call Next of the level tutorial, if one runs, once the tutorial exists.
}

}  // namespace manifesto
