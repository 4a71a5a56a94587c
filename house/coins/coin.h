#pragma once

#include "engine/game_object.h"
#include "engine/math.h"

/// A coin of the interface flying to the coin counter: launched at game time `time` from `origin`,
/// carrying `amount` coins. The counter moves it; it has no behaviour of its own. `local` says whether
/// `origin` and the path are in its parent's local space (the Jumper game) or in world space.
class Coin : public engine::Component {
 public:
  double time = 0;
  int amount = 0;
  engine::Vector3 origin;
  bool local = false;
};
