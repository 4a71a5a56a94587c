/*
 * Turns a finger's screen point into world positions and decides once whether it swiped. The
 * constructors take the start point and time, and later updatePos calls compare against them.
 */
#include "shell/input/pip_touch.h"

#include "engine/time.h"

using engine::Vector2;
using engine::Vector3;

PipTouch::PipTouch(const engine::Touch& t, engine::Camera* camera) : touch(t), camSpace(camera) {
  active = true;
  updatePos();
  startPos = pos;
  started = true;
  startTime = engine::Time::time();
}

PipTouch::PipTouch(float x, float y, engine::Camera* camera) : camSpace(camera) {
  touch = engine::Touch{};
  touch.position = {x, y};
  active = true;
  updatePos();
  startPos = WorldPoint({x, y});
  started = true;
  startTime = engine::Time::time();
}

Vector3 PipTouch::WorldPoint(Vector2 screen) const {
  if (engine::Camera* cam = camSpace.get()) return cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {screen.x, screen.y, 0};
}

void PipTouch::updatePos() {
  Vector2 p = touch.position;
  pos = WorldPoint(p);
  screenPos = {p.x, p.y, 0};
  currentPos = screenPos;

  // The constructors call this before the start point and time are set, so the swipe test must
  // wait.
  if (!started) return;  // still being made
  if (!swipeTested && engine::Time::time() > startTime + 0.05) {
    swipeTested = true;
    swipeDistance = Vector2::Distance({startPos.x, startPos.y}, {pos.x, pos.y});
    if (swipeDistance >= swipeDistanceThreshold) {
      Vector2 d{prevPos.x - currentPos.x, prevPos.y - currentPos.y};
      float m = d.Magnitude();
      // A finger that rested since the last update gives length 0; the check avoids dividing by
      // it.
      swipeDirection = m > 0 ? d / m : Vector2{};
      gesture = TouchGesture::Swipe;
    }
  }
  prevPos = screenPos;
}
