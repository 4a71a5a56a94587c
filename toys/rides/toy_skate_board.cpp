/*
 * Runs the skateboard ride from the events of the board's own animation. `EndEquip` starts the
 * riding clip, the receiver in `animationEvent` counts its cycles, and `Update` plays the end clip
 * once the count reaches the limit. The receiver's `isCycleCompleted` then makes `EquipedUpdate`
 * begin the removal. Without a receiver neither check can pass, so the animation never ends the
 * ride.
 */
#include "toys/rides/toy_skate_board.h"

#include "engine/random.h"
#include "house/pets/animal_behaviour.h"
#include "toys/rides/ride_support.h"

void ToySkateBoard::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("maxCyclesForced", maxCyclesForced);
  v.Get("maxCyclesAuto", maxCyclesAuto);
  v.Get("skateboard", skateboard);
  v.Get("tricks", tricks);
}

void ToySkateBoard::Awake() {
  ToyBase::Awake();
  if (spineObject) animationEvent = spineObject->GetComponent<ToyAnimationEventSkate>();
}

void ToySkateBoard::Start() {
  animList = GetComponent<AnimationListSkate>();
  if (animList) animController = animList->Init();
  if (animController && animList) animController->PlayAni(animList->Idle, false);
}

void ToySkateBoard::OnEnable() {
  if (state == ToyState::Equipped) BeginToyAnimation();
}

// --- the board ---

void ToySkateBoard::PlayOnBoard(const char* clip) {
  if (animator) animator->Play(clip);
}

void ToySkateBoard::BeginToyAnimation() {
  PlayOnBoard("skate_begin");
  if (animController && animList) animController->PlayAni(animList->RideLeft, false);
}

void ToySkateBoard::StopToyAnimation() {
  PlayOnBoard("skate_end");
  if (animController && animList) animController->PlayAni(animList->Idle, false);
}

engine::Vector3 ToySkateBoard::BoardUp() const { return (skateboard ? skateboard->transform() : transform())->up(); }

// The flag pairs each raise with one lowering. It is set only when there is a rider, so a call
// without one leaves a later raise possible.
void ToySkateBoard::RaiseAnimalPivot() {
  if (pivotRaised_) return;
  if (AnimalBehaviour* pet = Rider()) {
    rides::RaisePivot(pet, transform()->up());
    pivotRaised_ = true;
  }
}

void ToySkateBoard::LowerAnimalPivot() {
  if (!pivotRaised_) return;
  pivotRaised_ = false;
  rides::LowerPivot(Rider(), transform()->up());
}

// --- the ride ---

void ToySkateBoard::BeginEquip(engine::GameObject* obj) {
  if (animationEvent) animationEvent->Reset();
  ToyBase::BeginEquip(obj);
}

void ToySkateBoard::EndEquip() {
  ToyBase::EndEquip();
  RaiseAnimalPivot();
  BeginToyAnimation();
  if (AnimalBehaviour* pet = Rider(); pet && pet->animList) PlayOnRider(pet->animList->ToungeOut, true);
}

void ToySkateBoard::EquipedUpdate() {
  AnimalBehaviour* pet = Rider();
  if (!pet) return EndRemove();
  if (toySnapPosition) {
    engine::Transform* seat = toySnapPosition->transform();
    // Set anew each frame because the board moves under the pet. With the board tipped by 30
    // degrees, the 0.6 offset becomes about (−0.3, 0.52).
    pet->transform()->SetPosition(seat->position() + BoardUp() * rides::PIVOT_RAISE);
    pet->transform()->SetRotation(seat->rotation());
  }
  if (animationEvent && animationEvent->isCycleCompleted) {
    BeginRemove();
    if (animationEvent) animationEvent->isCycleCompleted = false;
  }
}

void ToySkateBoard::Update() {
  ToyBase::Update();
  // The limit is chosen each frame, so a tap that switches the ride to `Force` lifts it from one
  // cycle to five in mid-ride by default.
  IsAnimCycleCompleted(equipType == EquipType::Force ? maxCyclesForced : maxCyclesAuto);
}

bool ToySkateBoard::IsAnimCycleCompleted(int maxCycles) {
  if (!animationEvent || animationEvent->cyclesCompleted < maxCycles) return false;
  // Cleared before the end clip starts; otherwise the check would pass again on the next frame and
  // restart that clip.
  animationEvent->cyclesCompleted = 0;
  StopToyAnimation();
  return true;
}

void ToySkateBoard::OnTouch(const PipTouchPtr& touch) {
  ToyBase::OnTouch(touch);
  if (state != ToyState::Equipped) return;
  equipType = EquipType::Force;
  int count = static_cast<int>(tricks.size());
  // Trick 0 is the plain ride; a board with fewer than two clips has no trick to pick.
  currentTrick_ = count > 1 ? engine::Random::Range(1, count) : 0;
  if (animator) animator->SetInteger("trickNum", currentTrick_);
  if (animationEvent) animationEvent->cyclesCompleted = 0;
}

// The pivot goes down before the base starts the removal, so the jump off moves the pet with its
// normal pivot.
void ToySkateBoard::BeginRemove() {
  LowerAnimalPivot();
  ToyBase::BeginRemove();
  StopToyAnimation();
  if (animationEvent) animationEvent->Reset();
}
