// Equal cells filled left to right, then top to bottom.
#include "ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "ui/layout_context.h"
#include "ui/widget.h"

namespace manifesto::ui {

// Counts the visible children, settles the columns and rows from that count, then gives each child
// its cell in order. Sizes are scaled to window pixels first, and the returned size covers only
// the cells and the gaps between them.
Vector2 GridLayout::Arrange(std::span<const std::unique_ptr<Widget>> children, const Rect& content,
                            const LayoutContext& context) {
  const Vector2 cell = cellSize * context.scale;
  const Vector2 gap = spacing * context.scale;
  const int visible = static_cast<int>(
      std::count_if(children.begin(), children.end(), [](const auto& child) { return child->IsVisible(); }));
  int columnCount = columns;
  if (columnCount <= 0) {
    // The last column needs no gap after it, hence the added one: width 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3 columns.
    columnCount = cell.x + gap.x > 0 ? static_cast<int>(std::floor((content.width + gap.x) / (cell.x + gap.x))) : 1;
  }
  columnCount = std::max(1, std::min(columnCount, std::max(visible, 1)));
  // Rounds up: 7 children in 3 columns take 3 rows.
  const int rowCount = (visible + columnCount - 1) / columnCount;
  const float usedWidth = static_cast<float>(columnCount) * cell.x + static_cast<float>(columnCount - 1) * gap.x;
  const float usedHeight = rowCount == 0 ? 0 : static_cast<float>(rowCount) * cell.y + static_cast<float>(rowCount - 1) * gap.y;
  const float left = AlignedStart(alignment, content.x, content.width, usedWidth);

  int index = 0;
  for (const auto& child : children) {
    if (!child->IsVisible()) continue;
    const int column = index % columnCount;
    const int row = index / columnCount;
    child->LayoutAt({left + static_cast<float>(column) * (cell.x + gap.x),
                     content.y + static_cast<float>(row) * (cell.y + gap.y), cell.x, cell.y},
                    context);
    ++index;
  }
  return {visible == 0 ? 0 : usedWidth, usedHeight};
}

}  // namespace manifesto::ui
