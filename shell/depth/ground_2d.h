#pragma once

#include "engine/game_object.h"
#include "engine/physics2d/physics2d.h"

/// The room's 2D ground. When a pet that is using a toy touches it, the toy's return point becomes the
/// pet's position moved 0.25 along x, at the floor height of its depth, and the toy starts the pet's exit.
/// A pet without an active toy is ignored.
class Ground2D : public engine::Component, public engine::ICollisionHandler2D {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
