#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

/// Follows a fraction of another object's movement: after every frame step in which the target moved by
/// d, this object moves by d x `weight`. The target's last position starts at the origin. Each move is
/// written to the log.
///
/// Content fields: "target", "weight".
class MirrorTargetMovement : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  float weight = 1;

  void Load(const engine::Values& values) override;
  void LateUpdate() override;

 private:
  engine::Vector3 last_target_position_;
};
