#include "minigames/bubble_shooter/hex_layout.h"

#include <cmath>

namespace BubbleShooter {

Cell Neighbour(Cell c, int direction) {
  const bool odd = IsOddRow(c.y);
  // On an odd row the cells above and below are the same column and the one to its right; on an even row
  // the one to its left and the same column.
  const int leftUp = odd ? c.x : c.x - 1;
  switch (direction) {
    case Left: return {c.x - 1, c.y, c.z};
    case UpperLeft: return {leftUp, c.y + 1, c.z};
    case UpperRight: return {leftUp + 1, c.y + 1, c.z};
    case Right: return {c.x + 1, c.y, c.z};
    case LowerRight: return {leftUp + 1, c.y - 1, c.z};
    case LowerLeft: return {leftUp, c.y - 1, c.z};
    default: return c;
  }
}

engine::Vector2 HexLayout::CellToLocal(Cell c) const {
  const float shift = IsOddRow(c.y) ? 0.5f : 0.0f;
  return {(static_cast<float>(c.x) + shift) * cellWidth, static_cast<float>(c.y) * rowHeight};
}

Cell HexLayout::LocalToCell(engine::Vector2 local) const {
  const int below = static_cast<int>(std::floor(local.y / rowHeight));
  Cell best;
  float bestDistance = 0;
  bool found = false;
  for (int y = below; y <= below + 1; ++y) {
    const float shift = IsOddRow(y) ? 0.5f : 0.0f;
    const int x0 = static_cast<int>(std::floor(local.x / cellWidth - shift));
    for (int x = x0; x <= x0 + 1; ++x) {
      const Cell c{x, y, 1};
      const float d = (CellToLocal(c) - local).SqrMagnitude();
      if (!found || d < bestDistance) {
        best = c;
        bestDistance = d;
        found = true;
      }
    }
  }
  return best;
}

}  // namespace BubbleShooter
