/*
 * Carries a ride through the base toy's stages and decides at each whether the plane stands or
 * flies. BeginEquip picks the ride time from how the pet came, EndEquip starts the flight for a
 * Force ride, and OnTouch turns an Auto ride into a Force one. EndRemove puts the idle look back
 * whichever way the ride went.
 */
#include "toys/playground/toy_plane.h"

#include "engine/animator.h"
#include "engine/content.h"
#include "engine/log.h"
#include "house/pets/animal_behaviour.h"
#include "toys/playground/playground_sounds.h"

void ToyPlane::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("spinePlaneIdle", spinePlaneIdle);
  v.Get("spinePlaneEquiped", spinePlaneEquiped);
  v.Get("planeEquiped", planeEquiped);
  v.Get("timeInToySelf", timeInToySelf);
  v.Get("timeInToyDragged", timeInToyDragged);
  v.Get("fxNote1", fxNote1);
  v.Get("fxNote2", fxNote2);
}

void ToyPlane::Awake() {
  ToyBase::Awake();
  engine::GameObject* spine = spineObject.get();
  auto* skeleton = spine ? spine->GetComponent<engine::SkeletonAnimation>() : nullptr;
  if (skeleton) {
    planeController_ = std::make_unique<SpineAnimationsController>(skeleton);
    // The base gets a plain pointer to the driver, while planeController_ keeps ownership and so
    // must outlive its use.
    animController = planeController_.get();
  } else {
    engine::Log::Warning("ToyPlane: " + gameObject()->name() + " has no skeleton (spineObject); it flies without its animations");
  }
  StopFx();
}

void ToyPlane::PlayOnPlane(const engine::AnimationReference& ani) {
  if (!planeController_ || !ani) return;
  planeController_->PlayAni(planeController_->AddRef(ani, 0), true);
}

void ToyPlane::BeginEquip(engine::GameObject* obj) {
  ToyBase::BeginEquip(obj);
  // Set after the base call, so this choice is the one that stands when BeginEquip returns.
  timeInToy = jump() ? timeInToySelf : timeInToyDragged;
  if (obj) obj->transform()->SetSiblingIndex(RIDER_SIBLING_INDEX);
}

void ToyPlane::EndEquip() {
  ToyBase::EndEquip();
  if (equipType == EquipType::Force) BeginToyAnimation();
}

void ToyPlane::BeginToyAnimation() {
  PlayOnPlane(spinePlaneEquiped);
  if (animator) animator->Play(planeEquiped);
  playground::PlayFlat(Sounds::Plane, 0.5f);
  StartFx();
}

void ToyPlane::StopToyAnimation() {
  PlayOnPlane(spinePlaneIdle);
  if (animator) animator->Play(IDLE_CLIP);
  StopFx();
}

void ToyPlane::StartFx() {
  for (auto* fx : {fxNote1.get(), fxNote2.get()})
    if (fx) {
      // Clearing first means a restarted effect shows no particles from an earlier flight.
      fx->Clear();
      fx->Play();
    }
}

void ToyPlane::StopFx() {
  for (auto* fx : {fxNote1.get(), fxNote2.get()})
    if (fx) fx->Stop();
}

void ToyPlane::OnTouch(const PipTouchPtr& touch) {
  ToyBase::OnTouch(touch);
  // Switching to Force below makes this test fail for later taps, so one ride takes off once and
  // its flight time is not extended here.
  if (state != ToyState::Equipped || equipType != EquipType::Auto || !Rider()) return;
  BeginToyAnimation();
  equipType = EquipType::Force;
  // The flight gets its full time from the tap: after 1 s seated, a 10 s flight makes an 11 s
  // ride.
  equipedTimer = 0;
  timeInToy = timeInToyDragged;
}

void ToyPlane::EquipedUpdate() {
  ToyBase::EquipedUpdate();
  if (AnimalBehaviour* pet = Rider(); pet && toySnapPosition) {
    engine::Transform* seat = toySnapPosition->transform();
    pet->transform()->SetPosition(seat->position());
    pet->transform()->SetRotation(seat->rotation());
  }
}

void ToyPlane::EndRemove() {
  ToyBase::EndRemove();
  // Runs even after a ride that never flew, so the skeleton then starts its idle animation,
  // perhaps for the first time.
  StopToyAnimation();
}
