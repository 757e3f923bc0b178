// A statistic bar of the HUD: a label over a bar whose fill eases to each new value, and a value
// text that pops up on the bar for a moment when asked.
#pragma once

#include <string>
#include <string_view>

#include "platform/easing.h"
#include "platform/event.h"
#include "platform/math_types.h"
#include "ui/widget.h"

namespace manifesto {

namespace ui {
class Panel;
class ProgressBar;
class Text;
}  // namespace ui

class ProgressBarUI : public ui::Widget {
 public:
  // Real seconds the fill takes to reach a new value.
  static constexpr float kFillSeconds = 1.5f;
  static constexpr float kValueTextHoldSeconds = 2;

  // Children take the id followed by "/label", "/bar" and "/value".
  explicit ProgressBarUI(std::string id);

  float _valueTextScaleStartDuration = 0.25f;
  float _valueTextScaleEndDuration = 0.2f;
  Ease valueTextStartEase = Ease::OutBack;
  Ease valueTextEndEase = Ease::InBack;

  ui::Text& Label() { return *label_; }
  ui::ProgressBar& Bar() { return *bar_; }
  ui::Text& ValueText() { return *valueText_; }

  // Values above 1 fill the bar completely.
  void SetFill(float value);
  void SetColor(Color color);
  // The bar's OnClick: raised by a tap on the bar.
  Event<>& Clicked();
  // Ignored, returning false, while the text of an earlier call is still shown.
  bool ShowValueText(std::string_view text);
  bool ValueTextAnimating() const { return phase_ != Phase::Hidden; }

 protected:
  void Advance(float realSeconds) override;

 private:
  enum class Phase { Hidden, Rising, Holding, Falling };

  ui::Text* label_;
  ui::ProgressBar* bar_;
  ui::Panel* valueBadge_;
  ui::Text* valueText_;
  Phase phase_ = Phase::Hidden;
  float phaseTime_ = 0;
};

}  // namespace manifesto
