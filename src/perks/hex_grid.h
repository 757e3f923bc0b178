// The hexagon grid the perk tree is laid out on: columns overlap by a quarter of a cell and odd
// columns sit half a cell higher.
#pragma once

#include "platform/math_types.h"

namespace manifesto {

// The centre of column `column`, row `row`, relative to cell (0, 0), for cells of size `cell`
// (the slot picture's extent plus the padding).
constexpr Vector2 HexCellPosition(int column, int row, Vector2 cell) {
  const float lift = column % 2 != 0 ? cell.y / 2 : 0.0f;
  return {cell.x * static_cast<float>(column) * 0.75f, cell.y * static_cast<float>(row) + lift};
}

}  // namespace manifesto
