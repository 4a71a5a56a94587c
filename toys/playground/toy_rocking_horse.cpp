/*
 * Turns the horse's pivot every frame towards an angle that depends on the ride and on recent
 * taps, and carries the rider along. The ride stages switch rocking on and off and move the pet
 * under the horse and back, while OnTouch only sets timers that Update counts down. Update lowers
 * those timers before it asks TargetAngle, so a timer that runs out already affects the same
 * frame.
 */
#include "toys/playground/toy_rocking_horse.h"

#include <cmath>

#include "engine/content.h"
#include "engine/math/interpolation.h"
#include "engine/physics2d/collider2d.h"
#include "engine/time.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "toys/playground/playground_sounds.h"

void ToyRockingHorse::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("rotationMultiplier", rotationMultiplier);
  v.Get("speedMultiplier", speedMultiplier);
  v.Get("pivotTransform", pivotTransform);
  v.Get("collisionBase", collisionBase);
}

void ToyRockingHorse::BeginEquip(engine::GameObject* obj) {
  ToyBase::BeginEquip(obj);
  if (obj) obj->transform()->SetParent(transform(), true);
}

void ToyRockingHorse::EndEquip() {
  ToyBase::EndEquip();
  rocking = true;
}

void ToyRockingHorse::BeginRemove() {
  ToyBase::BeginRemove();
  rocking = false;
}

void ToyRockingHorse::EndRemove() {
  // Taken before the base ends the ride, since the parent check below still needs the pet
  // afterwards.
  engine::GameObject* obj = animalObject.get();
  ToyBase::EndRemove();
  // The pet rode as the horse's child; it walks on among the house's pets.
  if (obj && obj->transform()->parent() == transform()) {
    World* world = World::Instance();
    obj->transform()->SetParent(world ? world->gameParent() : nullptr, true);
  }
}

void ToyRockingHorse::EquipedUpdate() {
  ToyBase::EquipedUpdate();
  if (AnimalBehaviour* pet = Rider(); pet && toySnapPosition) {
    engine::Transform* seat = toySnapPosition->transform();
    pet->transform()->SetPosition(seat->position());
    pet->transform()->SetRotation(seat->rotation());
  }
}

void ToyRockingHorse::OnTouch(const PipTouchPtr& touch) {
  ToyBase::OnTouch(touch);
  if (!Rider()) return;
  equipedTimer = 0;
  rotationMultiplierMultiplier = TAP_BOOST;
  rotationMultiplierTimer = TAP_BOOST_TIMER;
  touchTimer = TAP_ROCK_TIME;
}

float ToyRockingHorse::TargetAngle() const {
  // Either reason alone keeps the horse moving, so it rocks on after the ride until the tap's time
  // is used up.
  if (!rocking && !(touchTimer > 0)) return REST_ANGLE;
  // With the defaults the swing peaks at 25 degrees, or at 50 while a tap's boost lasts.
  return std::sin(static_cast<float>(engine::Time::time()) * speedMultiplier) * rotationMultiplier *
         rotationMultiplierMultiplier;
}

void ToyRockingHorse::Update() {
  ToyBase::Update();
  float dt = static_cast<float>(engine::Time::deltaTime());
  if (rotationMultiplierTimer > 0) {
    rotationMultiplierTimer -= 2 * dt;
    if (rotationMultiplierTimer <= 0) {
      rotationMultiplierTimer = 0;
      rotationMultiplierMultiplier = 1;
    }
  }
  if (touchTimer > 0) touchTimer -= dt;
  if (engine::GameObject* pivot = pivotTransform.get()) {
    engine::Transform* t = pivot->transform();
    engine::Vector3 e = t->localEulerAngles();
    // The angle form takes the short way round: from 335 to 5 is 30 degrees forward, not 330 back.
    // The velocity member carries the damping from frame to frame.
    float angle = engine::Mathf::SmoothDampAngle(e.z, TargetAngle(), velocity, smoothTime, dt);
    t->SetLocalEulerAngles({e.x, e.y, angle});
  }
  UpdateSound();
}

void ToyRockingHorse::UpdateSound() {
  CollisionBase* detector = collisionBase.get();
  if (!detector) return;
  if (engine::Collider2D* met = detector->activeCollider()) {
    float x = transform()->position().x;
    if (met->name() == "left") {
      playground::PlayAt(Sounds::RockingHorseBack, 1, x);
    } else if (met->name() == "right") {
      playground::PlayAt(Sounds::RockingHorseForth, 1, x);
    }
  }
  // Cleared whatever the marker's name was, so one meeting creaks once and the next needs a new
  // report.
  detector->SetCollider(nullptr);
}
