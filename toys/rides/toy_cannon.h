#pragma once

#include "engine/content.h"
#include "toys/framework/toy_base.h"

/// The cannon's states.
enum class CannonStates { Idle = 0, Ready = 1 };

/// The cannon: a pet in it stays until the player aims and lets go. Dragging from the cannon (while the
/// house camera is not being panned) turns the barrel towards the finger, never lower than 0.8 above
/// nor more than 1 to either side of its pivot; letting go fires the pet along the barrel with
/// `shootForce`. A barrel pointing exactly straight up fires half a degree off. The ride timer and a
/// swipe never take the pet out.
///
/// Content fields (besides the base's): "pivotRotTransform", "shootForce", "shootFx" (template, optional),
/// "fakePivot". The base's "smoothTime" damps the barrel.
class ToyCannon : public ToyBase {
 public:
  static constexpr float MIN_AIM_X = -1, MAX_AIM_X = 1;
  static constexpr float MIN_AIM_Y = 0.8f, MAX_AIM_Y = 5;
  /// The barrel's angle when it points exactly straight up as it fires.
  static constexpr float STRAIGHT_UP_SHOT = 0.5f;

  CannonStates cannonState = CannonStates::Idle;
  PipTouchPtr touch;
  bool dragging = false;
  engine::Ref<engine::GameObject> pivotRotTransform;
  float shootForce = 0;
  float rotationVelocity = 0;
  engine::Prefab shootFx;
  engine::Ref<engine::GameObject> fakePivot;

  void BeginEquip(engine::GameObject* obj) override;
  void EndEquip() override;
  /// Does nothing: only the shot ends the ride.
  void BeginRemove() override {}
  /// The shot.
  void EndRemove() override;
  void EquipedUpdate() override;
  void OnTouch(const PipTouchPtr& touch) override;
  void Load(const engine::Values& values) override;

 private:
  void Aim();
};
