/*
 * Lets 2D physics carry the pet down while `EquipedUpdate` watches for the end and keeps a sliding
 * pet upright. `BeginRemove` only sets `remove`, and the following update turns it into
 * `EndRemove`.
 */
#include "toys/rides/toy_slide.h"

#include "engine/math/interpolation.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/random.h"
#include "house/pets/animal_behaviour.h"
#include "toys/rides/ride_support.h"

void ToySlide::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("rotSmoothTime", rotSmoothTime);
  v.Get("slideStart", slideStart);
}

void ToySlide::BeginEquip(engine::GameObject* obj) {
  ToyBase::BeginEquip(obj);
  remove = false;
  rides::Reparent(obj, transform());
}

void ToySlide::EndEquip() {
  ToyBase::EndEquip();
  slide = engine::Random::Range(0, 2) == 0;
  rotVel = 0;
  if (AnimalBehaviour* pet = Rider()) pet->Toggle2DPhysics(true, slide);
  float x = transform()->position().x;
  if (slide)
    rides::PlayAt(Sounds::SlideDown, x, SOUND_VOLUME, SLIDE_SOUND_DELAY);
  else
    rides::PlayAt(Sounds::ToySlideRoll, x, SOUND_VOLUME);
}

void ToySlide::EquipedUpdate() {
  AnimalBehaviour* pet = Rider();
  if (!pet) return EndRemove();
  if (remove) {
    remove = false;
    EndRemove();
    return;
  }
  if (!slide || !pet->rb2d) return;
  if (pet->transform()->localPosition().y >= slideStart) return;
  engine::Rigidbody2D* body = pet->rb2d.get();
  // Spin from collisions is dropped first, so that it does not work against the damped turn to 0
  // degrees.
  body->SetAngularVelocity(0);
  body->SetRotation(engine::Mathf::SmoothDampAngle(body->rotation(), 0, rotVel, rotSmoothTime, rides::FrameTime()));
}

void ToySlide::BeginRemove() { remove = true; }

void ToySlide::EndRemove() {
  // Fetched before the base ends the ride, because the reparenting below still needs the pet.
  engine::GameObject* obj = animalObject.get();
  remove = false;
  ToyBase::EndRemove();
  // The pet rode under the slide; it walks on as one of the house's pets again.
  rides::Reparent(obj, rides::GameParent());
}
