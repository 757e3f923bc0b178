// Pop and fade animations of widgets, on real time so that they play while the game is paused.
#pragma once

#include "platform/tween.h"

namespace manifesto::ui {

class Widget;

// The animations run on the running engine's tweens. Each replaces a running animation of the
// same property (scale or alpha) of the widget. Durations are real seconds. Without an engine
// the widget takes its end state at once and the handle is empty.

// Shows the widget and scales it from 0 to 1 with a small overshoot.
Tween PopIn(Widget& widget, float seconds = 0.25f);
// Scales the widget to 0, then hides it and gives it back its full scale.
Tween PopOut(Widget& widget, float seconds = 0.2f);
Tween FadeTo(Widget& widget, float alpha, float seconds);
// Shows the widget fully transparent and fades it in.
Tween FadeIn(Widget& widget, float seconds = 0.3f);
// Fades the widget out, then hides it and makes it opaque again.
Tween FadeOut(Widget& widget, float seconds = 0.3f);
// Stops every animation of the widget where it is, or at its end with `complete`.
void StopAnimations(Widget& widget, bool complete = false);

}  // namespace manifesto::ui
