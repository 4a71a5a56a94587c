#pragma once

#include <functional>

#include "engine/ref.h"
#include "shell/house_objects.h"
#include "toys/play_objects/free_toy.h"

class AnimalBehaviour;

/// The toy box: a free toy that the player drags and lets go, and that lands on a walking pet's head.
///
/// Free, every contact plays `BoxDrop` (flat, at the impact speed over 40). A walking pet ("Animal") whose
/// cooldown lets it use a box picks it up: `ToyBoxPickup` plays, the box turns kinematic without gravity
/// or collider, the pet's cooldown against every box starts with 60 s, and for 5 s the box is on the pet:
/// it flies onto the pet's head (an arc of 2/3 s, `jumpHeight` high, turning upside down) and then rides
/// there (pet + `offset`, upside down). Then it jumps off to the floor below it (0.15 further forward when
/// the pet sits in a toy), upright again, `ToyBoxDrop` sounding at 0.6 of that arc, and is a free body
/// once more. A tap on the box while it rides makes the pet run faster. A box that hits a car gets a push
/// of 12 into the room's depth.
///
/// A pet that goes away while it carries the box: the box jumps off at once.
///
/// Content fields: the free toy's, "jumpHeight", "smoothTime", "offset".
class ToyBox : public FreeToy, public IToyBox {
 public:
  /// Seconds that the box stays on a pet, the fly-on included.
  static constexpr float ON_PET_TIME = 5;
  /// Seconds that a pet may not pick up any box after it carried one.
  static constexpr float PICKUP_COOLDOWN = 60;
  /// Impact speed of a full-volume `BoxDrop`.
  static constexpr float DROP_SPEED_FULL_VOLUME = 40;
  /// Progress of the jump off at which `ToyBoxDrop` plays.
  static constexpr float DROP_SOUND_AT = 0.6f;
  /// The push a car gives the box.
  static constexpr float CAR_PUSH = 12;

  float jumpHeight = 2;
  float jumpTime = 0;
  engine::Vector3 startPos;
  float smoothTime = 0;
  float smoothAngleVelocity = 0;
  bool onAnimal = false;
  bool snap = false;
  /// The box's place relative to the pet carrying it.
  engine::Vector3 offset;
  engine::Ref<AnimalBehaviour> animal;
  float onTimer = 0;
  bool playedRemoveSound = false;

  void OnTouch(const PipTouchPtr& touch) override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void Load(const engine::Values& values) override;

  /// One frame of an arc from `start` to `end`, turning toward `rotation` degrees about the viewing axis;
  /// `callback` (if any) runs once the arc passes 0.6. True on the frame it lands (the arc is then reset).
  bool AnimateFromTo(engine::Vector3 start, engine::Vector3 end, const std::function<void()>& callback, float rotation);
  /// `ToyBoxDrop` at the box's x, once per arc.
  void PlayRemoveSound();

 private:
  /// The pet takes the box.
  void PickUp(AnimalBehaviour* pet);
  /// The frame step while the box is on a pet.
  void UpdateOnPet();
  /// Where the jump off lands, fixed when it begins.
  engine::Vector3 dropTarget_;
};
