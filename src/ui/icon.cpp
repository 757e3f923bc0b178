// Drawing of an icon-font glyph.
#include "ui/icon.h"

#include "platform/renderer.h"
#include "ui/draw_context.h"

namespace manifesto::ui {

// Draws its glyph in the layout rectangle after the visual transform, fading the colour by the
// inherited alpha; a glyph of 0 returns before anything reaches the renderer.
Icon::Icon(std::string id, char32_t iconGlyph, Color iconColor)
    : Widget(std::move(id)), glyph(iconGlyph), color(iconColor) {
  SetBlocksRaycasts(true);
}

void Icon::DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const {
  if (glyph == 0) return;
  context.renderer().DrawIcon(glyph, transform.Apply(LayoutRect()), Faded(color, alpha));
}

}  // namespace manifesto::ui
