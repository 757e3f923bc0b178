/*
 * Builds the switch rows and turns an on or off choice into a mixer level. Change sends the level
 * to the mixer and to the preferences under one key, and StoredOn reads it back by comparing with
 * 0, so 0 reads as on and -80 as off.
 */
#include "ui/views/common/volume_switch.h"

#include <string>

#include "platform/audio.h"
#include "platform/log.h"
#include "ui/icon.h"
#include "ui/text.h"
#include "ui/toggle.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/common/palette.h"

namespace manifesto::volume_switch {

ui::Toggle& AddSwitch(ui::Widget& panel, std::string id, std::string term, char32_t glyph, Vector2 position) {
  // The icon's id is built from `id`, so this must come before `id` is moved into the toggle
  // below.
  auto& icon = panel.Add<ui::Icon>(id + "/icon", glyph, palette::kMuted);
  icon.Place({0, 0}, {30, 30}, {position.x - 50, position.y + 7});
  auto& toggle = panel.Add<ui::Toggle>(std::move(id), true);
  toggle.boxColor = hud_style::kButton;
  toggle.checkColor = hud_style::kActive;
  toggle.Place({0, 0}, {300, 44}, position);
  toggle.Label().SetTerm(std::move(term));
  toggle.Label().SetFontSize(22);
  toggle.Label().SetVerticalAlignment(ui::VerticalAlign::Middle);
  return toggle;
}

bool StoredOn(const Preferences& preferences, const StoredKey& key, bool whenMissing) {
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
