// The perk panel's bars: the arrows beside the label.
#include "ui/views/popups/effect_progress_bar_ui.h"

#include <algorithm>

#include "ui/icon.h"
#include "ui/progress_bar.h"
#include "ui/text.h"

namespace manifesto {

namespace {
constexpr Color kIncrease{0.45f, 0.85f, 0.45f, 1};
constexpr Color kDecrease{0.95f, 0.40f, 0.35f, 1};
constexpr float kArrowSize = 18;
}  // namespace

EffectProgressBarUI::EffectProgressBarUI(std::string id) : ProgressBarUI(id) {
  increaseIcon_ = &Add<ui::Icon>(id + "/increase", kIncreaseGlyph, kIncrease);
  increaseIcon_->Place({1, 0}, {kArrowSize, kArrowSize}, {0, 2});
  decreaseIcon_ = &Add<ui::Icon>(id + "/decrease", kDecreaseGlyph, kDecrease);
  decreaseIcon_->Place({1, 0}, {kArrowSize, kArrowSize}, {0, 2});
  decreaseIcon_->SetVisible(false);
  // Leaves the arrow its own room at the label's right end.
  Label().SetOffsets({0, 0}, {-kArrowSize - 4, 20});
}

void EffectProgressBarUI::SetFill(float value, bool rising) {
  rising_ = rising;
  Bar().SetValueImmediately(std::min(value, 1.0f));
  increaseIcon_->SetVisible(rising);
  decreaseIcon_->SetVisible(!rising);
}

}  // namespace manifesto
