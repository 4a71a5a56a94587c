#pragma once

#include "engine/animator.h"

class AnimalBehaviour;
class AnimationListSkate;

/// The skateboard as its animation-event receiver sees it; the skateboard toy implements it.
class ToySkate {
 public:
  virtual ~ToySkate() = default;
  /// The skateboard's own animation set (its driver in `actions`), or null.
  virtual AnimationListSkate* skateAnimations() const = 0;
  /// The riding pet, or null.
  virtual AnimalBehaviour* skateRider() const = 0;
  /// The trick that plays next.
  virtual int currentTrick() const = 0;
  virtual void SetCurrentTrick(int trick) = 0;
  /// The keyframe animator of the tricks, or null.
  virtual engine::Animator* trickAnimator() const = 0;
};
