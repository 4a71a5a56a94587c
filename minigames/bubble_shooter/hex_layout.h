#pragma once

#include "engine/math.h"
#include "minigames/bubble_shooter/bubble_types.h"

namespace BubbleShooter {

/// Neighbour directions of a cell, in the order the tiles keep them.
enum Direction { Left = 0, UpperLeft = 1, UpperRight = 2, Right = 3, LowerRight = 4, LowerLeft = 5 };
constexpr int DirectionCount = 6;

/// The cell of `cell`'s neighbour in `direction`.
Cell Neighbour(Cell cell, int direction);

/// Cell to local position and back for the field's hexagonal layout: cells `cellWidth` apart along a row,
/// rows `rowHeight` apart upward, odd rows shifted half a cell to the right. Cell (0, 0) sits at the origin.
struct HexLayout {
  float cellWidth = 1.0f;
  float rowHeight = 0.8660254f;  // touching circles of diameter `cellWidth`

  engine::Vector2 CellToLocal(Cell cell) const;
  /// The cell whose centre is nearest to `local` (ties go to the lower row, then the left cell).
  Cell LocalToCell(engine::Vector2 local) const;
};

}  // namespace BubbleShooter
