/*
 * Moves an armed ball in depth each frame and compares its lowest point with the floor there. The
 * first contact hands over to HitGround, which stops the body and starts the fade and the timed
 * destruction. From then on Update does nothing.
 */
#include "toys/christmas/snow_ball.h"

#include "engine/content.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"

void SnowBall::Load(const engine::Values& v) {
  v.Get("dissapearTime", dissapearTime);
  v.Get("throwForceZ", throwForceZ);
  v.Get("spriteRend", spriteRend);
  v.Get("circleCollider2D", circleCollider2D);
  v.Get("rb", rb);
  v.Get("brokenSnowBallSprite", brokenSnowBallSprite);
  v.Get("hitGroundAudioClip", hitGroundAudioClip);
}

void SnowBall::Awake() {
  offset = circleCollider2D ? circleCollider2D->radius() : 0;
  sideForce = engine::Random::Range(throwForceZ.x, throwForceZ.y);
}

void SnowBall::Update() {
  if (!collisionEnabled || hitGround_) return;
  engine::Transform* t = transform();
  engine::Vector3 p = t->position();
  // The depth moves by speed times frame time: at -1.5 a ball goes from -2.5 to the limit of -3 in
  // a third of a second.
  p.z = engine::Mathf::Clamp(p.z + sideForce * static_cast<float>(engine::Time::deltaTime()), MIN_DEPTH, MAX_DEPTH);
  t->SetPosition(p);
  if (World::FloorY(p.z) >= p.y - offset) HitGround();
}

void SnowBall::HitGround() {
  // Set first, so Update cannot report a second hit while the ball fades.
  hitGround_ = true;
  engine::Transform* t = transform();
  if (hitGroundAudioClip)
    if (SoundController* player = SoundController::instance()) player->PlaySound(hitGroundAudioClip, 1, true, t->position().x);
  t->SetRotation(engine::Quaternion::Identity());
  if (rb) {
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0);
    rb->SetSimulated(false);
  }
  // One draw serves both the fade and the delayed destruction, so the two end together.
  disappearAfter_ = engine::Random::Range(dissapearTime.x, dissapearTime.y);
  if (engine::SpriteRenderer* sprite = spriteRend.get()) {
    if (!brokenSnowBallSprite.empty()) sprite->sprite = brokenSnowBallSprite;
    engine::Tweens::To(
        sprite, [sprite] { return sprite->color; }, [sprite](engine::Color c) { sprite->color = c; },
        engine::Color{1, 1, 1, 0}, disappearAfter_)
        .SetEase(engine::Ease::InCirc);
  }
  engine::Destroy(gameObject(), disappearAfter_);
}
