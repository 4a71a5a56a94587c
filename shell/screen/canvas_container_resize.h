#pragma once

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

/// Sizes a scroll container to its content once, on its first frame: its height becomes the span of the
/// anchored heights of `contentTransform`'s children (0 always included); its width is kept. It logs each
/// child's height and the result.
class CanvasContainerResize : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> contentTransform;
  bool updated = false;

  void Load(const engine::Values& values) override;
  void Update() override;
};
