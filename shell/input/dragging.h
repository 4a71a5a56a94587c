#pragma once

#include "engine/game_object.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/spring_joint.h"
#include "engine/ref.h"
#include "shell/input/pip_touch.h"

/// Drags a 3D body with a spring: while dragging, this object sits where the main camera's view ray
/// through the finger meets the plane of world depth `z`, and its spring joint pulls the body after it.
class Dragging : public engine::Component {
 public:
  engine::Ref<engine::SpringJoint> joint;  // defaults to the joint on this object
  float z = 0;
  bool dragging = false;
  PipTouchPtr touch;

  /// Connects the joint to `body` and starts following `record`.
  void dragObject(engine::Rigidbody* body, const PipTouchPtr& record);
  /// Disconnects the joint.
  void stopDragging();

  void Awake() override;
  void Update() override;
  void Load(const engine::Values& values) override;
};
