// The music and sound switches of the settings panels: each turns a mixer group fully on or off
// and remembers the choice under the stored key that names the mixer's parameter as well.
#pragma once

#include <string>

#include "game/stored_keys.h"
#include "platform/math_types.h"

namespace manifesto {

class Audio;
class Preferences;

namespace ui {
class Toggle;
class Widget;
}  // namespace ui

namespace volume_switch {

// Decibels.
inline constexpr float kOn = 0;
inline constexpr float kOff = -80;

// A switch row of a settings panel: the group's icon, then the box with its label at `position`
// (the box's top left corner, reference pixels).
ui::Toggle& AddSwitch(ui::Widget& panel, std::string id, std::string term, char32_t glyph, Vector2 position);
// Whether the stored level shows the switch on (a level below 0 is off); `whenMissing` without one.
bool StoredOn(const Preferences& preferences, const StoredKey& key, bool whenMissing);
// Logs a mixer without the parameter.
void ApplyToMixer(Audio& audio, const StoredKey& key, bool on);
// The player flipped the switch: the mixer follows and the level is stored.
void Change(Audio& audio, Preferences& preferences, const StoredKey& key, bool on);

}  // namespace volume_switch
}  // namespace manifesto
