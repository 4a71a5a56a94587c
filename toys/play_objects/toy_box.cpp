/*
 * Handles a box that is free, dragged or carried by a pet. A contact with a walking pet leads to
 * PickUp, which takes the box out of the physics; from then on UpdateOnPet moves the transform
 * itself, first along an arc to the pet, then locked to it, then along a second arc to the floor,
 * where physics takes over again. Both arcs run through AnimateFromTo and share jumpTime, which
 * must be 0 when an arc begins.
 */
#include "toys/play_objects/toy_box.h"

#include "engine/content.h"
#include "engine/math/interpolation.h"
#include "engine/random.h"
#include "engine/time.h"
#include "foundation/mathf_extensions.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"

namespace {
/// Seconds of progress per second of an arc: an arc lasts 2/3 s.
constexpr float ARC_SPEED = 1.5f;
/// The box's depth step forward when it jumps off a pet that sits in a toy.
constexpr float IN_TOY_DEPTH_STEP = 0.15f;
}  // namespace

void ToyBox::Load(const engine::Values& v) {
  FreeToy::Load(v);
  v.Get("jumpHeight", jumpHeight);
  v.Get("smoothTime", smoothTime);
  v.Get("offset", offset);
}

void ToyBox::OnTouch(const PipTouchPtr& record) {
  if (onAnimal) {
    if (AnimalBehaviour* pet = animal.get()) {
      // One factor drives both force and animation: r = 2 doubles the move force and plays the
      // walk at 2.4.
      float r = engine::Random::Range(1.5f, 2.5f);
      pet->runForce = r * pet->moveForce;
      if (pet->animList && pet->animList->TrackMovement) pet->animList->TrackMovement->setTimeScale(r * 1.2f);
    }
    return;
  }
  BeginDrag(record);
}

void ToyBox::OnCollisionEnter(const engine::Collision& collision) {
  if (dragging || onAnimal) return;
  if (auto* sounds = SoundController::instance())
    sounds->PlaySound(Sounds::BoxDrop, ImpactVolume(collision, DROP_SPEED_FULL_VOLUME), false);
  engine::GameObject* other = Other(collision);
  if (!other) return;
  if (other->CompareTag("Animal")) {
    auto* pet = other->GetComponent<AnimalBehaviour>();
    if (pet && pet->CanUseObject(gameObject()) && pet->State == AnimalState::Walking) PickUp(pet);
    return;
  }
  auto* toy = FindOn<IToyBase>(other);
  // The object that was hit may carry no toy component itself, so the object of the contact's
  // rigidbody is tried next.
  if (!toy && collision.rigidbody) toy = FindOn<IToyBase>(collision.rigidbody->gameObject());
  if (toy && toy->toy_type() == ToyType::Car && rb) rb->AddForce({0, 0, CAR_PUSH}, engine::ForceMode::Impulse);
}

void ToyBox::PickUp(AnimalBehaviour* pet) {
  if (auto* sounds = SoundController::instance())
    sounds->PlaySound(Sounds::ToyBoxPickup, 1, true, transform()->position().x);
  onAnimal = true;
  snap = false;
  animal = pet;
  onTimer = ON_PET_TIME;
  jumpTime = 0;
  playedRemoveSound = false;
  if (rb) {
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
  }
  if (myCollider) myCollider->SetEnabled(false);
  if (pet->coolDownTimer) pet->coolDownTimer->StartTimer(gameObject(), PICKUP_COOLDOWN);
  // Only the start of the arc is fixed here; its end is worked out anew each frame, since the pet
  // may keep moving.
  startPos = transform()->position();
}

void ToyBox::Update() {
  if (dragging) {
    ScrollNearEdges();
    if (TouchEnded()) {
      dragging = false;
      touch = nullptr;
      if (rb) rb->SetUseGravity(true);
    }
    return;
  }
  if (onAnimal) UpdateOnPet();
}

void ToyBox::UpdateOnPet() {
  AnimalBehaviour* pet = animal.get();
  // Taken before the countdown, so it is true with the timer run out in just one frame, the one
  // that sets up the jump off.
  bool riding = onTimer > 0;
  onTimer -= static_cast<float>(engine::Time::deltaTime());
  // Ends the ride when the pet is gone. The branch below relies on this: a timer still above 0
  // means that pet is not null.
  if (!pet && onTimer > 0) onTimer = 0;
  if (onTimer > 0) {
    engine::Vector3 target = pet->transform()->position() + offset;
    if (!snap) {
      if (AnimateFromTo(startPos, target, nullptr, 180)) snap = true;
    } else {
      transform()->SetPosition(target);
      transform()->SetEulerAngles({0, 0, 180});
    }
    return;
  }
  if (riding) {
    // The jump off begins: from where the box is to the floor below it.
    startPos = transform()->position();
    jumpTime = 0;
    playedRemoveSound = false;
    // From a pet in a toy, a box at depth 1 lands at 0.85, and the floor height is taken at that
    // new depth.
    float depth = startPos.z - (pet && pet->State == AnimalState::InToy ? IN_TOY_DEPTH_STEP : 0);
    dropTarget_ = {startPos.x, World::FloorY(depth), depth};
  }
  if (!AnimateFromTo(startPos, dropTarget_, [this] { PlayRemoveSound(); }, 0)) return;
  // The arc's last frame overshoots below its end by up to a twentieth of its height: land on the floor.
  transform()->SetPosition(dropTarget_);
  onAnimal = false;
  snap = false;
  animal = nullptr;
  if (rb) {
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
  }
  if (myCollider) myCollider->SetEnabled(true);
  // The turn is damped and need not have reached 0 on landing, so the rotation is set outright.
  transform()->SetRotation(engine::Quaternion::Identity());
}

bool ToyBox::AnimateFromTo(engine::Vector3 start, engine::Vector3 end, const std::function<void()>& callback,
                           float rotation) {
  float dt = static_cast<float>(engine::Time::deltaTime());
  // Progress, not seconds. At 64 frames a second each frame adds about 0.0234, so the arc lands on
  // the 43rd frame at about 1.008; the value is not clamped to 1.
  jumpTime += dt * ARC_SPEED;
  engine::Transform* t = transform();
  t->SetPosition(Pipwick::MathfExtensions::Parabola(start, end, jumpHeight, jumpTime));
  float a = engine::Mathf::SmoothDampAngle(t->eulerAngles().z, rotation, smoothAngleVelocity, smoothTime, dt);
  t->SetEulerAngles({0, 0, a});
  // At that frame rate 0.6 is passed on the 26th frame. The flag keeps the later frames of the arc
  // from calling again.
  if (jumpTime >= DROP_SOUND_AT && callback && !playedRemoveSound) callback();
  if (jumpTime < 1) return false;
  playedRemoveSound = false;
  jumpTime = 0;
  return true;
}

void ToyBox::PlayRemoveSound() {
  if (playedRemoveSound) return;
  playedRemoveSound = true;
  if (auto* sounds = SoundController::instance())
    sounds->PlaySound(Sounds::ToyBoxDrop, 1, true, transform()->position().x);
}
