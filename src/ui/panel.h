// A filled rectangle, optionally rounded and outlined: the background of menus and popups.
#pragma once

#include "platform/math_types.h"
#include "ui/widget.h"

namespace manifesto::ui {

class Panel : public Widget {
 public:
  explicit Panel(std::string id = {}, Color fill = {0, 0, 0, 0.6f});

  Color fill;
  // Reference pixels.
  float cornerRadius = 0;
  // No outline while the thickness (reference pixels) is 0. A rounded panel draws its outline
  // under the fill, so it needs an opaque fill.
  Color outlineColor{1, 1, 1, 1};
  float outlineThickness = 0;

  // Stretches over the whole parent and blocks everything below while visible.
  void MakeModalBlocker();

 protected:
  void DrawSelf(DrawContext& context, const VisualTransform& transform, float alpha) const override;
};

}  // namespace manifesto::ui
