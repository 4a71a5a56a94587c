/*
 * Moves an obstacle between its two lanes with one endless tween on x, while `Update` adds the
 * spin or the bob frame by frame. `ResetInfo` restarts the crossing from where the obstacle
 * stands, so position, speed and lanes must be set before it runs.
 */
#include "minigames/jumper/jumper_obstacle.h"

#include <cmath>

#include "engine/random.h"
#include "engine/time.h"

using engine::Random;

void JumperObstacle::Load(const engine::Values& v) {
  v.Get("hitEffect", hitEffect);
  v.GetEnum("moveSpeed", moveSpeed,
            {{"Slow", JumperMoveSpeeds::Slow}, {"Normal", JumperMoveSpeeds::Normal}, {"Fast", JumperMoveSpeeds::Fast}});
  v.GetEnum("obstacleType", obstacleType,
            {{"Balloon", JumperObstacleType::Balloon}, {"Meteor", JumperObstacleType::Meteor}});
  v.Get("meshRenderer", meshRenderer);
  v.Get("pivot", pivot);
  v.Get("attachedCoin", attachedCoin);
  v.Get("slowSpeed", slowSpeed);
  v.Get("normalSpeed", normalSpeed);
  v.Get("fastSpeed", fastSpeed);
}

void JumperObstacle::Start() { ResetInfo(); }

float JumperObstacle::CrossingTime() const {
  switch (moveSpeed) {
    case JumperMoveSpeeds::Slow: return slowSpeed;
    case JumperMoveSpeeds::Fast: return fastSpeed;
    default: return normalSpeed;
  }
}

void JumperObstacle::ResetInfo() {
  if (attachedCoin) attachedCoin->ResetCollected();
  if (meshRenderer) {
    engine::Material& material = meshRenderer->material();
    material.SetFloat("_windSpeed", Random::Range(10.0f, 20.0f));
    material.SetFloat("_Curves", Random::Range(2.0f, 3.2f));
  }
  cosTime = 0;
  direction = Random::Range(0, 2) == 0 ? Direction::Right : Direction::Left;
  rotationSpeed = Random::Range(0.5f, 1.5f);
  engine::Transform* t = transform();
  const bool onRight = t->position().x > 0;
  engine::Vector3 s = t->localScale();
  // `fabs` makes the sign depend on the side alone, whatever mirroring the last crossing left:
  // positive on the right, negative on the left, where x = 0 counts too.
  t->SetLocalScale({onRight ? std::fabs(s.x) : -std::fabs(s.x), s.y, s.z});
  // The old tween ends first, or two of them would drive x at once.
  moveTween_.Kill();
  engine::Ref<JumperObstacle> self = this;
  // From x 15 with `leftX` at -15 it heads for -15; each end reached flips the picture once.
  moveTween_ = engine::Tweens::MoveX(t, onRight ? leftX : rightX, CrossingTime())
                   .SetEase(engine::Ease::InSine)
                   .SetLoops(-1, engine::LoopType::PingPong)
                   .OnStepComplete([self] {
                     if (self) self->FlipObject();
                   });
}

void JumperObstacle::ReleaseFromPool() {
  if (inPool && pool) {
    moveTween_.Kill();
    pool->Release(this);
  } else {
    gameObject()->SetActive(false);
  }
}

void JumperObstacle::FlipObject() {
  engine::Vector3 s = transform()->localScale();
  transform()->SetLocalScale({-s.x, s.y, s.z});
}

void JumperObstacle::Update() {
  if (obstacleType == JumperObstacleType::Meteor) {
    if (pivot) {
      float sign = direction == Direction::Left ? -1.0f : 1.0f;
      pivot->transform()->Rotate({0, 0, sign * rotationSpeed});
    }
  } else {
    engine::Vector3 p = transform()->position();
    // The step is added to the current y, so a downward shift of the level is kept. At `cosTime` 0
    // it is +0.0075, at about 3.14 it is -0.0075.
    transform()->SetPosition({p.x, p.y + std::cos(cosTime) * 0.0075f, p.z});
    cosTime += static_cast<float>(engine::Time::deltaTime());
  }
}
