#pragma once

#include "engine/game_object.h"

/// `DestroyIn(seconds)`: from then on counts game time and destroys its object once `seconds` have passed.
class DestroyTimer : public engine::Component {
 public:
  void DestroyIn(float seconds);
  void Update() override;

 private:
  bool counting_ = false;
  float elapsed_ = 0;
  float seconds_ = 0;
};
