#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

/// Sizes an element after others, every frame. With `aspectRatio`: it keeps its starting shape and scales
/// with the widths of `aspectTarget` and `aspectTarget2` (less `aspectPadding`) relative to its starting
/// width, within `aspectLimit` (min, max). Without: its height is the sum of the heights of the active
/// elements of `rtList` plus `padding`.
class ContainerResize : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> rTransform;  // its own when unset
  std::vector<engine::Ref<engine::RectTransform>> rtList;
  float padding = 0;
  bool aspectRatio = false;
  float aspectPadding = 0;
  engine::Vector2 aspectLimit{0, 1};
  engine::Ref<engine::RectTransform> aspectTarget;
  engine::Ref<engine::RectTransform> aspectTarget2;
  float aspect = 1;
  float startSize = 0;

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;
};
