// The level's side of the level tutorial: what it reports to it, and what its end sets off.
#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "platform/engine.h"
#include "platform/preferences.h"
#include "tutorial/tutorial_manager.h"

namespace manifesto {

void LevelManager::AdvanceTutorial(TutorialAction action) {
  if (TutorialManager* tutorial = TutorialManager::Instance()) {
    tutorial->LevelActionDone(action);
    return;
  }
  // A level without the tutorial's overlay (the simulation, a test) counts it done at its first
  // step, so such a level plays on rather than waiting for steps nobody shows.
  if (!Rules().ownTutorial) WriteFlag(engine().preferences(), keys::Tutorial, true);
  EndTutorial();
}

void LevelManager::RunMilitarismTutorial() {
  // The tutorial object runs the steps and ends them through EndTutorial.
  if (!TutorialManager::Instance()) EndTutorial();
}

void LevelManager::EndTutorial() {
  if (Rules().ownTutorial) {
    militarismTutorialEnded_ = true;
    speed_.SetRunning(true);
  }
  // A level whose first nation is not chosen yet is not worth resuming: it starts afresh.
  if (speed_.Running()) WriteFlag(engine().preferences(), keys::ResumeGame, true);
  ActivateNationsCollider(true);
  speed_.Resume(PauseReason::Tutorial);
}

}  // namespace manifesto
