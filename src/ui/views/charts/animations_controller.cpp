// Real-time tweens of the charts panel and its two charts.
#include "ui/views/charts/animations_controller.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "platform/engine.h"
#include "platform/tween_manager.h"
#include "ui/widget.h"

namespace manifesto {

namespace {

// Each tween of a widget is tied to its scale's target, which the widget kills when it is
// destroyed, so no tween outlives the widget it moves.
const void* TargetOf(const ui::Widget& widget) { return widget.ScaleAnimationTarget(); }

// The charts live in the popups' canvas, whose scene's tweens move them.
TweenManager& TweensOf(const ui::Widget& widget) {
  Engine* engine = widget.SceneEngine();
  assert(engine && "the charts animate only in a canvas of a scene");
  return engine->tweens();
}

void ScaleTo(ui::Widget& widget, float scale, float seconds) {
  TweensOf(widget)
      .To([&widget] { return widget.Scale(); }, [&widget](float value) { widget.SetScale(value); }, scale, seconds)
      .SetTarget(TargetOf(widget))
      .SetUpdate(true)
      .SetEase(Ease::OutQuad);
}

void MoveTo(ui::Widget& widget, Vector2 position, float seconds) {
  TweensOf(widget)
      .To([&widget] { return widget.AnchoredPosition(); },
          [&widget](Vector2 value) { widget.SetAnchoredPosition(value); }, position, seconds)
      .SetTarget(TargetOf(widget))
      .SetUpdate(true)
      .SetEase(Ease::OutQuad);
}

void FadeTo(ui::Widget& widget, float alpha, float seconds) {
  TweensOf(widget)
      .To([&widget] { return widget.Alpha(); }, [&widget](float value) { widget.SetAlpha(value); }, alpha, seconds)
      .SetTarget(widget.AlphaAnimationTarget())
      .SetUpdate(true)
      .SetEase(Ease::OutQuad);
}

void StopMoving(const ui::Widget& widget) { TweensOf(widget).Kill(TargetOf(widget)); }

// Moves `lower` just under `upper` among their siblings, leaving what lies above both (the panel's
// buttons) on top.
void PutBelow(ui::Widget& lower, const ui::Widget& upper) {
  const ui::Widget* parent = upper.Parent();
  if (!parent || lower.Parent() != parent) return;
  const auto children = parent->Children();
  const auto indexOf = [&children](const ui::Widget& widget) {
    return static_cast<std::size_t>(
        std::ranges::find_if(children, [&widget](const auto& child) { return child.get() == &widget; }) -
        children.begin());
  };
  const std::size_t upperIndex = indexOf(upper);
  if (indexOf(lower) > upperIndex) lower.SetSiblingIndex(upperIndex);
}

}  // namespace

AnimationsController::AnimationsController(ui::Widget& canvasGroupCharts, ui::Widget& rectCharts,
                                           ui::Widget& leftChart, ui::Widget& rightChart)
    : _canvasGroupCharts(&canvasGroupCharts), _rectCharts(&rectCharts), _leftChart(&leftChart),
      _rightChart(&rightChart) {}

void AnimationsController::InstantfadeInTween() {
  _mainPosLeftChart = _leftChart->AnchoredPosition();
  _mainPosRightChart = _rightChart->AnchoredPosition();
  TweensOf(*_canvasGroupCharts).Kill(_canvasGroupCharts->AlphaAnimationTarget());
  StopMoving(*_rectCharts);
  _canvasGroupCharts->SetAlpha(0);
  // The toolkit scales widgets evenly, so the panel grows from its centre rather than unfolding
  // only vertically.
  _rectCharts->SetScale(0);
  FadeOutChart();
}

void AnimationsController::FadeOutChart() {
  FadeTo(*_canvasGroupCharts, 1, kFadeSeconds);
  ScaleTo(*_rectCharts, 1, kUnfoldSeconds);
}

void AnimationsController::Select(ui::Widget& chosen, ui::Widget& other, Vector2 otherPosition) {
  StopMoving(chosen);
  StopMoving(other);
  MoveTo(chosen, {0, chosen.AnchoredPosition().y}, kSelectSeconds);
  MoveTo(other, otherPosition, kSelectSeconds);
  ScaleTo(chosen, kSelectedScale, kSelectSeconds);
  ScaleTo(other, 0, kHideSeconds);
  // The enlarged chart is drawn over the other.
  PutBelow(other, chosen);
}

void AnimationsController::SelectedChartLeft() { Choose(Status::Left); }

void AnimationsController::SelectedChartRight() { Choose(Status::Right); }

void AnimationsController::Choose(Status side) {
  if (_status == side) side = side == Status::Left ? Status::Right : Status::Left;
  if (side == Status::Left) {
    Select(*_leftChart, *_rightChart, _mainPosRightChart);
  } else {
    Select(*_rightChart, *_leftChart, _mainPosLeftChart);
  }
  _status = side;
}

void AnimationsController::Deselect() {
  if (_status == Status::None) return;
  StopMoving(*_leftChart);
  StopMoving(*_rightChart);
  MoveTo(*_leftChart, _mainPosLeftChart, kSelectSeconds);
  MoveTo(*_rightChart, _mainPosRightChart, kSelectSeconds);
  ScaleTo(*_leftChart, 1, kSelectSeconds);
  ScaleTo(*_rightChart, 1, kSelectSeconds);
  _status = Status::None;
}

}  // namespace manifesto
