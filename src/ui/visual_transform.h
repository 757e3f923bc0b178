// The uniform scale and translation that pop animations and scrolling apply on top of layout.
#pragma once

#include "platform/math_types.h"

namespace manifesto::ui {

// Maps a laid-out point p to the screen as p × scale + translation.
struct VisualTransform {
  float scale = 1;
  Vector2 translation;

  constexpr Vector2 Apply(Vector2 point) const { return point * scale + translation; }
  constexpr Rect Apply(const Rect& rect) const {
    const Vector2 origin = Apply(Vector2{rect.x, rect.y});
    return {origin.x, origin.y, rect.width * scale, rect.height * scale};
  }
  // This transform applied after `inner`.
  constexpr VisualTransform Then(const VisualTransform& inner) const {
    return {scale * inner.scale, inner.translation * scale + translation};
  }

  static constexpr VisualTransform ScaleAbout(Vector2 center, float factor) {
    return {factor, center * (1 - factor)};
  }
  static constexpr VisualTransform Translate(Vector2 offset) { return {1, offset}; }
};

// The overlap of two rectangles; empty (zero size) when they do not meet.
constexpr Rect Intersect(const Rect& a, const Rect& b) {
  const float left = a.x > b.x ? a.x : b.x;
  const float top = a.y > b.y ? a.y : b.y;
  const float right = a.x + a.width < b.x + b.width ? a.x + a.width : b.x + b.width;
  const float bottom = a.y + a.height < b.y + b.height ? a.y + a.height : b.y + b.height;
  if (right <= left || bottom <= top) return {left, top, 0, 0};
  return {left, top, right - left, bottom - top};
}

}  // namespace manifesto::ui
