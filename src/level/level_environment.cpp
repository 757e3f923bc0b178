// What the level reads of the run around it: the Freedom mode settings, the tutorial flag and the
// calendar; and the small writes it shares between its steps: sounds and the stored money.
#include "game/freedom_mode_data.h"
#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "platform/engine.h"
#include "platform/preferences.h"

namespace manifesto {

const manifesto::FreedomModeData* LevelManager::FreedomSettings() const {
  if (!game_ || !game_->FreedomModeData()) return nullptr;
  return &*game_->FreedomModeData();
}

bool LevelManager::FreedomNewsOff() const {
  if (!IsFreedomMode()) return false;
  const manifesto::FreedomModeData* settings = FreedomSettings();
  return settings && settings->ImpactNewsProbability == 0;
}

bool LevelManager::TutorialDone() const {
  return militarismTutorialEnded_ || engine().preferences().GetInt(keys_.tutorial, 0) != 0;
}

int LevelManager::DaysFromStart() const { return _timeManager ? _timeManager->DaysFromStart : 0; }

DateEntry LevelManager::CurrentDate() const { return _timeManager ? _timeManager->CurrentDate() : START_DATE; }

void LevelManager::PlaySound(SoundId sound) {
  if (sound != 0) audioSource_->PlayOneShot(sound);
}

void LevelManager::StoreMoney() { engine().preferences().SetFloat(keys_.money, income_.Money()); }

}  // namespace manifesto
