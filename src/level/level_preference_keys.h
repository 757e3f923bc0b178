// The level's stored keys that are read or written every frame, second or tick, interned once so
// that those accesses neither hash nor allocate.
#pragma once

#include "platform/preferences.h"

namespace manifesto {

struct LevelPreferenceKeys {
  PreferenceKey incomeDecreaseMode;
  PreferenceKey money;
  PreferenceKey moneyPerSecond;
  PreferenceKey reaction;
  PreferenceKey reputationBonus;
  PreferenceKey reputationCalculated;
  PreferenceKey exterminatedModifier;
  PreferenceKey levelState;
  PreferenceKey tutorial;

  void Intern(Preferences& preferences);
};

}  // namespace manifesto
