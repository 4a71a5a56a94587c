/*
 * Sets the pitch's obstacles in motion once they are at the common depth. A moving barrier gets
 * one endless tween, while a rotating one starts a new tween after each turn.
 */
#include "minigames/football/football_obstacles.h"

#include <string>

#include "engine/content.h"
#include "engine/log.h"

void SetFootballDepth(engine::Transform* transform) {
  if (!transform) return;
  engine::Vector3 p = transform->position();
  transform->SetPosition({p.x, p.y, FOOTBALL_DEPTH});
}

void MovingBarier::Load(const engine::Values& v) {
  v.Get("speed", speed);
  v.Get("amplitude", amplitude);
  v.Get("pivot", pivot);
  std::string ease;
  if (v.Get("easeType", ease) && !engine::ParseEase(ease, easeType)) {
    engine::Log::Warning("MovingBarier: unknown easeType \"" + ease + "\", moving linearly");
    easeType = engine::Ease::Linear;
  }
}

void MovingBarier::Start() {
  SetZPosition();
  engine::Transform* moving = pivot ? pivot->transform() : transform();
  // A speed-based slide needs a positive speed and some distance; otherwise motion_ stays empty.
  if (speed <= 0 || amplitude == 0) return;
  // The end point is relative to the starting local y: from 1 with amplitude 3 it slides to 4 and
  // back.
  motion_ = engine::Tweens::MoveLocalY(moving, moving->localPosition().y + amplitude, speed)
      .SetSpeedBased()
      .SetEase(easeType)
      .SetLoops(-1, engine::LoopType::PingPong);
}

void RotatingObstacle::Load(const engine::Values& v) {
  v.Get("rotationAmount", rotationAmount);
  v.Get("speed", speed);
  v.Get("rotationInterval", rotationInterval);
}

void RotatingObstacle::Start() {
  SetZPosition();
  RotateOnce();
}

void RotatingObstacle::RotateOnce() {
  engine::Ref<RotatingObstacle> self = this;
  // Each step is a new tween, so the delay comes before every turn: by default 1 second of waiting
  // and 1 of turning, or 8 seconds for a full circle.
  turn_ = engine::Tweens::RotateAround(transform(), {0, 0, 1}, -rotationAmount, speed)
              .SetEase(engine::Ease::InOutSine)
              .SetDelay(rotationInterval)
              .OnComplete([self] {
                if (self) self->RestartRotation();
              });
}
