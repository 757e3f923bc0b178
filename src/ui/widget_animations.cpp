// Scale and alpha tweens of widgets, tied to the widget so that none outlives it.
#include "ui/widget_animations.h"

#include <functional>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween_manager.h"
#include "ui/widget.h"

namespace manifesto::ui {

namespace {

// Null means the widget has no engine to animate on, and the caller must then apply the end state
// itself.
TweenManager* RunningTweens(const Widget& widget) {
  if (Engine* engine = widget.SceneEngine()) return &engine->tweens();
  LogError("Animation of widget \"" + widget.Id() + "\" outside a scene's canvas; it ends at once");
  return nullptr;
}

// The property tween of the widget, or, without an engine, its end state and completion at once.
Tween Animate(Widget& widget, const void* target, std::function<float()> get, std::function<void(float)> set,
              float end, float seconds, Ease ease, std::function<void()> completed) {
  TweenManager* tweens = RunningTweens(widget);
  if (!tweens) {
    set(end);
    // FadeTo passes an empty function, and calling an empty std::function throws.
    if (completed) completed();
    return {};
  }
  // The old tween is killed before the new one is made, because both carry the same target and a
  // later kill would take the new one too. A PopIn during a PopOut replaces it this way.
  tweens->Kill(target);
  // The getter and setter hold a reference to the widget, so the target set here is what lets the
  // widget's destruction end the tween.
  Tween tween = tweens->To(std::move(get), std::move(set), end, seconds).SetTarget(target).SetUpdate(true).SetEase(ease);
  if (completed) tween.OnComplete(std::move(completed));
  return tween;
}

Tween ScaleTo(Widget& widget, float scale, float seconds, Ease ease, std::function<void()> completed = {}) {
  return Animate(
      widget, widget.ScaleAnimationTarget(), [&widget] { return widget.Scale(); },
      [&widget](float value) { widget.SetScale(value); }, scale, seconds, ease, std::move(completed));
}

}  // namespace

Tween PopIn(Widget& widget, float seconds) {
  // Zero is set before the widget is shown, so it does not appear at its old scale first.
  widget.SetScale(0);
  widget.SetVisible(true);
  return ScaleTo(widget, 1, seconds, Ease::OutBack);
}

Tween PopOut(Widget& widget, float seconds) {
  return ScaleTo(widget, 0, seconds, Ease::InBack, [&widget] {
    // Hidden before the scale returns to 1, so the full size does not show; a later
    // SetVisible(true) finds it ready to draw.
    widget.SetVisible(false);
    widget.SetScale(1);
  });
}

// Has no completion step, so a fade to 0 leaves the widget's visible flag set.
Tween FadeTo(Widget& widget, float alpha, float seconds) {
  return Animate(
      widget, widget.AlphaAnimationTarget(), [&widget] { return widget.Alpha(); },
      [&widget](float value) { widget.SetAlpha(value); }, alpha, seconds, Ease::OutQuad, {});
}

Tween FadeIn(Widget& widget, float seconds) {
  widget.SetAlpha(0);
  widget.SetVisible(true);
  return FadeTo(widget, 1, seconds);
}

Tween FadeOut(Widget& widget, float seconds) {
  return Animate(
      widget, widget.AlphaAnimationTarget(), [&widget] { return widget.Alpha(); },
      [&widget](float value) { widget.SetAlpha(value); }, 0, seconds, Ease::OutQuad, [&widget] {
        widget.SetVisible(false);
        widget.SetAlpha(1);
      });
}

void StopAnimations(Widget& widget, bool complete) {
  Engine* engine = widget.SceneEngine();
  // Without an engine Animate has already finished at once, so there is nothing to stop.
  if (!engine) return;
  TweenManager& tweens = engine->tweens();
  tweens.Kill(widget.ScaleAnimationTarget(), complete);
  tweens.Kill(widget.AlphaAnimationTarget(), complete);
}

}  // namespace manifesto::ui
