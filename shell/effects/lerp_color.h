#pragma once

#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "shell/effects/lerp_cycle.h"
#include "shell/effects/lerp_types.h"

/// Blinks a picture between two colours, driven every frame by game time. The colour goes to `image` (an
/// interface image) and to `sprite` (any other coloured picture), whichever are set.
class LerpColor : public engine::Component {
 public:
  engine::Color startColor = engine::Color::white();
  engine::Color endColor{1, 0, 0, 1};
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Graphic> sprite;
  float lerpSpeed = 5;
  LerpState lerpState = LerpState::Neutral;
  engine::Color lerpedColor = engine::Color::white();
  LerpCycle cycle;

  void StartLerp();
  void StartLerp(float delay);
  void StartCustomLerp(LerpState state, float lerpSpeed, int lerpCount);
  void EndLerp();

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;

 private:
  void Apply(engine::Color c);
};
