// One glyph of the icon font, fitted into the widget's rectangle.
#pragma once

#include "platform/math_types.h"
#include "ui/widget.h"

namespace manifesto::ui {

class Icon : public Widget {
 public:
  explicit Icon(std::string id = {}, char32_t glyph = 0, Color color = {1, 1, 1, 1});

  // A code point of the icon font; 0 draws nothing.
  char32_t glyph;
  Color color;

 protected:
  void DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const override;
};

}  // namespace manifesto::ui
