#pragma once

#include "engine/game_object.h"
#include "engine/physics2d/physics2d.h"
#include "engine/tween/tween.h"

/// A coin on the football pitch. When it starts it drops 0.1 and bobs 0.2 up and down (linear, `idleMoveTime`
/// each way, for ever). The ball (a collider tagged "Ball") picks it up once: the coin sound, the bobbing
/// stops, `coinAmount` is banked in "CoinsFromFootball" at once (so a later loss keeps it), and the coin
/// fades to transparent white while rising 0.7 over `fadeoutTime`, then goes.
///
/// Content fields: "coinAmount", "fadeoutTime", "idleMoveTime".
class FootballCoin : public engine::Component, public engine::ITriggerHandler2D {
 public:
  int coinAmount = 1;
  float fadeoutTime = 0.2f;
  float idleMoveTime = 1;

  /// The pick-up (once).
  void PickUp();
  bool pickedUp() const { return pickedUp_; }

  void Load(const engine::Values& values) override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  engine::Tween idleAnim_;
  bool pickedUp_ = false;
};
