#pragma once

#include "house/neighbours.h"
#include "toys/play_objects/floor_toy.h"

/// The room's ball: a floor toy that the player drags and throws, and that the pets chase. When it starts
/// it registers itself as the house's ball (`World::ball`, which reads empty once the ball is gone); while
/// its `interestTimer` runs (5 s from every grab, counting down only while it is free) the house sends
/// pets that pick a new walking target within 4 units of it to the ball.
///
/// Let go, it leaves no faster than `maxThrowVelocity`, keeping its direction. Free, every contact plays
/// `BallHit` (flat, at the impact speed over 15); a pet ("Animal") that it hits plays its contact
/// reaction, and a pet chasing it (`interestedInBall`) kicks it: an impulse of `impulse` along the contact
/// normal, away from the pet, and half that upwards.
///
/// Content fields: the floor toy's, "impulse", "maxThrowVelocity".
class ToyBall : public FloorToy, public IToyBall {
 public:
  /// Seconds of interest that a grab gives the ball.
  static constexpr float INTEREST_TIME = 5;
  /// Impact speed of a full-volume `BallHit`.
  static constexpr float HIT_SPEED_FULL_VOLUME = 15;

  float impulse = 2;
  float maxThrowVelocity = 12;

  // IToyBall.
  float interestTimer() const override { return interestTimer_; }
  void SetInterestTimer(float seconds) { interestTimer_ = seconds; }

  void OnTouch(const PipTouchPtr& touch) override;
  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  float interestTimer_ = 0;
};
