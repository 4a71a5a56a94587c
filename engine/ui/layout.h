#pragma once

#include "engine/game_object.h"

namespace engine {

class RectTransform;

/// A component that places or sizes rectangles (its own or its children's): a layout group, a size fitter.
/// A layout rebuild calls, over a branch, every active, enabled controller's horizontal pass, children
/// before their parents, and then every vertical pass in the same order, so that a parent that sizes
/// after its children reads their new widths before it lays out heights.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

/// The sizes an element asks of the layout around it. A value below 0 is unset (the element's content
/// decides). Content values: the fields by name.
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1;
  float minHeight = -1;
  float preferredWidth = -1;
  float preferredHeight = -1;
  float flexibleWidth = -1;
  float flexibleHeight = -1;

  void Load(const Values& values) override;
};

/// What an element asks for: a set preferred size of its `LayoutElement`, else its text's own size
/// (engine/ui/text_metrics.h; the height wrapped at the element's width), else 0.
class LayoutUtility {
 public:
  static float GetPreferredWidth(const RectTransform* rect);
  static float GetPreferredHeight(const RectTransform* rect);
};

/// Layout rebuilds. `ForceRebuildLayoutImmediate` runs the controllers of the branch under `rect` now.
/// `MarkLayoutForRebuild` asks for a rebuild at the end of this frame (in the engine's pass after the
/// late frame steps), from the highest parent in an unbroken line of parents that carry layout
/// controllers, as a group laid out by its parent must be laid out again with it; a branch marked twice in
/// a frame is rebuilt once. Null or destroyed rectangles are ignored.
class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  static void MarkLayoutForRebuild(RectTransform* rect);
  /// Branches marked and not yet rebuilt.
  static int PendingCount();
};

}  // namespace engine
