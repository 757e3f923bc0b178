/*
 * Fills the screen with one rectangle, or with up to four around the clear window, all sharing the
 * same rounded edges so that neighbours meet exactly.
 */
#include "ui/views/tutorial/tutorial_shade.h"

#include <algorithm>
#include <cmath>

#include "platform/renderer.h"
#include "ui/draw_context.h"
#include "ui/visual_transform.h"

namespace manifesto {

TutorialShade::TutorialShade(std::string id, Color shade) : ui::Widget(std::move(id)), color(shade) {
  SetBlocksRaycasts(false);
  Stretch();
}

void TutorialShade::DrawSelf(ui::DrawContext& context, const ui::VisualTransform& transform, float alpha) const {
  Renderer& renderer = context.renderer();
  const Color shade = ui::Faded(color, alpha);
  const Rect screen = transform.Apply(LayoutRect());
  const float left = std::round(screen.x), top = std::round(screen.y);
  const float right = std::round(screen.x + screen.width), bottom = std::round(screen.y + screen.height);
  const auto fill = [&](float fromX, float fromY, float toX, float toY) {
    // A side without area, such as the one beside a window touching the screen's edge, is not
    // drawn.
    if (toX > fromX && toY > fromY) renderer.FillRect({fromX, fromY, toX - fromX, toY - fromY}, shade);
  };
  if (!window_) {
    fill(left, top, right, bottom);
    return;
  }
  const Rect window = transform.Apply(*window_);
  const float windowLeft = std::clamp(std::round(window.x), left, right);
  // Clamped from windowLeft, so the width cannot turn negative. On a screen from 0 to 1000, a
  // window at 1100 collapses to 1000 on both edges and the left side covers the full width.
  const float windowRight = std::clamp(std::round(window.x + window.width), windowLeft, right);
  const float windowTop = std::clamp(std::round(window.y), top, bottom);
  const float windowBottom = std::clamp(std::round(window.y + window.height), windowTop, bottom);
  fill(left, top, right, windowTop);
  fill(left, windowBottom, right, bottom);
  fill(left, windowTop, windowLeft, windowBottom);
  fill(windowRight, windowTop, right, windowBottom);
}

}  // namespace manifesto
