#pragma once

#include "engine/game_object.h"
#include "engine/routine.h"

/// `DestroyAfter(time)`: after `time` seconds of game time its object is destroyed at once.
class DestroyObject : public engine::Component {
 public:
  void DestroyAfter(float time);

 private:
  engine::Routine Countdown(float time);
};
