// The music and sound switches of the settings panels: each turns a mixer group fully on or off
// and remembers the choice under the stored key that names the mixer's parameter as well.
#pragma once

#include "game/stored_keys.h"

namespace manifesto {

class Audio;
class Preferences;

namespace volume_switch {

// Decibels.
inline constexpr float kOn = 0;
inline constexpr float kOff = -80;

// Whether the stored level shows the switch on (a level below 0 is off); `whenMissing` without one.
bool StoredOn(const Preferences& preferences, const StoredKey& key, bool whenMissing);
// Logs a mixer without the parameter.
void ApplyToMixer(Audio& audio, const StoredKey& key, bool on);
// The player flipped the switch: the mixer follows and the level is stored.
void Change(Audio& audio, Preferences& preferences, const StoredKey& key, bool on);

}  // namespace volume_switch
}  // namespace manifesto
