// The bar's parts and the value text's rise, hold and fall on real time.
#include "ui/views/hud/progress_bar_ui.h"

#include <algorithm>

#include "ui/panel.h"
#include "ui/progress_bar.h"
#include "ui/text.h"
#include "ui/views/common/palette.h"

namespace manifesto {

namespace {
constexpr float kLabelHeight = 20;
constexpr float kBarHeight = 14;
constexpr Color kBadge{0.05f, 0.06f, 0.08f, 0.92f};
// Light enough to read as an empty bar on the HUD's dark panels.
constexpr Color kTrack{0.20f, 0.22f, 0.28f, 1};
}  // namespace

ProgressBarUI::ProgressBarUI(std::string id) : ui::Widget(id) {
  label_ = &Add<ui::Text>(id + "/label");
  label_->SetFontSize(15);
  label_->SetBestFit(true, 9);
  label_->SetWordWrap(false);
  label_->color = palette::kMuted;
  label_->SetAnchors({0, 0}, {1, 0});
  label_->SetOffsets({0, 0}, {0, kLabelHeight});

  bar_ = &Add<ui::ProgressBar>(id + "/bar");
  bar_->approachSeconds = kFillSeconds;
  bar_->backgroundColor = kTrack;
  bar_->cornerRadius = kBarHeight / 2;
  bar_->SetAnchors({0, 0}, {1, 0});
  // The label takes 0 to 20 and the bar 22 to 36, which leaves a gap of 2 between them.
  bar_->SetOffsets({0, kLabelHeight + 2}, {0, kLabelHeight + 2 + kBarHeight});

  valueBadge_ = &Add<ui::Panel>(id + "/valueBadge", kBadge);
  valueBadge_->cornerRadius = 8;
  // The offset is 20 + 2 + 7 - 14 = 15, so the badge spans 15 to 43 and shares its middle, 29,
  // with the bar.
  valueBadge_->Place({0.5f, 0}, {110, 28}, {0, kLabelHeight + 2 + kBarHeight / 2 - 14});
  valueText_ = &valueBadge_->Add<ui::Text>(id + "/value");
  valueText_->Stretch({4, 0, 4, 0});
  valueText_->SetFont(FontKind::Bold);
  valueText_->SetFontSize(17);
  valueText_->SetBestFit(true, 9);
  valueText_->SetWordWrap(false);
  valueText_->SetAlignment(TextAlign::Center);
  valueText_->SetVerticalAlignment(ui::VerticalAlign::Middle);
  valueText_->color = palette::kText;
  valueText_->SetBlocksRaycasts(false);
  valueBadge_->SetScale(0);
  valueBadge_->SetVisible(false);
}

// Only the upper end is capped here: 1.4 becomes 1, while a negative value reaches the bar
// unchanged.
void ProgressBarUI::SetFill(float value) { bar_->SetValue(std::min(value, 1.0f)); }

void ProgressBarUI::SetColor(Color color) { bar_->fillColor = color; }

Event<>& ProgressBarUI::Clicked() { return bar_->onClick; }

// A refused text is dropped, not queued, so a caller that still wants it shown has to ask again
// once the phase is back to Hidden.
bool ProgressBarUI::ShowValueText(std::string_view text) {
  if (phase_ != Phase::Hidden) return false;
  valueText_->SetLiteral(std::string(text));
  valueBadge_->SetScale(0);
  valueBadge_->SetVisible(true);
  phase_ = Phase::Rising;
  phaseTime_ = 0;
  return true;
}

// Steps the badge through Rising, Holding and Falling, one phase change per call at most. Each
// change restarts phaseTime_ at zero, so time left over from a long frame is not carried into the
// next phase. With the default durations a showing lasts about 0.25 + 2 + 0.2 = 2.45 seconds.
void ProgressBarUI::Advance(float realSeconds) {
  if (phase_ == Phase::Hidden) return;
  phaseTime_ += realSeconds;
  switch (phase_) {
    case Phase::Rising: {
      // A duration of zero or less counts as finished, which avoids the division and ends the
      // phase on its first step.
      const float t = _valueTextScaleStartDuration > 0 ? phaseTime_ / _valueTextScaleStartDuration : 1;
      valueBadge_->SetScale(Evaluate(valueTextStartEase, t));
      if (t >= 1) {
        phase_ = Phase::Holding;
        phaseTime_ = 0;
      }
      break;
    }
    case Phase::Holding:
      if (phaseTime_ >= kValueTextHoldSeconds) {
        phase_ = Phase::Falling;
        phaseTime_ = 0;
      }
      break;
    case Phase::Falling: {
      const float t = _valueTextScaleEndDuration > 0 ? phaseTime_ / _valueTextScaleEndDuration : 1;
      // The ease runs from 0 to 1 while the scale goes from 1 to 0. InBack first dips below 0, so
      // the badge swells a little before it shrinks.
      valueBadge_->SetScale(1 - Evaluate(valueTextEndEase, t));
      if (t >= 1) {
        valueBadge_->SetVisible(false);
        valueBadge_->SetScale(0);
        // Reaching Hidden is what lets ShowValueText accept a text again.
        phase_ = Phase::Hidden;
      }
      break;
    }
    case Phase::Hidden:
      break;
  }
}

}  // namespace manifesto
