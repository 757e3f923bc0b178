// A statistic bar of the perk panel: the value a perk would give, with an arrow telling whether
// the perk raises or lowers the statistic.
#pragma once

#include <string>

#include "ui/views/hud/progress_bar_ui.h"

namespace manifesto {

namespace ui {
class Icon;
}

class EffectProgressBarUI : public ProgressBarUI {
 public:
  // Font Awesome 4.7 arrows.
  static constexpr char32_t kIncreaseGlyph = 0xf062;
  static constexpr char32_t kDecreaseGlyph = 0xf063;

  // The arrows take the id followed by "/increase" and "/decrease".
  explicit EffectProgressBarUI(std::string id);

  ui::Icon& increaseIcon() { return *increaseIcon_; }
  ui::Icon& decreaseIcon() { return *decreaseIcon_; }

  // Shows the value at once: the panel opens on it rather than animating to it.
  void SetFill(float value, bool rising);
  bool Rising() const { return rising_; }

 private:
  ui::Icon* increaseIcon_;
  ui::Icon* decreaseIcon_;
  bool rising_ = true;
};

}  // namespace manifesto
