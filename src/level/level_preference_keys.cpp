// The level's interned stored keys.
#include "level/level_preference_keys.h"

#include "game/stored_keys.h"

namespace manifesto {

// Fills the key handles from the names in the stored key table, using the given Preferences.
// LevelManager::Awake runs it before the first access through keys_. A key added to the struct
// needs its own line here too.
void LevelPreferenceKeys::Intern(Preferences& preferences) {
  incomeDecreaseMode = preferences.Intern(keys::IncomeDecreaseMode.name);
  money = preferences.Intern(keys::Money.name);
  moneyPerSecond = preferences.Intern(keys::MoneyPerSecond.name);
  reaction = preferences.Intern(keys::Reaction.name);
  reputationBonus = preferences.Intern(keys::ReputationBonus.name);
  reputationCalculated = preferences.Intern(keys::ReputationCalculated.name);
  exterminatedModifier = preferences.Intern(keys::ExterminatedModifier.name);
  levelState = preferences.Intern(keys::LevelState.name);
  tutorial = preferences.Intern(keys::Tutorial.name);
}

}  // namespace manifesto
