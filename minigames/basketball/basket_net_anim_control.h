#pragma once

#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

/// Sways one bone of a basket's net: the bone's angle follows a guide transform's with a 0.2 s smooth damp,
/// and every 0.2 s the guide takes a fresh angle of −(5 + k) degrees, k a whole number from −2 to 2. A pet
/// passing the net points the guide away from its flight (`Direction`).
///
/// Content fields: "fakeTransf" (the guide object), "rotation" (degrees, 5).
class BasketNetAnimControl : public engine::Component {
 public:
  float rotation = 5;
  float finalRotation = 0;
  float smoothAngleVelocity = 0;
  float smoothTime = 0.2f;
  float timer = 0;
  engine::Ref<engine::GameObject> fakeTransf;
  engine::Vector3 dir;

  /// Points the guide's up axis at (−3 × dir x, −3 × dir y, 0).
  void Direction(engine::Vector3 direction);

  void Load(const engine::Values& values) override;
  void Start() override;
  void Update() override;
};
