/*
 * Runs a pet on a belt whose speed climbs by steps, and ends the ride by a jump out or a throw. A
 * `Force` pet runs as soon as it has landed; an `Auto` pet stands until the first tap makes it
 * `Force`. Each step counts `clickCounter` up and restarts `equipedTimer`; once `isMaxSpeed` is
 * set, the next step is the throw. The timed way out also needs `canRemove`, which for a runner is
 * set by the end of a belt loop.
 */
#include "toys/rides/toy_treadmill.h"

#include "engine/particle_system.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"
#include "house/pets/animal_behaviour.h"
#include "shell/audio/sound_controller.h"
#include "toys/rides/ride_support.h"

void ToyTreadmill::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("clickLimit", clickLimit);
  v.Get("smoke", smoke);
}

void ToyTreadmill::Awake() {
  ToyBase::Awake();
  clickCounter = 0;
  isMaxSpeed = false;
}

void ToyTreadmill::Start() {
  animList = GetComponent<AnimationListTreadmill>();
  if (animList) animController = animList->Init();
  StopToyAnimation();
}

// --- the belt ---

void ToyTreadmill::BeginToyAnimation() {
  // `StopToyAnimation` leaves the belt's time scale alone, so a speed left from the last ride is
  // put back here.
  if (animController && animList) {
    if (SpineTrack* belt = BeltTrack()) belt->setTimeScale(1);
    animController->PlayAni(animList->RunNormal, true);
  }
  if (preLoop) preLoop->Stop();
  preLoop = nullptr;
  StopRunLoop();
  if (SoundController* player = SoundController::instance())
    treadmillIdle = player->PlayLoopSound(Sounds::TreadmillRun, true, transform()->position().x, 1);
}

void ToyTreadmill::StopToyAnimation() {
  if (animController && animList) animController->PlayAni(animList->Idle, true);
}

void ToyTreadmill::BeginAnimalAnimation() {
  if (AnimalBehaviour* pet = Rider(); pet && pet->animList) PlayOnRider(pet->animList->WalkRight, true);
  if (!animController || !animList) return;
  animController->PlayAni(animList->RunNormal, true);
  loopCompleted_.Reset();
  if (animList->skeleton && animList->skeleton->state())
    loopCompleted_ = animList->skeleton->state()->Complete.Subscribe([this](engine::TrackEntry*) {
      // Only the flag is set here; `EquipedUpdate` starts the jump out. With `timeInToy` 1 and a
      // 0.75 s loop, the end at 0.75 is too early and the one at 1.5 sets it.
      if (equipedTimer >= timeInToy) canRemove = true;
    });
  if (SpineTrack* belt = BeltTrack()) belt->setTimeScale(1);
}

// --- the ride ---

void ToyTreadmill::BeginEquip(engine::GameObject* obj) {
  ToyBase::BeginEquip(obj);
  if (equipType == EquipType::Force) preLoop = rides::PlayFlat(Sounds::TreadmillPreLoop, 1);
}

void ToyTreadmill::EndEquip() {
  ToyBase::EndEquip();
  if (equipType == EquipType::Force) {
    clickCounter = 0;
    // The timed jump out leaves this set, and `IncreaseSpeed` below would then throw the new pet
    // as it lands.
    isMaxSpeed = false;
    BeginToyAnimation();
    BeginAnimalAnimation();
    IncreaseSpeed();
  }
  // Nowhere else is the flag cleared; left over from the previous ride, it would let a runner
  // leave in mid-loop.
  canRemove = false;
}

void ToyTreadmill::OnTouch(const PipTouchPtr& touch) {
  ToyBase::OnTouch(touch);
  if (state != ToyState::Equipped) return;
  if (equipType == EquipType::Auto) {
    clickCounter = 0;
    isMaxSpeed = false;
    BeginToyAnimation();
    BeginAnimalAnimation();
    equipType = EquipType::Force;
    equipedTimer = 0;
  }
  // Taken before the step, so a standing pet's first tap sounds at 1.0 and its fifth, the throw,
  // at 1.4. A dropped pet already counts 1 and starts at 1.1.
  float pitch = 1 + static_cast<float>(clickCounter) / 10;
  if (SoundController* player = SoundController::instance()) player->PlaySoundCustomPitch(Sounds::TreadmillTurnOn, pitch);
  if (treadmillIdle) treadmillIdle->SetPitch(pitch);
  IncreaseSpeed();
}

void ToyTreadmill::IncreaseSpeed() {
  ++clickCounter;
  equipedTimer = 0;
  if (isMaxSpeed) return RemoveWithForce();
  AnimalBehaviour* pet = Rider();
  AnimalAnimationsList* list = pet ? pet->animList.get() : nullptr;
  switch (clickCounter) {
    case 1:
      SetRiderSpeed(1.5f);
      break;
    case 2: {
      // With a limit of 4 this is 1.5 + 0.3 * 2 = 2.1. `clickLimit` changes only this speed; the
      // number of steps is fixed by the cases.
      float fast = 1.5f + 1.2f / static_cast<float>(clickLimit > 0 ? clickLimit : 4) * 2;
      if (SpineTrack* belt = BeltTrack()) belt->setTimeScale(fast);
      SetRiderSpeed(fast);
      if (list) PlayOnRider(list->ToungeOut, true);
      break;
    }
    case 3:
      // Queued, so the normal belt finishes its loop first.
      if (animController && animList) animController->AddToPlaySequence(animList->RunCrazy, true, 0, 1);
      SetRiderSpeed(1);
      if (list) PlayOnRider(list->GalopRun, true);
      break;
    case 4: {
      if (list) PlayOnRider(list->TongueEyes, true);
      isMaxSpeed = true;
      StopSmoke();
      if (smoke) {
        engine::Vector3 p = transform()->position();
        smokeObj = engine::Content::Instantiate(smoke, engine::Vector3{p.x, p.y + SMOKE_HEIGHT, SMOKE_Z}, transform());
      }
      break;
    }
    default:
      break;
  }
}

// The throw goes through neither `BeginRemove` nor `EndRemove`, so it stops the smoke, sound and
// loop subscription itself. The rider references are cleared last because the calls before still
// act on the rider.
void ToyTreadmill::RemoveWithForce() {
  AnimalBehaviour* pet = Rider();
  rides::FreeHover(this);
  if (pet) {
    pet->SetEnabled(true);
    rides::Reparent(pet->gameObject(), rides::GameParent());
    if (pet->myCollider) pet->myCollider->SetEnabled(true);
    pet->EnableRagdoll();
    pet->EnableRotation();
    pet->delayFrame = true;
    if (pet->rb) {
      pet->rb->AddTorque(THROW_SPIN, engine::ForceMode::VelocityChange);
      pet->rb->AddForce(THROW_VELOCITY, engine::ForceMode::VelocityChange);
    }
    if (pet->myCollider && myCollider) engine::Physics::IgnoreCollision(pet->myCollider.get(), myCollider.get());
  }
  state = ToyState::Removed;
  SetRiderSpeed(1);
  StopToyAnimation();
  if (pet && pet->animList) {
    PlayOnRider(pet->animList->EyesClose, false);
    PlayOnRider(pet->animList->Idle, true);
  }
  clickCounter = 0;
  isMaxSpeed = false;
  if (pet) pet->SetState(AnimalState::PhysicsTakeOver);
  StopSmoke();
  rides::PlayFlat(Sounds::TreadmillBreakdown, 1);
  StopRunLoop();
  // The thrown pet is on its own now: the toy lets go of it as the end of a jump out does, so that it is
  // free (and `Empty`) on the next frame. No cooldown: the throw is no ride's end.
  loopCompleted_.Reset();
  SetJump(false);
  animal = nullptr;
  animalObject = nullptr;
  animationTrack = nullptr;
}

void ToyTreadmill::EquipedUpdate() {
  if (!Rider()) return EndRemove();
  equipedTimer += rides::FrameTime();
  if (equipedTimer >= timeInToy) {
    // A standing pet has no loop end to wait for. For a runner, `BeginRemove` returns without
    // effect each frame until `canRemove` is set.
    if (equipType == EquipType::Auto) canRemove = true;
    BeginRemove();
  }
}

void ToyTreadmill::BeginRemove() {
  if (!canRemove) return;
  StopRunLoop();
  ToyBase::BeginRemove();
  StopSmoke();
  SetRiderSpeed(1);
  StopToyAnimation();
  loopCompleted_.Reset();
  clickCounter = 0;
  equipedTimer = 0;
}

void ToyTreadmill::EndRemove() {
  loopCompleted_.Reset();
  // Already done by the jump out's start; a ride that ends without one (its rider went away) needs it here.
  StopRunLoop();
  StopSmoke();
  ToyBase::EndRemove();
  StopToyAnimation();
}

// --- helpers ---

void ToyTreadmill::SetRiderSpeed(float timeScale) {
  AnimalBehaviour* pet = Rider();
  if (pet && pet->animList && pet->animList->TrackMovement) pet->animList->TrackMovement->setTimeScale(timeScale);
}

void ToyTreadmill::StopSmoke() {
  engine::GameObject* obj = smokeObj.get();
  smokeObj = nullptr;
  if (!obj) return;
  if (auto* particles = obj->GetComponent<engine::ParticleSystem>()) particles->Stop();
  engine::Destroy(obj, SMOKE_LINGER);
}

void ToyTreadmill::StopRunLoop() {
  // The stop below names the sound and not the source, so a treadmill with no loop of its own must
  // not reach it.
  if (!treadmillIdle) return;
  treadmillIdle = nullptr;
  if (SoundController* player = SoundController::instance()) player->StopLoopSound(Sounds::TreadmillRun);
}
