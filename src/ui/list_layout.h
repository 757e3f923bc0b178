// Stacks the visible children in one column or one row with spacing between them.
#pragma once

#include <vector>

#include "ui/child_layout.h"

namespace manifesto::ui {

enum class ListDirection { Vertical, Horizontal };

class ListLayout : public ChildLayout {
 public:
  ListDirection direction = ListDirection::Vertical;
  // Reference pixels between neighbours.
  float spacing = 0;
  // Children fill the cross axis (the width of a column); otherwise they keep their own size
  // and take the cross alignment.
  bool stretchCross = true;
  LayoutAlignment mainAlignment = LayoutAlignment::Start;
  LayoutAlignment crossAlignment = LayoutAlignment::Start;

  Vector2 Arrange(std::span<const std::unique_ptr<Widget>> children, const Rect& content,
                  const LayoutContext& context) override;

 private:
  // Kept between layouts so that laying out again does not allocate.
  std::vector<Vector2> sizes_;
};

}  // namespace manifesto::ui
