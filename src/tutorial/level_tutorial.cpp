// The level's calls into the level tutorial, which advances when the player did what its step asked.
#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "platform/engine.h"
#include "platform/preferences.h"

namespace manifesto {

void LevelManager::AdvanceTutorial() {
  // FIXME: the guided steps (content/tutorial/) are not played yet: the tutorial ends at its first
  // step, storing what its last step stores, so a first level plays like any other instead of
  // waiting for it forever.
  Preferences& preferences = engine().preferences();
  if (!Rules().ownTutorial) WriteFlag(preferences, keys::Tutorial, true);
  WriteFlag(preferences, keys::ResumeGame, true);
  speed_.SetRunning(true);
  speed_.Resume(PauseReason::Tutorial);
}

void LevelManager::RunMilitarismTutorial() {
  // FIXME: its steps (content/tutorial/militarism.json) are not played yet either: it ends at once,
  // as its last step would.
  militarismTutorialEnded_ = true;
  AdvanceTutorial();
}

}  // namespace manifesto
