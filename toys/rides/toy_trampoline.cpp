/*
 * Bounces the pet on the spot until `jumpCount` plain bounces are done, with tricks on request.
 * `StartJump` sets up one bounce, `AnimateJump` moves the pet through it as `jumpAnimPhase` goes
 * from 0 to 1, and `EquipedUpdate` starts the next on landing. A tap only stores a trick in
 * `bonusAction`, which the next `StartJump` uses up.
 */
#include "toys/rides/toy_trampoline.h"

#include "engine/physics3d/physics.h"
#include "engine/random.h"
#include "foundation/mathf_extensions.h"
#include "house/pets/animal_behaviour.h"
#include "toys/rides/ride_support.h"

void ToyTrampoline::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("jumpCount", jumpCount);
  v.Get("trampolineJumpSpeed", trampolineJumpSpeed);
  v.Get("trampolineJumpHeight", trampolineJumpHeight);
  v.Get("bonusJumpHeight", bonusJumpHeight);
  v.Get("trampolineAnimation", trampolineAnimation);
}

void ToyTrampoline::Awake() {
  ToyBase::Awake();
  bonusPairs = {{BonusAction::Rotate180, 180},
                {BonusAction::Rotate360, 360},
                {BonusAction::RotateNegative360, -360},
                {BonusAction::Rotate720, 720}};
  bonusAction = BonusAction::None;
}

// Collisions between pet and trampoline are off from `EndEquip` to `EndRemove`, so that they do
// not disturb the scripted bounce.
void ToyTrampoline::PassThrough(bool ignore) {
  AnimalBehaviour* pet = Rider();
  if (pet && pet->myCollider && myCollider) engine::Physics::IgnoreCollision(pet->myCollider.get(), myCollider.get(), ignore);
}

void ToyTrampoline::EndEquip() {
  ToyBase::EndEquip();
  PassThrough(true);
  AnimalBehaviour* pet = Rider();
  if (pet && pet->myCollider) pet->myCollider->SetEnabled(true);
  if (pet && !pivotRaised_) {
    rides::RaisePivot(pet, transform()->up());
    pivotRaised_ = true;
  }
  // Every ride bounces `jumpCount` times: the count the last ride ended with is not this one's.
  jumpCounter = 0;
  StartJump();
}

void ToyTrampoline::StartJump() {
  rides::PlayAt(Sounds::TrampolineHit, transform()->position().x);
  rotate = false;
  currentRotation = 0;
  finalJumpHeight = trampolineJumpHeight;
  if (prevBonusAction == BonusAction::Rotate180) {
    // The pet is upside down: this bounce turns it the rest of the way.
    bonusAction = BonusAction::Rotate180;
    // The turn runs from −180 to 0: halfway through, the target is 0.5 × 180 − 180 = −90 degrees.
    // A trick tapped during the bounce before is replaced by this one.
    currentRotation = -180;
  }
  for (const auto& [action, degrees] : bonusPairs)
    if (action == bonusAction) bonusRotation = degrees;
  AnimalBehaviour* pet = Rider();
  if (bonusAction != BonusAction::None) {
    rides::PlayFlat(Sounds::AnimalYaaYY, 1);
    // The second half turn clears the memory; otherwise each bounce would force another one.
    prevBonusAction = prevBonusAction == BonusAction::Rotate180 ? BonusAction::None : bonusAction;
    if (pet) pet->EnableRotation();
    bonusAction = BonusAction::None;
    rotate = true;
    finalJumpHeight += bonusJumpHeight;
    // A trick restarts the count, and its own bounce becomes the first of the new series.
    jumpCounter = 0;
  }
  if (animator && !trampolineAnimation.empty()) animator->Play(trampolineAnimation);
  if (pet && pet->animList) {
    PlayOnRider(pet->animList->Squat, false);
    QueueOnRider(pet->animList->InTheAir, true);
  }
  // Checked before counting: with a `jumpCount` of 3, the counter is 1, 2 and 3 during the
  // bounces, and the third landing ends the ride.
  if (jumpCounter >= jumpCount) {
    BeginRemove();
    jumpCounter = 0;
  }
  ++jumpCounter;
}

void ToyTrampoline::EquipedUpdate() {
  AnimalBehaviour* pet = Rider();
  if (!pet) return EndRemove();
  engine::Vector3 seat = toySnapPosition ? toySnapPosition->transform()->position() : transform()->position();
  if (!AnimateJump(seat, seat)) return;
  jumpAnimPhase = 0;
  StartJump();
  // Only a plain bounce snaps the pet upright. After a half turn `rotate` is set again, so the pet
  // stays upside down for the second half.
  if (!rotate) pet->transform()->SetRotation(engine::Quaternion::Identity());
}

bool ToyTrampoline::AnimateJump(engine::Vector3 start, engine::Vector3 end) {
  jumpAnimPhase += rides::FrameTime() * trampolineJumpSpeed;
  AnimalBehaviour* pet = Rider();
  if (!pet) return jumpAnimPhase >= 1;
  engine::Transform* t = pet->transform();
  engine::Vector3 up = transform()->up() * rides::PIVOT_RAISE;
  t->SetPosition(Pipwick::MathfExtensions::Parabola(start, end, finalJumpHeight, jumpAnimPhase) + up);
  if (rotate) {
    engine::Quaternion target = engine::Quaternion::Euler(0, 0, jumpAnimPhase * bonusRotation + currentRotation);
    // The factor reaches 1 at half the bounce, so the pet eases into the turn and then follows it
    // exactly.
    t->SetRotation(engine::Quaternion::Slerp(t->rotation(), target, 2 * jumpAnimPhase));
  }
  if (jumpAnimPhase < 1) return false;
  // The last frame usually oversteps 1, so the pet is put exactly on the landing point.
  t->SetPosition(end + up);
  return true;
}

void ToyTrampoline::OnTouch(const PipTouchPtr& touch) {
  ToyBase::OnTouch(touch);
  static const BonusAction tricks[] = {BonusAction::Rotate360, BonusAction::Rotate720, BonusAction::RotateNegative360,
                                       BonusAction::Rotate180};
  bonusAction = tricks[engine::Random::Range(0, 4)];
}

void ToyTrampoline::BeginRemove() {
  ToyBase::BeginRemove();
  jumpAnimPhase = 0;
  AnimalBehaviour* pet = Rider();
  if (pivotRaised_) {
    rides::LowerPivot(pet, transform()->up());
    pivotRaised_ = false;
  }
  if (pet) pet->DisableRotation();
}

void ToyTrampoline::EndRemove() {
  // Done while the ride is still on, since `PassThrough` needs the rider to find the pet's
  // collider.
  PassThrough(false);
  ToyBase::EndRemove();
}
