#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "shell/input/touch_receivers.h"

/// Lets the player drag a room object around the floor. The touch routing hands it the record of a finger
/// that lands on it; every frame while dragging, the object follows the finger's travel (x along the
/// room, the finger's height as depth), kept inside the room and between depths 0.4 and 2.8, on the floor.
class DecorateObject : public engine::Component, public ITouchReceiver {
 public:
  static constexpr float MIN_DEPTH = 0.4f;
  static constexpr float MAX_DEPTH = 2.8f;

  bool dragging = false;
  PipTouchPtr touch;
  /// The pointer's world x, 0 and the pointer's world y when the drag started.
  engine::Vector3 startMousePos;
  /// The object's position when the drag started.
  engine::Vector3 startPos;
  /// Configured; not used by the dragging.
  engine::Ref<engine::GameObject> originalTransform;

  /// Starts dragging with `record`.
  void OnTouch(const PipTouchPtr& record) override;

  void Load(const engine::Values& values) override;
  void Update() override;

 private:
  engine::Vector3 PointerWorld() const;
};
