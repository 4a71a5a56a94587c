/*
 * Moves pets across the pillow and on into the pool. A landing ends in `EndEquip`, which either
 * rolls the pet into place or first launches the passenger; `Update` handles what has to be
 * retried, namely a waiting newcomer and a passenger whose ride is over. `loadedAnimal` is the
 * passenger and `waitingAnimal` a landed pet that has no place yet. The three routine handles show
 * which phase is running, and each must be cleared when its phase ends, or `CanStartInteraction`
 * would refuse further pets.
 */
#include "toys/pool/toy_pool_pillow.h"

#include <algorithm>
#include <utility>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/time.h"
#include "house/pets/animal_behaviour.h"
#include "toys/pool/toy_pool.h"
#include "toys/pool/toy_pool_trampoline.h"

namespace {

/// The point a rolling pet turns about: its centre object, else the centre of its sphere collider.
engine::Vector3 PetCentre(AnimalBehaviour* pet) {
  if (pet->center) return pet->center->transform()->position();
  // The collider's centre is in the pet's local space and is converted to world space; without a
  // collider the pet's origin serves.
  engine::Vector3 local = pet->myCollider ? pet->myCollider->center() : engine::Vector3{};
  return pet->transform()->TransformPoint(local);
}

}  // namespace

void ToyPoolPillow::Load(const engine::Values& v) {
  PoolSetToy::Load(v);
  v.Get("jumpInPosition", jumpInPosition);
  v.Get("skelAnim", skelAnim);
  v.Get("poolItem", poolItem);
  v.Get("trampolineItem", trampolineItem);
}

engine::Vector3 ToyPoolPillow::JumpInPoint() const {
  return jumpInPosition ? jumpInPosition->transform()->position() : transform()->position();
}

void ToyPoolPillow::PlayPillow(const char* name, bool loop) {
  if (skelAnim && skelAnim->valid()) skelAnim->state()->SetAnimation(0, name, loop);
}

// --- entering ---

bool ToyPoolPillow::CanStartInteraction() const {
  // `loadedAnimal` is left out on purpose: an occupied pillow still takes a second pet, which
  // launches the first.
  return !jumpInRoutine.IsRunning() && !waitRoutine.IsRunning() && !rollingRoutine.IsRunning() && !waitingAnimal;
}

bool ToyPoolPillow::TryEnterPillow(AnimalBehaviour* animal) {
  if (!loadedAnimal || !CanStartInteraction()) return false;
  if (ToyPool* pool = poolItem.get(); pool && pool->JumpInRunning()) return false;
  return EquipToy(animal, false);
}

bool ToyPoolPillow::EquipToy(AnimalBehaviour* animal, bool /*selfEquipped*/) {
  if (!animal || !CanStartInteraction()) return false;
  // The pool likewise refuses pets while one jumps onto the pillow, so the two jumps in do not
  // overlap and the pool is not receiving another pet when this one lands.
  if (ToyPool* pool = poolItem.get(); pool && pool->JumpInRunning()) return false;
  SetShadowShown(animal, false);
  animal->UseToy(toyBase.get());
  BeginEquip(animal);
  return true;
}

void ToyPoolPillow::BeginEquip(AnimalBehaviour* animal) {
  TakePet(animal);
  // Hovering stays off through the jump, the wait and the roll; `Rolling` turns it back on.
  if (hoverFeedback) hoverFeedback->canHover = false;
  StartJump(animal, JumpInPoint(), JUMP_IN_SPEED, &jumpInRoutine, [this](AnimalBehaviour* pet) { EndEquip(pet); });
}

void ToyPoolPillow::EndEquip(AnimalBehaviour* animal) {
  if (!animal) return;
  if (hoverFeedback && hoverFeedback->canHover) SetHoverCollider(false);
  Greet(animal);
  PlayHere(Sounds::PoolPillowLand);
  if (!loadedAnimal) {
    loadedAnimal = animal;
    RollIntoSpot();
    return;
  }
  // `jumpInRoutine` is already cleared when this runs; otherwise the pool would see a pet jumping
  // onto the pillow and refuse the passenger.
  if (!LaunchAnimal()) {
    // The passenger stays the passenger; the newcomer waits here and the launch is tried every frame.
    waitingAnimal = animal;
    return;
  }
  loadedAnimal = animal;
  JumpOutWait(LAUNCH_WAIT_TIME, [this] { RollIntoSpot(); });
}

// --- the catapult, the wait and the roll ---

bool ToyPoolPillow::LaunchAnimal() {
  ToyPool* pool = poolItem.get();
  // `loadedAnimal` must still name the passenger during this call, since the pool recognises the
  // pillow's pet by it. It is cleared only after the pool has accepted.
  if (!pool || !pool->TryEnterPool(loadedAnimal.get())) {
    if (!launchFailureLogged_) engine::Log::Error("Couldn't launch Pawling into pool");
    launchFailureLogged_ = true;
    return false;
  }
  launchFailureLogged_ = false;
  PlayHere(Sounds::PoolPillowLaunch);
  PlayPillow("jump on left side occupied", false);
  loadedAnimal = nullptr;
  loadedTimer = 0;
  return true;
}

void ToyPoolPillow::JumpOutWait(float seconds, std::function<void()> then) {
  waitRoutine = StartCoroutine(Wait(seconds, std::move(then)));
}

engine::Routine ToyPoolPillow::Wait(float seconds, std::function<void()> then) {
  co_await engine::WaitForSeconds(seconds);
  // Cleared first, so that `then` can start the roll with the wait already over.
  waitRoutine = {};
  then();
}

void ToyPoolPillow::RollIntoSpot() {
  PlayHere(Sounds::PoolPillowRoll);
  if (loadedAnimal) rollingRoutine = StartCoroutine(Rolling(loadedAnimal));
}

engine::Routine ToyPoolPillow::Rolling(engine::Ref<AnimalBehaviour> pet) {
  if (AnimalBehaviour* p = pet.get(); p && p->animList) PlayOnPet(p, p->animList->InTheAir, true);
  PlayPillow("roll left to right", false);
  if (AnimalBehaviour* p = pet.get()) p->EnableRotation();
  // The last step is cut to what is left, so the pet ends the roll exactly 2.35 further on after exactly
  // one turn.
  float covered = 0;
  while (covered < ROLL_DISTANCE) {
    // The pet is looked up again after each frame because it may go away while the routine is
    // suspended.
    AnimalBehaviour* p = pet.get();
    if (!p) break;
    float step = std::min(ROLL_UNITS_PER_SECOND * static_cast<float>(engine::Time::deltaTime()), ROLL_DISTANCE - covered);
    p->transform()->Translate({step, 0, 0});
    // The turn is the same share of 360 degrees as the step is of the distance: a 0.1 s frame
    // moves 0.15 units and turns about 23 degrees. `PetCentre` is read after the move, so the pet
    // turns about its new centre.
    p->transform()->RotateAround(PetCentre(p), {0, 0, -1}, step / ROLL_DISTANCE * 360);
    covered += step;
    co_await engine::NextFrame{};
  }
  if (AnimalBehaviour* p = pet.get()) {
    // Removes the small rotation error that the summed steps can leave.
    p->transform()->SetRotation(engine::Quaternion::Identity());
    p->DisableRotation();
  }
  PlayPillow("idle right side", true);
  if (hoverFeedback) hoverFeedback->canHover = true;
  // `Update` also counts during the wait and the roll, so the reset makes the 10 s ride start when
  // the roll ends, about 1.57 s after it began (2.35 / 1.5).
  loadedTimer = 0;
  rollingRoutine = {};
}

// --- riding ---

void ToyPoolPillow::Update() {
  AnimalBehaviour* passenger = loadedAnimal.get();
  if (AnimalBehaviour* newcomer = waitingAnimal.get()) {
    // If the passenger has gone away, no launch is needed and the newcomer moves up at once.
    if (passenger && !LaunchAnimal()) return;
    waitingAnimal = nullptr;
    loadedAnimal = newcomer;
    JumpOutWait(LAUNCH_WAIT_TIME, [this] { RollIntoSpot(); });
    return;
  }
  if (passenger) {
    loadedTimer += static_cast<float>(engine::Time::deltaTime());
    ToyPool* pool = poolItem.get();
    // The timer keeps its value after a refusal, so the next frame tries again. Calling the pool
    // directly rather than through `LaunchAnimal` logs no error and plays the clip for leaving an
    // empty pillow.
    if (loadedTimer >= LOADED_WAIT_TIME && pool && pool->TryEnterPool(passenger)) {
      PlayPillow("jump off right side empty", false);
      loadedAnimal = nullptr;
      loadedTimer = 0;
    }
    return;
  }
  if (!skelAnim || !skelAnim->valid()) return;
  engine::TrackEntryPtr current = skelAnim->state()->GetCurrent(0);
  // Only a finished one-shot clip is replaced; once the idle loop runs, this condition is false
  // and the loop is not restarted every frame.
  if (current && !current->loop && current->isComplete()) PlayPillow("idle empty", true);
}

// --- touches and contacts ---

void ToyPoolPillow::OnTouch(const PipTouchPtr& touch) {
  if (!loadedAnimal) HoverTakes(touch);
}

void ToyPoolPillow::CollisionEnter(const engine::Collision& collision) {
  // An occupied pillow is not ruled out here, so a bump can launch the passenger just as a drop
  // can.
  if (!CanStartInteraction()) return;
  if (AnimalBehaviour* pet = ContactPet(collision)) EquipToy(pet, false);
}
