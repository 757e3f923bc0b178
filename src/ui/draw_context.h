// What a widget needs while drawing: the renderer and nested clip rectangles.
#pragma once

#include <vector>

#include "platform/math_types.h"
#include "platform/renderer.h"

namespace manifesto::ui {

// A colour with its alpha multiplied by a widget's alpha.
constexpr Color Faded(Color color, float alpha) { return color.WithAlpha(color.a * alpha); }

class DrawContext {
 public:
  // Starts a drawing pass with no clip; `intoCache` for a pass that draws a cached subtree, inside
  // which no widget is cached again.
  void Begin(Renderer& renderer, bool intoCache = false);
  Renderer& renderer() const { return *renderer_; }
  bool IntoCache() const { return intoCache_; }

  // Clips to the overlap of the rectangle with the current clip.
  void PushClip(const Rect& clip);
  void PopClip();
  // Hands the current clip to the renderer again, after drawing elsewhere reset it.
  void RestoreClip();
  // Whether anything drawn inside the rectangle would show.
  bool IsVisible(const Rect& rect) const;

 private:
  Renderer* renderer_ = nullptr;
  bool intoCache_ = false;
  // Kept between passes so that drawing does not allocate.
  std::vector<Rect> clips_;
};

}  // namespace manifesto::ui
