/*
 * Runs one pet's visit to the ice as a chain of stages. `EquipToy` claims the rink and starts the
 * jump, whose callback `EndEquip` sets `isSkating`; from then on `Update` drives `EquipedUpdate`
 * and `AdvanceSkating` until the laps are done, and `BeginRemove` starts the jump back, closed by
 * `EndRemove`. `skatingAnimal` is set from the claim to `BeginRemove`, so it also names a pet
 * still in the air, while `isSkating` is true only between landing and leaving. The two jump
 * routines act as the lock that keeps further pets out.
 */
#include "toys/ice_rink/toy_ice_rink.h"

#include <cmath>

#include "engine/content.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween/easing.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"

void ToyIceRink::Load(const engine::Values& v) {
  PoolSetToy::Load(v);
  v.Get("jumpInPosition", jumpInPosition);
  v.Get("swimPosLeftOffset", swimPosLeftOffset);
  v.Get("swimPosRightOffset", swimPosRightOffset);
  v.Get("skatingSFX", skatingSFX);
  v.Get("happyShoutSFX", happyShoutSFX);
  v.Get("timeToHappyShoutRand", timeToHappyShoutRand);
  v.Get("skatingZMod", skatingZMod);
}

engine::Vector3 ToyIceRink::LandingPoint() const {
  engine::Vector3 p = jumpInPosition ? jumpInPosition->transform()->position() : transform()->position();
  // With offsets -1 and 2 the mean is 0.5, so a spot at x 0.25 gives a landing at x 0.75.
  p.x += (swimPosLeftOffset + swimPosRightOffset) / 2;
  return p;
}

// Null when there is no sound controller or no clip, so callers check the result before using it.
engine::AudioSource* ToyIceRink::PlayClipsHere(const std::vector<engine::AudioClip>& clips) {
  SoundController* player = SoundController::instance();
  return player && !clips.empty() ? player->PlaySound(clips, 1, true, X()) : nullptr;
}

// --- entering ---

bool ToyIceRink::CanStartInteraction(AnimalBehaviour* /*animal*/) const {
  // The pet plays no part in the answer, which is why `CollisionEnter` may ask with null before it
  // knows who touched the rink.
  return !jumpInRoutine.IsRunning() && !jumpOutRoutine.IsRunning();
}

bool ToyIceRink::TryEnterPool(AnimalBehaviour* animal) {
  if (jumpInRoutine.IsRunning()) return false;
  return EquipToy(animal, false);
}

bool ToyIceRink::EquipToy(AnimalBehaviour* animal, bool /*selfEquipped*/) {
  if (!animal || !CanStartInteraction(animal) || !animal->CanInteract() || !animal->CanUseObject(CooldownObject()))
    return false;
  if (skatingAnimal) {
    // The skater makes room at once: it jumps back to its own return point while the newcomer jumps on.
    isSkating = false;
    // With `isSkating` already false this call skips the shout and the lap and goes straight to
    // the leaving steps. It has to come before `BeginEquip`, which overwrites the `beginPos` that
    // the old skater's jump needs.
    EquipedUpdate();
  }
  skatingAnimal = animal;
  SetShadowShown(animal, false);
  animal->UseToy(toyBase.get());
  // The integer range leaves out its upper bound, hence the + 1: Range(2, 5) draws 2, 3 or 4.
  skatingLoopAmount = engine::Random::Range(SWIM_LOOPS_BASE - SWIM_LOOPS_VAR, SWIM_LOOPS_BASE + SWIM_LOOPS_VAR + 1);
  skatingLoopCounter = 0;
  timeToHappyShout = engine::Random::Range(timeToHappyShoutRand.x, timeToHappyShoutRand.y);
  BeginEquip(animal);
  return true;
}

void ToyIceRink::BeginEquip(AnimalBehaviour* animal) {
  TakePet(animal);
  engine::Vector3 landing = LandingPoint();
  beginPos = ReturnPoint(animal->transform()->position(), landing.z);
  StartJump(animal, landing, JUMP_IN_SPEED, &jumpInRoutine, [this](AnimalBehaviour* pet) { EndEquip(pet); });
}

void ToyIceRink::EndEquip(AnimalBehaviour* animal) {
  // The jump's callback may find the pet gone or the rink held by another one; then no skate
  // starts.
  if (!animal || skatingAnimal.get() != animal) return;
  Greet(animal);
  skatingAS = PlayClipsHere(skatingSFX);
  if (skatingAS) skatingAS->SetLoop(true);
  if (animal->animList) PlayOnPet(animal, animal->animList->skateRight, true);
  isSkating = true;
  skatingDirectionRight = true;
}

// --- skating ---

void ToyIceRink::Update() {
  if (isSkating) EquipedUpdate();
}

void ToyIceRink::OnDestroy() {
  StopGlide();
  if (skatingAS) skatingAS->Stop();
  PoolSetToy::OnDestroy();
}

// The handle is emptied as well as killed, so that `AdvanceSkating` finds no active tween and
// builds a new one for the next skater.
void ToyIceRink::StopGlide() {
  skatingTweenX.Kill();
  skatingTweenX = engine::Tween();
}

void ToyIceRink::EquipedUpdate() {
  AnimalBehaviour* pet = skatingAnimal.get();
  if (!pet) {
    // The skater went away: the rink is free again and its loop stops.
    isSkating = false;
    StopGlide();
    if (skatingAS) skatingAS->Stop();
    return;
  }
  if (isSkating) {
    timeToHappyShout -= static_cast<float>(engine::Time::deltaTime());
    if (timeToHappyShout <= 0) {
      // The next wait is drawn as soon as one runs out, so shouts repeat for as long as the skate
      // lasts.
      timeToHappyShout = engine::Random::Range(timeToHappyShoutRand.x, timeToHappyShoutRand.y);
      PlayClipsHere(happyShoutSFX);
    }
    if (!AdvanceSkating()) return;
  }
  // The laps are done or the skate was stopped: the glide ends on this frame, wherever the pet is.
  isSkating = false;
  StopGlide();
  SetShadowShown(pet, true);
  BeginRemove(pet);
}

bool ToyIceRink::AdvanceSkating() {
  AnimalBehaviour* pet = skatingAnimal.get();
  if (!pet) return true;
  skatingTimer += static_cast<float>(engine::Time::deltaTime());
  if (skatingTimer >= LAP_TIME) {
    // Subtracting instead of zeroing keeps the overshoot: 2.51 s becomes 0.01 s of the next lap,
    // and laps don't drift with the frame rate.
    skatingTimer -= LAP_TIME;
    ++skatingLoopCounter;
  }
  engine::Transform* t = pet->transform();
  float x = t->position().x;
  // The glide starts on the first skating frame, from wherever the pet stands, and repeats without
  // end; only `StopGlide` finishes it.
  if (!skatingTweenX.IsActive())
    skatingTweenX = engine::Tweens::MoveX(t, x + GLIDE_DISTANCE, LAP_TIME)
                        .SetEase(engine::Ease::InOutSine)
                        .SetLoops(-1, engine::LoopType::PingPong);
  AnimalAnimationsList* list = pet->animList.get();
  // The facing follows the real movement since the last frame. The direction flag limits the
  // animation call to the frame of a turn, so the loop isn't restarted on each frame.
  if (x > lastX && !skatingDirectionRight) {
    if (list) PlayOnPet(pet, list->skateRight, true);
    skatingDirectionRight = true;
  } else if (x < lastX && skatingDirectionRight) {
    if (list) PlayOnPet(pet, list->skateLeft, true);
    skatingDirectionRight = false;
  }
  lastX = x;
  float centre = LandingPoint().z;
  // One full sine per lap: with an amplitude of 1.5 the pet is 1.5 in front of the centre depth at
  // 0.625 s, back on it at 1.25 s and 1.5 behind at 1.875 s.
  float z = centre + std::sin(2 * engine::Mathf::PI * skatingTimer / LAP_TIME) * skatingZMod;
  // The tween owns x, so the value read above is written back unchanged while depth and floor
  // height are set here.
  t->SetPosition({x, World::FloorY(z), z});
  return skatingLoopCounter >= skatingLoopAmount;
}

// --- leaving ---

void ToyIceRink::BeginRemove(AnimalBehaviour* animal) {
  if (!animal) return;
  if (AnimalAnimationsList* list = animal->animList.get()) {
    animal->ResetTrack(list->TrackEmotion);
    animal->ResetTrack(list->TrackMovement);
    animationTrack = PlayOnPet(animal, list->Squat, false);
  }
  // Cleared before the jump out, so the leaving pet no longer counts as the skater and `EquipToy`
  // can put a newcomer in its place.
  if (skatingAnimal.get() == animal) skatingAnimal = nullptr;
  if (skatingAS) skatingAS->Stop();
  skatingAS = nullptr;
  JumpOut(animal);
}

void ToyIceRink::JumpOut(AnimalBehaviour* animal) {
  StartJump(animal, beginPos, JUMP_OUT_SPEED, &jumpOutRoutine, [this](AnimalBehaviour* pet) { EndRemove(pet); });
}

void ToyIceRink::EndRemove(AnimalBehaviour* animal) {
  SetHoverCollider(true);
  ReleasePet(animal);
}

// --- touches and contacts ---

void ToyIceRink::OnTouch(const PipTouchPtr& touch) {
  if (AnimalBehaviour* pet = skatingAnimal.get())
    InteractionEffectAbove(pet);
  else
    HoverTakes(touch);
}

void ToyIceRink::CollisionEnter(const engine::Collision& collision) {
  // A mere contact never displaces a skater, unlike a call to `EquipToy`, which does.
  if (!CanStartInteraction(nullptr) || skatingAnimal) return;
  if (AnimalBehaviour* pet = ContactPet(collision)) EquipToy(pet, false);
}
