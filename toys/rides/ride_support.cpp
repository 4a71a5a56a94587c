/*
 * Plays effects, moves riders between parents, shifts their pivots and reopens touch areas for the
 * ride toys. The functions keep no state of their own; without a sound player or a house the
 * lookups give null, and a null pet is skipped.
 */
#include "toys/rides/ride_support.h"

#include "engine/physics2d/collider2d.h"
#include "engine/time.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "toys/framework/toy_base.h"

namespace rides {

float FrameTime() { return static_cast<float>(engine::Time::deltaTime()); }

engine::AudioSource* PlayFlat(Sounds sound, float volume) {
  SoundController* player = SoundController::instance();
  return player ? player->PlaySound(sound, volume, false) : nullptr;
}

engine::AudioSource* PlayAt(Sounds sound, float x, float volume, float delay) {
  SoundController* player = SoundController::instance();
  return player ? player->PlaySound(sound, volume, true, x, delay) : nullptr;
}

// For an upright, unscaled pet at y 1 the pivot goes to 1.6 and the picture's local y from 0 to
// -0.6, so the picture still shows at y 1.
void RaisePivot(AnimalBehaviour* pet, engine::Vector3 up) {
  if (!pet) return;
  engine::Transform* t = pet->transform();
  t->SetPosition(t->position() + up * PIVOT_RAISE);
  if (t->childCount() > 0) {
    engine::Transform* picture = t->GetChild(0);
    picture->SetLocalPosition(picture->localPosition() - engine::Vector3(0, PIVOT_RAISE, 0));
  }
}

void LowerPivot(AnimalBehaviour* pet, engine::Vector3 up) {
  if (!pet) return;
  engine::Transform* t = pet->transform();
  t->SetPosition(t->position() - up * PIVOT_RAISE);
  // Set outright rather than added back, so no offset can build up over repeated rides.
  if (t->childCount() > 0) t->GetChild(0)->SetLocalPosition({0, 0, 0});
}

void Reparent(engine::GameObject* pet, engine::Transform* parent) {
  if (pet) pet->transform()->SetParent(parent, true);
}

engine::Transform* GameParent() {
  World* world = World::Instance();
  return world ? world->gameParent() : nullptr;
}

void FreeHover(ToyBase* toy) {
  if (!toy->hoverFeedback) return;
  toy->hoverFeedback->canHover = true;
  // A toy without hover feedback in use keeps its collider as it was; only the flag above changes.
  if (!toy->useHoverFeedback) return;
  if (auto* collider = toy->hoverFeedback->gameObject()->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
}

}  // namespace rides
