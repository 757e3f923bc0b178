// The fill's approach to its value and the drawing of the bar.
#include "ui/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/easing.h"
#include "platform/renderer.h"
#include "ui/draw_context.h"

namespace manifesto::ui {

namespace {

// NaN is tested first because clamp would pass it through.
float Clamped(float value) { return std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f); }

}  // namespace

ProgressBar::ProgressBar(std::string id) : Widget(std::move(id)) { SetBlocksRaycasts(true); }

void ProgressBar::SetValue(float value) {
  const float target = Clamped(value);
  // Setting the same target again, as a caller may do each frame, must not restart a running
  // approach.
  if (target == target_) return;
  target_ = target;
  if (approachSeconds <= 0) {
    shown_ = target_;
    return;
  }
  // Starting from the shown value lets a change in mid-approach continue without a jump.
  start_ = shown_;
  elapsed_ = 0;
}

// With both values equal, Advance has nothing left to do, which also ends a running approach.
void ProgressBar::SetValueImmediately(float value) {
  target_ = Clamped(value);
  shown_ = target_;
}

void ProgressBar::Advance(float realSeconds) {
  if (shown_ == target_) return;
  elapsed_ += realSeconds;
  const float progress = approachSeconds > 0 ? elapsed_ / approachSeconds : 1;
  // At the end the target itself is assigned, so the equality test above holds exactly from then
  // on.
  shown_ = progress >= 1 ? target_ : start_ + (target_ - start_) * Evaluate(Ease::OutQuad, progress);
}

void ProgressBar::DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const {
  Renderer& renderer = context.renderer();
  const Rect rect = transform.Apply(LayoutRect());
  const float radius = std::min(cornerRadius * LayoutScale() * transform.scale, rect.height / 2);
  renderer.FillRoundedRect(rect, radius, Faded(backgroundColor, alpha));
  // The background is already drawn; an empty bar needs no fill over it.
  if (shown_ <= 0) return;
  renderer.FillRoundedRect({rect.x, rect.y, rect.width * shown_, rect.height}, radius, Faded(fillColor, alpha));
}

}  // namespace manifesto::ui
