#pragma once

#include "engine/game_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/ref.h"

/// Marks touchable scenery (a toy, a bed, the seesaw): a finger landing on it both pans the house camera
/// and reaches the first touchable under it. The house's pet-drop logic reads `toy` and `bed` to seat a
/// dropped pet.
class Collideable : public engine::Component {
 public:
  engine::Ref<engine::Collider2D> myCollider;
  engine::Ref<engine::Component> toy;
  engine::Ref<engine::Component> bed;

  void Load(const engine::Values& values) override;
};
