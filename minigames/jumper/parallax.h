#pragma once

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/ref.h"

/// A background layer that follows its target sideways at a rate: after every frame its x moves by the
/// target's change of x ÷ ((1 − `rate`) ÷ 100). A move that is not a finite number (a rate of 1) puts the
/// layer at x 0 instead. Content fields: "target" (object), "rate".
class Parallax : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  float rate = 0;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void LateUpdate() override;

 private:
  float lastTargetX_ = 0;
};
