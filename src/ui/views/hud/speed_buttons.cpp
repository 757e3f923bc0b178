// The speed buttons' looks.
#include "ui/views/hud/speed_buttons.h"

#include "ui/button.h"
#include "ui/icon.h"
#include "ui/views/hud/hud_style.h"

namespace manifesto {

namespace {

constexpr float kSize = 48;
constexpr float kGap = 6;

ui::Button& AddSpeedButton(ui::Widget& parent, std::string id, char32_t glyph, Key key, int index) {
  auto& button = parent.Add<ui::Button>(std::move(id));
  hud_style::StyleButton(button);
  // The index sets the place from the left in steps of 48 + 6, so the three buttons start at 0, 54
  // and 108.
  button.Place({0, 0.5f}, {kSize, kSize}, {static_cast<float>(index) * (kSize + kGap), 0});
  // Insets of 13 on each side leave the glyph a square of 22 inside the 48 button.
  button.SetIcon(glyph).Stretch({13, 13, 13, 13});
  button.SetShortcut(key);
  return button;
}

void ShowActive(ui::Button& button, bool active) {
  // The active button is the disabled one, so its disabled colour is the active look.
  button.SetInteractable(!active);
  button.colors.disabled = hud_style::kActive;
  // Both colours are written each time, because a button that was active before must get its
  // dimmer icon back.
  if (ui::Icon* icon = button.GetIcon()) icon->color = active ? Color{1, 1, 1, 1} : Color{0.80f, 0.82f, 0.88f, 1};
}

}  // namespace

SpeedButtons::SpeedButtons() : ui::Widget("hud/speedButtons") {
  pause_ = &AddSpeedButton(*this, "hud/pauseButton", hud_style::kPauseGlyph, Key::Digit1, 0);
  play_ = &AddSpeedButton(*this, "hud/playButton", hud_style::kPlayGlyph, Key::Digit2, 1);
  fast_ = &AddSpeedButton(*this, "hud/fastButton", hud_style::kFastGlyph, Key::Digit3, 2);
}

// Every call sets all three buttons from the speed alone, so no earlier state matters and at most
// one of them ends up active.
void SpeedButtons::Show(GameSpeedState speed) {
  ShowActive(*pause_, speed == GameSpeedState::Paused);
  ShowActive(*play_, speed == GameSpeedState::Played);
  ShowActive(*fast_, speed == GameSpeedState::Fast);
}

}  // namespace manifesto
