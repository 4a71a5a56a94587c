#pragma once

#include "engine/game_object.h"
#include "engine/physics2d/physics2d.h"

/// The pet's contacts in the Jumper: a trigger tagged "Obstacle" shows that obstacle's hit effect where it
/// touched and makes the pet fall; one tagged "Coin" is collected.
class JumperAnimal : public engine::Component, public engine::ITriggerHandler2D {
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
