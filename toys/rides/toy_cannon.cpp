/*
 * Holds a pet in the barrel, turns the barrel after the player's finger and fires the pet when the
 * finger lifts. OnTouch stores the touch and sets dragging, EquipedUpdate then aims on each frame
 * until that touch has ended, and EndRemove is the shot. The touch is kept only while dragging is
 * true, so both are cleared together.
 */
#include "toys/rides/toy_cannon.h"

#include "engine/math/interpolation.h"
#include "engine/physics3d/rigidbody.h"
#include "house/pets/animal_behaviour.h"
#include "shell/input/camera_movement.h"
#include "shell/input/input_manager.h"
#include "toys/rides/ride_support.h"

namespace {

// A missing or inactive record counts as ended, so a drag cannot outlast its touch.
bool TouchEnded(const PipTouchPtr& t) { return !t || !t->active || t->touch.phase == engine::TouchPhase::Ended; }

}  // namespace

void ToyCannon::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("pivotRotTransform", pivotRotTransform);
  v.Get("shootForce", shootForce);
  v.Get("shootFx", shootFx);
  v.Get("fakePivot", fakePivot);
}

void ToyCannon::BeginEquip(engine::GameObject* obj) {
  ToyBase::BeginEquip(obj);
  rides::Reparent(obj, transform());
}

void ToyCannon::EndEquip() {
  ToyBase::EndEquip();
  cannonState = CannonStates::Ready;
}

void ToyCannon::OnTouch(const PipTouchPtr& t) {
  ToyBase::OnTouch(t);
  if (!Rider() || !t) return;
  InputManager* input = InputManager::instance();
  if (input && input->camMov && input->camMov->dragging) return;
  touch = t;
  dragging = true;
}

void ToyCannon::EquipedUpdate() {
  // A destroyed rider also comes through EndRemove, which tells the two cases apart by Rider().
  if (!Rider()) return EndRemove();
  ToyBase::EquipedUpdate();
  if (!dragging) return;
  // Checked before Aim, which reads the touch without a null test. The shot therefore uses the
  // angle of the last aimed frame.
  if (TouchEnded(touch)) {
    dragging = false;
    touch = nullptr;
    EndRemove();
    return;
  }
  Aim();
}

void ToyCannon::Aim() {
  engine::Transform* pivot = pivotRotTransform ? pivotRotTransform->transform() : transform();
  engine::Vector3 p = pivot->position();
  // A finger 3 to the right of the pivot and 1 below it gives (1, 0.8), so the barrel leans right
  // but never dips under the pivot.
  engine::Vector3 aim{engine::Mathf::Clamp(touch->pos.x - p.x, MIN_AIM_X, MAX_AIM_X),
                      engine::Mathf::Clamp(touch->pos.y - p.y, MIN_AIM_Y, MAX_AIM_Y), 0};
  if (fakePivot && pivotRotTransform) {
    // The fake pivot snaps to the wanted direction and serves only to turn it into an angle; the
    // real barrel follows it damped, with rotationVelocity carried from frame to frame.
    fakePivot->transform()->SetUp(aim);
    engine::Vector3 e = pivot->eulerAngles();
    float a = engine::Mathf::SmoothDampAngle(e.z, fakePivot->transform()->eulerAngles().z, rotationVelocity, smoothTime,
                                             rides::FrameTime());
    pivot->SetEulerAngles({e.x, e.y, a});
  }
  if (AnimalBehaviour* pet = Rider(); pet && toySnapPosition) {
    pet->transform()->SetPosition(toySnapPosition->transform()->position());
    pet->transform()->SetRotation(toySnapPosition->transform()->rotation());
  }
}

void ToyCannon::EndRemove() {
  AnimalBehaviour* pet = Rider();
  // Fetched now because animalObject is cleared before the end of the shot.
  engine::GameObject* obj = animalObject.get();
  if (!pet) {
    // The rider went away (its object is gone): no shot, only the toy's own side is put back.
    cannonState = CannonStates::Idle;
    dragging = false;
    touch = nullptr;
    return ToyBase::EndRemove();
  }
  if (shootFx && toySnapPosition) engine::Content::Instantiate(shootFx, toySnapPosition->transform());
  rides::FreeHover(this);
  cannonState = CannonStates::Idle;
  state = ToyState::Removed;
  dragging = false;
  touch = nullptr;
  rides::Reparent(obj, rides::GameParent());
  if (obj) obj->transform()->SetEulerAngles({0, 0, 0});
  pet->SetState(AnimalState::MidAir);
  if (pet->coolDownTimer) pet->coolDownTimer->StartTimer(gameObject());
  if (pet->myCollider) pet->myCollider->SetEnabled(true);
  if (pet->rb) {
    pet->rb->SetUseGravity(true);
    pet->rb->SetIsKinematic(false);
  }
  engine::Transform* pivot = pivotRotTransform ? pivotRotTransform->transform() : nullptr;
  if (pivot) {
    engine::Vector3 e = pivot->eulerAngles();
    // Must come before the barrel's up is read below, so that the pet flies half a degree off as
    // well.
    if (e.z == 0) pivot->SetEulerAngles({e.x, e.y, STRAIGHT_UP_SHOT});
  }
  // The body has to be non-kinematic by now, since a kinematic one ignores the impulse.
  if (pet->rb) {
    engine::Vector3 up = (pivot ? pivot : transform())->up();
    pet->rb->AddForce(up * shootForce, engine::ForceMode::Impulse);
  }
  SetJump(false);
  animal = nullptr;
  animalObject = nullptr;
  animationTrack = nullptr;
  rides::PlayFlat(Sounds::CannonShoot, 1);
}
