#pragma once

#include "engine/content.h"
#include "engine/game_object.h"

/// Scenery of the Jumper's sky: flies along its own up direction at `speed` units per second.
/// Content field: "speed".
class JumperRocket : public engine::Component {
 public:
  float speed = 1;

  void Load(const engine::Values& values) override { values.Get("speed", speed); }
  void Update() override;
};
