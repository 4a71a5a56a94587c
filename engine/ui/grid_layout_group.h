#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/layout.h"

namespace engine {

/// Places its active children in a grid of equal cells, filled row by row from the top left corner:
/// child i goes to column i mod columns, row i / columns. The column count follows the constraint: fixed
/// (`FixedColumnCount`), the child count divided by a fixed row count rounded up (`FixedRowCount`), or as
/// many as fit the rectangle's width (`Flexible`). Every cell is `cellSize`, `spacing` apart.
///
/// Content values: "cellSize", "spacing", "constraint" ("Flexible", "FixedColumnCount", "FixedRowCount"),
/// "constraintCount".
class GridLayoutGroup : public Component, public ILayoutController {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  /// The column count the grid uses now (at least 1).
  int Columns() const;

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  void Load(const Values& values) override;
};

}  // namespace engine
