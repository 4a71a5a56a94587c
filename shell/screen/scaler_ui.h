#pragma once

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

/// Grows an element as the canvas gets wider than it: every frame its uniform scale is
/// (canvas width - own width) / canvas width + 1.
class ScalerUI : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> canvasTransform;
  engine::Ref<engine::RectTransform> rectTransform;  // its own when unset

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Update() override { Apply(); }

 private:
  void Apply();
};
