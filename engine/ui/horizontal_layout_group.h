#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout.h"

namespace engine {

class RectTransform;

/// Places its children in one row from the left: the active children with a RectTransform (and no
/// `LayoutElement` that ignores layout), in sibling order, each anchored at its parent's left edge (its
/// vertical anchors and position are kept), `spacing` apart, starting `padding.left` in. Each keeps its own
/// width. An inactive child takes no room, so hiding one closes the gap.
///
/// The row lays out in the engine's layout rebuild (engine/ui/layout.h), which runs at the end of the frame:
/// it asks for one when it is enabled and at the end of any frame in which its set of laid-out children
/// changed (a child shown or hidden, added or destroyed); `SetDirty` asks for one after other changes.
/// Content values: "padding" [left, right, top, bottom], "spacing".
class HorizontalLayoutGroup : public Component, public ILayoutController {
 public:
  RectOffset padding;
  float spacing = 0;

  /// Asks for a layout rebuild at the end of this frame.
  void SetDirty();

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override {}
  void OnEnable() override;
  void LateUpdate() override;
  void Load(const Values& values) override;

 private:
  std::vector<RectTransform*> RectChildren() const;
  std::vector<const RectTransform*> laid_out_;  // the children of the last layout, in order
};

}  // namespace engine
