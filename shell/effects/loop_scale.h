#pragma once

#include "engine/game_object.h"

/// Breathes: scales its object to `targetScale` on all axes and back, 1 s each way, eased in and out.
class LoopScale : public engine::Component {
 public:
  float targetScale = 0.6f;

  /// Starts the breathing from the current scale (also used to resume it after a press animation).
  void Begin();

  void Load(const engine::Values& values) override;
  void Start() override { Begin(); }
};
