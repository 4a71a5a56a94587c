#pragma once

#include <memory>

#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/math.h"
#include "engine/ref.h"

enum class TouchGesture { None = 0, Swipe = 1 };

/// One finger's touch record. The dispatcher (`InputManager`) makes it when the finger lands, hands it
/// to exactly one receiver and refreshes it every frame until the finger lifts; receivers keep the shared
/// record and read the finger's phase, positions and gesture from it.
///
/// The swipe gesture is decided once, at the first update more than 0.05 s after the record was made:
/// a finger then 0.2 world units or more from where it began is a swipe, pointing from its current
/// screen position back to its previous one.
class PipTouch {
 public:
  /// A record for a finger that just landed.
  PipTouch(const engine::Touch& touch, engine::Camera* camera);
  /// A record for a screen point without a finger (code that opens something as if it were tapped).
  PipTouch(float x, float y, engine::Camera* camera);

  /// Refreshes `pos`, `screenPos` and `currentPos` from `touch` and runs the swipe test.
  void updatePos();

  engine::Touch touch;
  engine::Ref<engine::Camera> camSpace;
  engine::Vector3 pos;
  engine::Vector3 screenPos;
  engine::Vector3 startPos;
  bool active = true;
  TouchGesture gesture = TouchGesture::None;
  double startTime = 0;
  float swipeDistanceThreshold = 0.2f;
  bool swipeTested = false;
  engine::Vector3 prevPos;
  engine::Vector3 currentPos;
  engine::Vector2 swipeDirection;
  float swipeDistance = 0;
  /// Set once the start position is known (a start at the world origin is still a start).
  bool started = false;
  /// Set when the dispatcher retired the record without a normal lift (the finger was cancelled or lost,
  /// or the scene opened a popup over it): the phase then reads Ended, but it is no click.
  bool canceled = false;

 private:
  engine::Vector3 WorldPoint(engine::Vector2 screen) const;
};

using PipTouchPtr = std::shared_ptr<PipTouch>;
