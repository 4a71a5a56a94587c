#pragma once

#include <set>
#include <string>

#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"
#include "engine/ref.h"
#include "engine/skeleton/animation_state.h"
#include "shell/animation/spine_animations_controller.h"
#include "shell/depth/hover_feedback.h"
#include "shell/house_objects.h"
#include "shell/input/pip_touch.h"
#include "shell/input/touch_receivers.h"

class AnimalAnimationsList;
class AnimalBehaviour;

/// A seat toy: takes one pet at a time, makes it jump onto the seat point on an arc (2/3 s whatever its
/// length), keeps it riding for `timeInToy` seconds, makes it jump back to where it was taken (at the floor
/// height of that depth) and starts the pet's cooldown against toys of this kind, so that it does not
/// climb straight back in. Derived toys override the virtual steps below to add their own rides; a derived
/// frame step calls this one first.
///
/// A pet comes in three ways: it bumps into the toy's collider (contact steps, `selfEquipped` true), the
/// house drops a released pet on it (`EquipToy` with `selfEquipped` false), or a derived toy's own code
/// calls `EquipToy`. The toy holds the rider by reference while `state` is not `Empty`; the pet holds the
/// toy in its `toy` field. Neither owns the other.
///
/// A rider whose object goes away mid-ride ends the ride at once: the jump and riding steps hand over to
/// `EndRemove`, which frees the toy without touching the pet (the toy is `Empty` on the next frame).
///
/// Bad content: a toy without a seat point refuses every pet (one log line, the first time); an animation
/// the rider's skeleton lacks is skipped with one log line per toy and name, and the ride goes on.
///
/// Content fields: "toy_type" (member name or number), "toySnapPosition" (object), "jumpHeight",
/// "timeInToy", "freezeRotation", "playEquipLand", "canBeRemovedFromToyByClick", "spineObject",
/// "smoothTime", "animator", "myCollider", "jump", "useHoverFeedback", "hoverFeedback".
class ToyBase : public engine::Component,
                public IToyBase,
                public ITouchReceiver,
                public engine::ICollisionHandler {
 public:
  /// Progress gained per second of an arc: an arc lasts 2/3 s.
  static constexpr float ARC_SPEED = 1.5f;
  /// Progress of the jump at which the landing squat starts.
  static constexpr float LANDING_SQUAT_AT = 0.85f;
  /// Height above the rider at which a touch spawns the interaction effect.
  static constexpr float TOUCH_FX_HEIGHT = 0.6f;

  ToyType toyType = ToyType::Plane;
  /// The seat point; its z angle is the rider's target tilt on the way in.
  engine::Ref<engine::GameObject> toySnapPosition;
  float jumpHeight = 2;
  float timeInToy = 5;
  /// Progress of the current arc: 0 at take-off, 1 or more on landing.
  float jumpTime = 0;
  engine::Vector3 startPos;
  bool freezeRotation = false;
  bool playEquipLand = true;
  ToyState state = ToyState::Empty;
  EquipType equipType = EquipType::Auto;
  float equipedTimer = 0;
  /// The return point: where the pet was taken, at the floor height of that depth.
  engine::Vector3 beginPos;
  engine::Ref<AnimalBehaviour> animal;
  engine::Ref<engine::GameObject> animalObject;
  engine::Ref<engine::GameObject> spineObject;
  int clickCounter = 0;
  float smoothTime = 0;
  float smoothAngleVelocity = 0;
  /// The toy's own animation driver, built by derived toys from their animation list (owned by it).
  SpineAnimationsController* animController = nullptr;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Collider> myCollider;
  AnimalJumpState jumpState = AnimalJumpState::InAir;
  /// The rider's animation that the current phase waits for (a squat), or null.
  engine::TrackEntryPtr animationTrack;
  bool useHoverFeedback = true;
  engine::Ref<HoverFeedback> hoverFeedback;

  // IToyBase.
  ToyType toy_type() const override { return toyType; }
  bool canBeRemovedFromToyByClick() const override { return canBeRemovedFromToyByClick_; }
  void SetCanBeRemovedFromToyByClick(bool value) { canBeRemovedFromToyByClick_ = value; }
  /// Whether the pet squats before jumping in; also whether the jump out starts with a squat wait.
  bool jump() const override { return jump_; }
  void SetJump(bool value) override { jump_ = value; }
  void SetBeginPos(engine::Vector3 position) override { beginPos = position; }
  /// The house's entry: `EquipToy` for the grown pet that `animal` is (nothing for anything else).
  void EquipToy(engine::Component* animal, bool selfEquipped) override;
  /// The relay's contact entry: the contact-begin step.
  void OnContactEnter(const engine::Collision& collision) override { OnCollisionEnter(collision); }

  // Virtual steps, in slot order.
  /// Creation: `Empty`, `jumpState` `InAir`.
  void Awake() override;
  virtual void BeginToyAnimation() {}
  virtual void StopToyAnimation() {}
  /// Takes `pet` unless the toy is busy, the pet is null or its cooldown for this kind still runs (and
  /// refuses every pet without a seat point). `selfEquipped` is true for a contact; the base ignores it.
  virtual void EquipToy(AnimalBehaviour* pet, bool selfEquipped);
  /// Binds the pet's object and starts the jump in.
  virtual void BeginEquip(engine::GameObject* obj);
  /// Called once when the jump in lands.
  virtual void JumpEnded() {}
  virtual void EndEquip();
  /// Starts the jump out now.
  void BeginRemove() override;
  /// The frame step of the jump out.
  virtual void Removing();
  virtual void EndRemove();
  /// The frame step while riding.
  virtual void EquipedUpdate();
  /// The frame step in `Removed`: the toy is free again.
  virtual void RemovedUpdate();
  void Update() override;
  void OnTouch(const PipTouchPtr& touch) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

  /// The frame step of the jump in.
  void Equiping();
  /// One frame of an arc from `startPos` to `to` (`from` is not read), tilting the rider toward
  /// `rotation` (0 with `freezeRotation`); true on the frame it lands.
  bool AnimateFromTo(engine::Vector3 from, engine::Vector3 to, float rotation);
  void SetEmpty() { state = ToyState::Empty; }

  void Load(const engine::Values& values) override;

 protected:
  /// Plays `ani` on the rider (`loop` or once) and returns its entry; null without a rider or a driver,
  /// and null with one log line per toy and name when the rider's skeleton has no such animation.
  engine::TrackEntryPtr PlayOnRider(const SpineAni& ani, bool loop);
  /// The jump's start, in or out: once the take-off squat (if any) has played, the rider is in the air.
  void TakeOff(AnimalAnimationsList* list);
  /// Queues `ani` behind the current one on its track (no delay, time scale 1); checked as `PlayOnRider`.
  void QueueOnRider(const SpineAni& ani, bool loop);
  /// The rider, when its object is still there.
  AnimalBehaviour* Rider() const;

 private:
  bool canBeRemovedFromToyByClick_ = true;
  bool jump_ = false;
  bool seatWarned_ = false;
  std::set<std::string> missingAnimations_;
  /// The contact steps' shared refusals; the pet when it may be taken.
  AnimalBehaviour* ContactPet(const engine::Collision& collision) const;
  bool RiderHas(const SpineAni& ani);
  void SetHoverCollider(bool enabled);
};
