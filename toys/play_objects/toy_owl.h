#pragma once

#include "toys/play_objects/floor_toy.h"

/// The owl: a floor toy that the player drags and lets go, without sounds, pet reactions or a speed cap.
class ToyOwl : public FloorToy {
 public:
  void OnTouch(const PipTouchPtr& touch) override;
  void Update() override;
};
