// Drawing of a plain, rounded or outlined rectangle.
#include "ui/panel.h"

#include <algorithm>

#include "platform/renderer.h"
#include "ui/draw_context.h"

namespace manifesto::ui {

Panel::Panel(std::string id, Color fillColor) : Widget(std::move(id)), fill(fillColor) {
  SetBlocksRaycasts(true);
}

void Panel::MakeModalBlocker() {
  Stretch();
  SetModalBlocker(true);
}

void Panel::DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const {
  Renderer& renderer = context.renderer();
  const Rect rect = transform.Apply(LayoutRect());
  const float pixels = LayoutScale() * transform.scale;
  if (cornerRadius > 0 && outlineThickness > 0) {
    // The renderer outlines square corners only, so a rounded outline is the outline colour's
    // rounded rectangle with the fill inset over it; the fill must then be opaque to hide it.
    const float inset = outlineThickness * pixels;
    renderer.FillRoundedRect(rect, cornerRadius * pixels, Faded(outlineColor, alpha));
    const Rect inner{rect.x + inset, rect.y + inset, rect.width - 2 * inset, rect.height - 2 * inset};
    renderer.FillRoundedRect(inner, std::max(0.0f, cornerRadius * pixels - inset), Faded(fill, alpha));
    return;
  }
  if (fill.a > 0) {
    if (cornerRadius > 0) {
      renderer.FillRoundedRect(rect, cornerRadius * pixels, Faded(fill, alpha));
    } else {
      renderer.FillRect(rect, Faded(fill, alpha));
    }
  }
  if (outlineThickness > 0) renderer.OutlineRect(rect, outlineThickness * pixels, Faded(outlineColor, alpha));
}

}  // namespace manifesto::ui
