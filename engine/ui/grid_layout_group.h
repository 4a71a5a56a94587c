#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/layout.h"

namespace engine {

class RectTransform;

/// Space kept free inside a rectangle's edges, in its own units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }

  /// Reads "padding" [left, right, top, bottom] into `out` (kept, with one warning naming `owner`, when the
  /// value is not four numbers; kept silently when absent).
  static void Read(const Values& values, const char* owner, RectOffset& out);
};

/// Places its children in a grid of equal cells, row by row from the upper left: the active children with
/// a RectTransform (and no `LayoutElement` that ignores layout), in sibling order. Each child is anchored
/// to the upper left corner and sized to `cellSize`; cells are `spacing` apart, inside `padding`. The
/// column count is `constraintCount` with `FixedColumnCount` (at least 1), else as many cells as fit the
/// width. `childAlignment` shifts the block of columns left, to the centre or right within the padding.
///
/// The grid lays out in the engine's layout rebuild (engine/ui/layout.h). It asks for one when it is
/// enabled and at the end of any frame in which its set of laid-out children or its width changed (a
/// child shown or hidden, added or destroyed); `SetDirty` asks for one after other changes.
/// Content values: "padding" [left, right, top, bottom], "cellSize", "spacing", "constraint"
/// ("Flexible", "FixedColumnCount" or "FixedRowCount"), "constraintCount", "childAlignment" ("UpperLeft", "UpperCenter",
/// "UpperRight").
class GridLayoutGroup : public Component, public ILayoutController {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  enum class Alignment { UpperLeft, UpperCenter, UpperRight };

  RectOffset padding;
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  Alignment childAlignment = Alignment::UpperLeft;

  /// The number of columns the grid lays out.
  int ColumnCount() const;
  /// Asks for a layout rebuild at the end of this frame.
  void SetDirty();

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  void OnEnable() override;
  void LateUpdate() override;
  void Load(const Values& values) override;

 private:
  std::vector<RectTransform*> RectChildren() const;
  std::vector<const RectTransform*> laid_out_;  // the children of the last layout, in order
  float laid_out_width_ = -1;
};

}  // namespace engine
