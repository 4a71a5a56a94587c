#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics2d/collider2d.h"
#include "engine/ref.h"
#include "shell/input/pip_touch.h"
#include "shell/input/touch_receivers.h"

/// One sticker placed on the hat. A finger (from the touch dispatcher, or handed over by the strip) drags
/// it: it keeps the offset between its position and the finger, comes to the front of the stack and lies
/// at depth `forceZ` while dragged. Released where it overlaps nothing (`IsOnHat`: neither the hat nor
/// another sticker), it leaves the controller's list, plays `DecorateRemoveItem` and is destroyed.
class PostcardStamp : public engine::Component, public ITouchReceiver {
 public:
  enum class State { NONE = 0, DRAG = 1 };

  int touchId = 0;
  State state = State::NONE;
  engine::Vector3 touchOffset;
  PipTouchPtr touch;
  float forceZ = 0;
  engine::Ref<engine::PolygonCollider2D> myCollider;

  void OnTouch(const PipTouchPtr& touch) override;
  /// Whether a box the size of its collider's bounds, at its position, overlaps any other collider.
  bool IsOnHat();
  /// Destroys the sticker (for scene bindings).
  void ApplyStamp();

  void Update() override;
};
