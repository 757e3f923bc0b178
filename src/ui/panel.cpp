// Drawing of a plain, rounded or outlined rectangle.
#include "ui/panel.h"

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
