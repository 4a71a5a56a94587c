/*
 * Carries a pet's visit to the pool from step to step: `EquipToy` checks and reserves the pool,
 * the jump in ends in `EndEquip`, `Update` then moves the swimmer frame by frame, and
 * `BeginRemove` starts the jump out that ends in `EndRemove`. `swimmingAnimal` is set when the
 * jump in starts and cleared just before the jump out, so the pool already counts as taken during
 * the flight in, while `isSwimming` is true only from landing to leaving. A jump in and a jump out
 * may overlap, which is why each has its own handle and end point.
 */
#include "toys/pool/toy_pool.h"

#include "engine/content.h"
#include "engine/random.h"
#include "engine/time.h"
#include "house/pets/animal_behaviour.h"
#include "toys/pool/toy_pool_pillow.h"
#include "toys/pool/toy_pool_trampoline.h"

void ToyPool::Load(const engine::Values& v) {
  PoolSetToy::Load(v);
  v.Get("poolJumpInPosition", poolJumpInPosition);
  v.Get("swimPosLeftOffset", swimPosLeftOffset);
  v.Get("swimPosRightOffset", swimPosRightOffset);
  v.Get("pillowItem", pillowItem);
  v.Get("trampolineItem", trampolineItem);
}

engine::Vector3 ToyPool::LandingPoint() const {
  engine::Vector3 p = poolJumpInPosition ? poolJumpInPosition->transform()->position() : transform()->position();
  // The shift is the mean of both offsets: −2 and 2 add 0, −1 and 3 add 1.
  p.x += (swimPosLeftOffset + swimPosRightOffset) / 2;
  return p;
}

// --- entering ---

bool ToyPool::CanStartInteraction(AnimalBehaviour* animal) const {
  if (animal) {
    if (ToyPoolPillow* pillow = pillowItem.get(); pillow && pillow->loadedAnimal.get() == animal) return true;
    if (ToyPoolTrampoline* board = trampolineItem.get(); board && board->loadedAnimal.get() == animal) return true;
  }
  return !jumpInRoutine.IsRunning() && !jumpOutRoutine.IsRunning();
}

bool ToyPool::TryEnterPool(AnimalBehaviour* animal) {
  // `CanStartInteraction` lets the pillow's passenger and the board's pet through whichever jump
  // is running, so a jump in has to be ruled out here.
  if (jumpInRoutine.IsRunning()) return false;
  return EquipToy(animal, false);
}

bool ToyPool::EquipToy(AnimalBehaviour* animal, bool /*selfEquipped*/) {
  if (!animal || !CanStartInteraction(animal) || !animal->CanInteract() || !animal->CanUseObject(CooldownObject()))
    return false;
  // A pet landing on an occupied pillow sends the passenger here, so no other jump in may begin
  // while it is in flight.
  if (ToyPoolPillow* pillow = pillowItem.get(); pillow && pillow->JumpInRunning()) return false;
  if (swimmingAnimal) {
    // The swimmer makes room at once: it jumps back to its own return point while the newcomer jumps in.
    isSwimming = false;
    // With `isSwimming` false this skips the movement and goes straight to `BeginRemove`. It has
    // to run before `BeginEquip` overwrites `beginPos`, which still holds the swimmer's way back.
    EquipedUpdate();
  }
  swimmingAnimal = animal;
  SetShadowShown(animal, false);
  animal->UseToy(toyBase.get());
  swimLoopAmount = engine::Random::Range(SWIM_LOOPS_BASE - SWIM_LOOPS_VAR, SWIM_LOOPS_BASE + SWIM_LOOPS_VAR + 1);
  swimLoopCounter = 0;
  BeginEquip(animal);
  return true;
}

void ToyPool::BeginEquip(AnimalBehaviour* animal) {
  TakePet(animal);
  engine::Vector3 landing = LandingPoint();
  beginPos = ReturnPoint(animal->transform()->position(), landing.z);
  StartJump(animal, landing, JUMP_IN_SPEED, &jumpInRoutine, [this](AnimalBehaviour* pet) { EndEquip(pet); });
}

void ToyPool::EndEquip(AnimalBehaviour* animal) {
  // A pet that went away in flight arrives as null, and then no sound or swim may start.
  if (!animal || swimmingAnimal.get() != animal) return;
  Greet(animal);
  PlayHere(Sounds::PoolJumpIn);
  swimmingAS = PlayHere(Sounds::PoolSwimming);
  if (swimmingAS) swimmingAS->SetLoop(true);
  if (animal->animList) PlayOnPet(animal, animal->animList->SwimRight, true);
  isSwimming = true;
  swimDirectionRight = true;
}

// --- swimming ---

void ToyPool::Update() {
  if (isSwimming) EquipedUpdate();
}

void ToyPool::OnDestroy() {
  if (swimmingAS) swimmingAS->Stop();
  PoolSetToy::OnDestroy();
}

void ToyPool::EquipedUpdate() {
  AnimalBehaviour* pet = swimmingAnimal.get();
  if (!pet) {
    // The swimmer went away: the pool is free again and its loop stops.
    isSwimming = false;
    if (swimmingAS) swimmingAS->Stop();
    return;
  }
  // A swim that was stopped ends here as surely as one whose lengths are done.
  if (isSwimming && !AnimateSwim()) return;
  isSwimming = false;
  SetShadowShown(pet, true);
  BeginRemove(pet);
}

bool ToyPool::AnimateSwim() {
  AnimalBehaviour* pet = swimmingAnimal.get();
  if (!pet) return true;
  engine::Transform* t = pet->transform();
  engine::Vector3 p = t->position();
  p.x += (swimDirectionRight ? 1 : -1) * SWIM_SPEED * static_cast<float>(engine::Time::deltaTime());
  t->SetPosition(p);
  // The ends are measured from the pool's own x, not from the landing point: a pool at x 10 with
  // offsets −2 and 2 turns the pet at 12 and 8.
  float x = X();
  // An end counts only for a swimmer heading towards it, so a long frame past an end turns it once.
  bool atEnd = swimDirectionRight ? p.x >= x + swimPosRightOffset : p.x <= x + swimPosLeftOffset;
  if (atEnd) {
    ++swimLoopCounter;
    swimDirectionRight = !swimDirectionRight;
    if (pet->animList) PlayOnPet(pet, swimDirectionRight ? pet->animList->SwimRight : pet->animList->SwimLeft, true);
  }
  // Three lengths run right, left, right, so an odd amount ends at the right end and an even one
  // at the left. The first length starts at the landing point and is therefore shorter than the
  // others.
  return swimLoopCounter >= swimLoopAmount;
}

// --- leaving ---

void ToyPool::BeginRemove(AnimalBehaviour* animal) {
  if (!animal) return;
  if (AnimalAnimationsList* list = animal->animList.get()) {
    animal->ResetTrack(list->TrackEmotion);
    animal->ResetTrack(list->TrackMovement);
    // Stored before `JumpOut`, because a jump holds back `InTheAir` while the squat still plays.
    animationTrack = PlayOnPet(animal, list->Squat, false);
  }
  if (swimmingAnimal.get() == animal) swimmingAnimal = nullptr;
  // The loop ends; its sound object then goes by itself.
  if (swimmingAS) swimmingAS->Stop();
  swimmingAS = nullptr;
  PlayHere(Sounds::PoolJumpOut);
  JumpOut(animal);
}

void ToyPool::JumpOut(AnimalBehaviour* animal) {
  // `beginPos` is passed by value, so a newcomer may overwrite the field while this pet is still
  // in the air.
  StartJump(animal, beginPos, JUMP_OUT_SPEED, &jumpOutRoutine, [this](AnimalBehaviour* pet) {
    PlayHere(Sounds::PoolGroundLand);
    EndRemove(pet);
  });
}

void ToyPool::EndRemove(AnimalBehaviour* animal) {
  SetHoverCollider(true);
  ReleasePet(animal);
}

// --- touches and contacts ---

void ToyPool::OnTouch(const PipTouchPtr& touch) {
  if (AnimalBehaviour* pet = swimmingAnimal.get())
    InteractionEffectAbove(pet);
  else
    HoverTakes(touch);
}

void ToyPool::CollisionEnter(const engine::Collision& collision) {
  // A bump never replaces a swimmer, unlike a drop. Passing null leaves out the exceptions for the
  // pillow and the board, so both jumps must be over.
  if (!CanStartInteraction(nullptr) || swimmingAnimal) return;
  if (AnimalBehaviour* pet = ContactPet(collision)) EquipToy(pet, false);
}
