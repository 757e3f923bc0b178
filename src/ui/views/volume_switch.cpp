/*
 * Turns a switch's state into one of two levels and back, sending the same level to the mixer and
 * the preferences.
 */
#include "ui/views/volume_switch.h"

#include <string>

#include "platform/audio.h"
#include "platform/log.h"

namespace manifesto::volume_switch {

bool StoredOn(const Preferences& preferences, const StoredKey& key, bool whenMissing) {
  // Both levels written by Change read back correctly: 0 as on, -80 as off.
  return Has(preferences, key) ? ReadFloat(preferences, key) >= 0 : whenMissing;
}

void ApplyToMixer(Audio& audio, const StoredKey& key, bool on) {
  if (!audio.SetFloat(key.name, on ? kOn : kOff)) LogError("The mixer has no parameter " + std::string(key.name));
}

void Change(Audio& audio, Preferences& preferences, const StoredKey& key, bool on) {
  ApplyToMixer(audio, key, on);
  Write(preferences, key, on ? kOn : kOff);
}

}  // namespace manifesto::volume_switch
