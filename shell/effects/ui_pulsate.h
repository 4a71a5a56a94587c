#pragma once

#include "engine/game_object.h"

/// Pulses its object every frame: uniform scale = base + sin(`frequency` x game time) x `amplitude`, the
/// base being `scale` when `customScale` is set and 1 otherwise.
class UIPulsate : public engine::Component {
 public:
  float frequency = 3;
  float amplitude = 0.05f;
  float scale = 1;
  bool customScale = false;

  void Load(const engine::Values& values) override;
  void Update() override;
};
