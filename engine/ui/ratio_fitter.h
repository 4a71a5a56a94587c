#pragma once

#include "engine/game_object.h"

namespace engine {

/// Keeps its rectangle at an aspect ratio (width / height). `FitInParent`: the largest rectangle of that
/// ratio inside the parent's rectangle, centred on it. Other modes leave the rectangle alone. The size is
/// applied when the ratio or mode changes and at the end of every frame in which the parent's size changed.
///
/// Content values: "aspectMode" ("None" or "FitInParent"), "aspectRatio".
class AspectRatioFitter : public Component {
 public:
  enum class AspectMode { None, FitInParent };

  AspectMode aspectMode() const { return mode_; }
  float aspectRatio() const { return ratio_; }
  void SetAspectMode(AspectMode mode);
  void SetAspectRatio(float ratio);

  void OnEnable() override;
  void LateUpdate() override;
  void Load(const Values& values) override;

 private:
  void Apply();
  AspectMode mode_ = AspectMode::None;
  float ratio_ = 1;
  float parent_w_ = -1, parent_h_ = -1;
};

}  // namespace engine
