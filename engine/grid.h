#pragma once

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

struct Vector3Int {
  int x = 0, y = 0, z = 0;
  bool operator==(const Vector3Int&) const = default;
};

/// A grid of hexagonal cells on its object: cells `cellSize.x` apart along a row, rows `cellSize.y` apart
/// upward, odd rows (negative ones too) shifted half a cell to the right; cell (0, 0) at the object's origin.
/// A cell's z is a depth index, `cellSize.z` apart (0 by default: every depth lies in the grid's plane).
/// World positions go through the object's transform, so the cells move, turn and scale with it.
///
/// Content fields: "cellSize" ([x, y, z]).
class Grid : public Component {
 public:
  Vector3 cellSize{1.0f, 0.8660254f, 0.0f};

  Vector3 CellToLocal(Vector3Int cell) const;
  /// The cell whose centre is nearest to `local` in the grid's plane (ties go to the lower row, then the
  /// left cell); its z is the nearest depth (0 when `cellSize.z` is 0).
  Vector3Int LocalToCell(Vector3 local) const;
  Vector3 CellToWorld(Vector3Int cell) const;
  Vector3Int WorldToCell(Vector3 world) const;
  /// The centre of a cell in world space (the same as `CellToWorld`: the cell's origin is its centre).
  Vector3 GetCellCenterWorld(Vector3Int cell) const { return CellToWorld(cell); }

  void Load(const Values& values) override;
};

}  // namespace engine
