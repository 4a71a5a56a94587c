/*
 * Maps cells of a staggered grid to positions and back. CellToLocal defines the layout, and
 * LocalToCell inverts it by comparing the centres around a point; the world versions add the
 * object's transform on either side.
 */
#include "engine/grid.h"

#include <cmath>

#include "engine/content.h"

namespace engine {
namespace {
// The low bit is also set for negative odd rows, where y % 2 would give -1.
bool Odd(int y) { return (y & 1) != 0; }
}  // namespace

Vector3 Grid::CellToLocal(Vector3Int c) const {
  const float shift = Odd(c.y) ? 0.5f : 0.0f;
  return {(static_cast<float>(c.x) + shift) * cellSize.x, static_cast<float>(c.y) * cellSize.y,
          static_cast<float>(c.z) * cellSize.z};
}

Vector3Int Grid::LocalToCell(Vector3 local) const {
  // Both sizes are divisors below.
  if (cellSize.x == 0 || cellSize.y == 0) return {};
  const int below = static_cast<int>(std::floor(local.y / cellSize.y));
  const int z = cellSize.z != 0 ? static_cast<int>(std::lround(local.z / cellSize.z)) : 0;
  Vector3Int best;
  float bestDistance = 0;
  bool found = false;
  for (int y = below; y <= below + 1; ++y) {
    const float shift = Odd(y) ? 0.5f : 0.0f;
    // Takes the row's shift off first, so x0 and x0 + 1 are the centres on either side of the
    // point.
    const int x0 = static_cast<int>(std::floor(local.x / cellSize.x - shift));
    for (int x = x0; x <= x0 + 1; ++x) {
      const Vector3 centre = CellToLocal({x, y, 0});
      const float dx = centre.x - local.x, dy = centre.y - local.y;
      const float d = dx * dx + dy * dy;
      // Strictly less keeps the earlier candidate on a tie, so the loop order decides ties.
      if (!found || d < bestDistance) {
        best = {x, y, z};
        bestDistance = d;
        found = true;
      }
    }
  }
  return best;
}

Vector3 Grid::CellToWorld(Vector3Int cell) const {
  const Vector3 local = CellToLocal(cell);
  return transform() ? transform()->TransformPoint(local) : local;
}

Vector3Int Grid::WorldToCell(Vector3 world) const {
  return LocalToCell(transform() ? transform()->InverseTransformPoint(world) : world);
}

void Grid::Load(const Values& v) { v.Get("cellSize", cellSize); }

}  // namespace engine
