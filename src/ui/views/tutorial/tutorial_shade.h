// A colour over the whole screen that may leave one window clear: the tutorial's darkening and
// its mask. The sides around the window are drawn on whole pixels, because a side whose edge fell
// between two pixels would be rounded on its own and leave a light seam or a dark line against
// the next side. It never takes the pointer.
#pragma once

#include <optional>
#include <string>

#include "platform/math_types.h"
#include "ui/widget.h"

namespace manifesto {

class TutorialShade final : public ui::Widget {
 public:
  TutorialShade(std::string id, Color color);

  Color color;
  // The clear window in window pixels; none shades everything.
  void SetWindow(const std::optional<Rect>& window) { window_ = window; }
  const std::optional<Rect>& Window() const { return window_; }

 protected:
  void DrawSelf(ui::DrawContext& context, const ui::VisualTransform& transform, float alpha) const override;

 private:
  std::optional<Rect> window_;
};

}  // namespace manifesto
