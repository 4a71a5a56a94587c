#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "shell/input/touch_receivers.h"

/// The toilet's flush button: a click presses it in (an elastic tween to `clickScale` over 0.2 s, then
/// back to the scale it started with over 0.5 s) and flushes the toilet.
///
/// Content fields: "toilet" (the toilet's object), "clickScale" ([x, y]).
class ToiletButton : public engine::Component, public IClickReceiver {
 public:
  /// The toilet (an `IToilet`).
  engine::Ref<engine::Component> toilet;
  engine::Vector2 clickScale{0.9f, 0.9f};
  engine::Vector3 originalScale{1, 1, 1};

  void OnClick() override;
  void ScaleBack();

  void Load(const engine::Values& values) override;
  void Start() override;
};
