#pragma once

#include "engine/game_object.h"

/// Grows an element as the canvas gets wider than it: every frame its uniform scale is
/// (canvas width - own width) / canvas width + 1.
class ScalerUI : public engine::Component {
 public:
  engine::Ref<engine::GameObject> canvasTransform;
  engine::Ref<engine::GameObject> rectTransform;  // this object when unset

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Update() override { Apply(); }

 private:
  void Apply();
};
