// A nation's stored record, kept as JSON under "NationData_" followed by its NationId name.
#pragma once

#include "platform/record_fields.h"

namespace manifesto {

struct NationData {
  bool infected = false;  // the ideology has reached the nation
  bool resistanced = false;
  bool isRich = false;
  bool completedSpriteShowed = false;
  int followers = 0;
  // War mode.
  int followersDead = 0;
  int unfollowersDead = 0;
  float ideologyModifier = 0;
  // Fixed when the record is created, so that nations are not reached in lockstep.
  float randomProbabilityValue = 0;
  // Bonuses from news and perks for this nation alone.
  float addPropaganda = 0;
  float addAppeal = 0;

  MANIFESTO_RECORD_FIELDS(infected, resistanced, isRich, completedSpriteShowed, followers, followersDead,
                          unfollowersDead, ideologyModifier, randomProbabilityValue, addPropaganda, addAppeal)
};

}  // namespace manifesto
