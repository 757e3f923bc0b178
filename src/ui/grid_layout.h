// Places the visible children in equal cells, row by row from the top left.
#pragma once

#include "ui/child_layout.h"

namespace manifesto::ui {

class GridLayout : public ChildLayout {
 public:
  // Reference pixels.
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  // 0 fits as many columns as the width allows (at least one).
  int columns = 0;
  // Where the block of cells sits when the rows are narrower than the content.
  LayoutAlignment alignment = LayoutAlignment::Start;

  Vector2 Arrange(std::span<const std::unique_ptr<Widget>> children, const Rect& content,
                  const LayoutContext& context) override;
};

}  // namespace manifesto::ui
