#pragma once

#include "engine/game_object.h"

/// Shrinks the owl picture for portrait screens: when it starts in portrait, `owl` is scaled to 0.3 on x
/// and y (z kept).
class OrientationFix : public engine::Component {
 public:
  engine::Ref<engine::GameObject> owl;

  void Load(const engine::Values& values) override;
  void Start() override;
};
