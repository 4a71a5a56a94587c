#pragma once

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

/// The base of interface components that react to their rectangle's size. Once a frame, after the late
/// frame steps of the other components (this one's late step runs last), it compares its object's
/// rectangle size with the size it saw before and calls `OnRectTransformDimensionsChange` when it differs.
/// The first look (on its first late step) only takes the size. Objects without a `RectTransform` never
/// change size.
class UIBehaviour : public Component {
 public:
  /// Called when the rectangle's size has changed since the last look.
  virtual void OnRectTransformDimensionsChange() {}

  void LateUpdate() override;
  int ExecutionOrder() const override { return 10000; }

 private:
  bool seen_ = false;
  Vector2 size_;
};

}  // namespace engine
