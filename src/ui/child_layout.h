// A stacking layout that places a widget's visible children instead of their anchors.
#pragma once

#include <memory>
#include <span>

#include "platform/math_types.h"

namespace manifesto::ui {

class Widget;
struct LayoutContext;

enum class LayoutAlignment { Start, Center, End };

class ChildLayout {
 public:
  virtual ~ChildLayout() = default;

  // Lays out every visible child inside `content` (window pixels) and returns the size, in
  // window pixels, that the children and the spacing between them take.
  virtual Vector2 Arrange(std::span<const std::unique_ptr<Widget>> children, const Rect& content,
                          const LayoutContext& context) = 0;
};

// Where a run of `used` pixels starts inside `available` pixels beginning at `start`.
constexpr float AlignedStart(LayoutAlignment alignment, float start, float available, float used) {
  switch (alignment) {
    case LayoutAlignment::Start: return start;
    case LayoutAlignment::Center: return start + (available - used) / 2;
    case LayoutAlignment::End: return start + available - used;
  }
  return start;
}

}  // namespace manifesto::ui
