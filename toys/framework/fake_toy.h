#pragma once

#include <functional>

#include "toys/framework/toy_base.h"

/// The seat toy that a composite toy (the pool, its pillow and diving board, the ice rink) hands to a pet
/// as its toy, so that the pet and the house can treat the composite toy as one: a pet dropped on it or
/// bumping into its collider reaches `equipDelegate`, a touch on the riding pet reaches
/// `onTouchDeletegale`, and a swipe does not end the ride (`BeginRemove` does nothing). Everything else is
/// the base's, so its own state stays `Empty`.
///
/// The owning toy sets both callbacks when it is created and clears them when it goes; a callback not
/// set does nothing.
class FakeToy : public ToyBase {
 public:
  using EquipDelegate = std::function<void(AnimalBehaviour* animal, bool selfEquipped)>;
  using OnTouchDelegate = std::function<void(const PipTouchPtr& touch)>;

  EquipDelegate equipDelegate;
  OnTouchDelegate onTouchDeletegale;

  using ToyBase::EquipToy;
  void EquipToy(AnimalBehaviour* animal, bool selfEquipped) override {
    if (equipDelegate) equipDelegate(animal, selfEquipped);
  }
  void OnTouch(const PipTouchPtr& touch) override {
    if (onTouchDeletegale) onTouchDeletegale(touch);
  }
  void BeginRemove() override {}
};
