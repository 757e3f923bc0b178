// Property tweens: getter and setter over the referenced value, targeted at its address.
#include "platform/property_tweens.h"

namespace manifesto {
namespace {

// Shared by the tweens that animate a whole value; Value is deduced from both the property and the
// end, so the two must have the same type.
template <class Value>
Tween TweenValue(TweenManager& tweens, Value& property, Value end, float duration) {
  // The lambdas capture this pointer by value. Capturing the reference parameter's address this
  // way leaves them independent of this call's stack frame, but dependent on the property staying
  // at the same address.
  Value* target = &property;
  return tweens.To([target] { return *target; }, [target](Value value) { *target = value; }, end, duration)
      .SetTarget(target);
}

}  // namespace

Tween TweenMove(TweenManager& tweens, Vector2& position, Vector2 end, float duration) {
  return TweenValue(tweens, position, end, duration);
}

Tween TweenScale(TweenManager& tweens, Vector2& scale, Vector2 end, float duration) {
  return TweenValue(tweens, scale, end, duration);
}

Tween TweenSize(TweenManager& tweens, Vector2& size, Vector2 end, float duration) {
  return TweenValue(tweens, size, end, duration);
}

Tween TweenAnchoredPosition(TweenManager& tweens, Vector2& anchoredPosition, Vector2 end, float duration) {
  return TweenValue(tweens, anchoredPosition, end, duration);
}

// Reads and writes only the alpha, so red, green and blue can change meanwhile. The target is
// still the whole colour's address, the same one TweenColor uses, so killing by that address
// covers both kinds.
Tween TweenFade(TweenManager& tweens, Color& color, float alpha, float duration) {
  Color* target = &color;
  return tweens.To([target] { return target->a; }, [target](float value) { target->a = value; }, alpha, duration)
      .SetTarget(target);
}

Tween TweenColor(TweenManager& tweens, Color& color, Color end, float duration) {
  return TweenValue(tweens, color, end, duration);
}

// Takes no getter, unlike the other tweens: the positions come from the path and not from where
// the property stands when the tween is made.
Tween TweenPath(TweenManager& tweens, Vector2& position, const CatmullRomPath& path, float duration) {
  Vector2* target = &position;
  return tweens.Path([target](Vector2 value) { *target = value; }, path, duration).SetTarget(target);
}

}  // namespace manifesto
