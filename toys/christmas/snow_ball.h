#pragma once

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"

/// A snowball shot from the slingshot. Once armed it drifts in depth at `sideForce` (drawn from
/// `throwForceZ` when it is made), held between depth -3 and 4, until the floor of its depth reaches its
/// lowest point (`offset`, its collider's radius, below its centre). It hits the ground once: its sound,
/// upright and still, the broken sprite, a fade to clear white (ease-in circular) over a time drawn from
/// `dissapearTime`, and then it is destroyed.
///
/// Content fields: "dissapearTime", "throwForceZ" ([min, max]), "spriteRend", "circleCollider2D", "rb",
/// "brokenSnowBallSprite", "hitGroundAudioClip".
class SnowBall : public engine::Component {
 public:
  static constexpr float MIN_DEPTH = -3;
  static constexpr float MAX_DEPTH = 4;

  engine::Vector2 dissapearTime{1, 3};
  engine::Vector2 throwForceZ{-1.5f, 1};
  engine::Ref<engine::SpriteRenderer> spriteRend;
  engine::Ref<engine::CircleCollider2D> circleCollider2D;
  engine::Ref<engine::Rigidbody2D> rb;
  std::string brokenSnowBallSprite;
  engine::AudioClip hitGroundAudioClip;
  bool collisionEnabled = false;
  float offset = 0;
  float sideForce = 0;

  /// Arms a launched ball: from now on it drifts and looks for the floor.
  void EnableCollision() { collisionEnabled = true; }
  bool hasHitGround() const { return hitGround_; }
  /// Seconds from the ground hit to the ball's end (drawn at the hit).
  float disappearAfter() const { return disappearAfter_; }

  void Awake() override;
  void Update() override;
  void Load(const engine::Values& values) override;

 private:
  void HitGround();
  bool hitGround_ = false;
  float disappearAfter_ = 0;
};
