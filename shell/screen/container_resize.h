#pragma once

#include <vector>

#include "engine/game_object.h"

/// Sizes an element after others, every frame. With `aspectRatio`: it keeps its starting shape and scales
/// with the widths of `aspectTarget` and `aspectTarget2` (less `aspectPadding`) relative to its starting
/// width, within `aspectLimit` (min, max). Without: its height is the sum of the heights of the active
/// elements of `rtList` plus `padding`.
class ContainerResize : public engine::Component {
 public:
  engine::Ref<engine::GameObject> rTransform;  // this object when unset
  std::vector<engine::Ref<engine::GameObject>> rtList;
  float padding = 0;
  bool aspectRatio = false;
  float aspectPadding = 0;
  engine::Vector2 aspectLimit{0, 1};
  engine::Ref<engine::GameObject> aspectTarget;
  engine::Ref<engine::GameObject> aspectTarget2;
  float aspect = 1;
  float startSize = 0;

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;
};
