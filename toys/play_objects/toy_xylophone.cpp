/*
 * Swaps a seated pet for a display pet and turns fingers into notes. EndEquip and BeginRemove
 * switch the swap on and off, OnTouch sends a finger either to the display pet or into
 * `touchList`, and each Update while `Equipped` checks that list against `notes`. The list only
 * says which fingers to follow; the finger that holds a note is recorded in the note's own
 * `touch`.
 */
#include "toys/play_objects/toy_xylophone.h"

#include <algorithm>

#include "engine/content.h"
#include "engine/render/renderer.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"

void ToyXylophone::Load(const engine::Values& v) {
  ToyBase::Load(v);
  v.Get("fakeAnimal", fakeAnimal);
  v.Get("gameCamera", gameCamera);
  v.Get("notes", notes);
  v.Get("touchable", touchable);
  v.Get("collideable", collideable);
  v.Get("hat", hat);
}

void ToyXylophone::Start() {
  if (fakeAnimal) {
    if (toySnapPosition) fakeAnimal->transform()->SetPosition(toySnapPosition->transform()->position());
    fakeAnimal->gameObject()->SetActive(false);
  }
  touchList.clear();
}

engine::Camera* ToyXylophone::Camera() const {
  // The scene's own camera comes first; raycast treats having no camera as a miss.
  if (gameCamera) return gameCamera.get();
  World* world = World::Instance();
  return world ? world->HouseCamera() : engine::Camera::main();
}

// A null touch counts as ended, so callers may read the touch once this returns false.
bool ToyXylophone::Ended(const PipTouchPtr& touch) { return !touch || touch->touch.phase == engine::TouchPhase::Ended; }

void ToyXylophone::SetFakeAnimalActive(bool active) {
  if (AnimalBehaviour* pet = Rider()) pet->gameObject()->SetActive(!active);
  if (fakeAnimal) {
    fakeAnimal->gameObject()->SetActive(active);
    if (active) fakeAnimal->ActivateWithData(Rider());
  }
  if (collideable) collideable->SetActive(!active);
}

void ToyXylophone::TryShowHat() {
  if (!hat) return;
  AnimalBehaviour* pet = Rider();
  // No rider means no material, which also hides the hat below.
  std::shared_ptr<engine::Material> material = pet ? pet->hatMaterial : nullptr;
  if (auto* renderer = hat->GetComponentInChildren<engine::MeshRenderer>(true)) renderer->sharedMaterial = material;
  hat->SetActive(material != nullptr);
}

void ToyXylophone::DisableHat() {
  if (hat) hat->SetActive(false);
}

void ToyXylophone::EndEquip() {
  ToyBase::EndEquip();
  if (equipType == EquipType::Force) {
    SetFakeAnimalActive(true);
    TryShowHat();
  }
  // Needed for `Auto`, where the real pet stays visible and SetFakeAnimalActive has not hidden the
  // drop target. BeginRemove shows it again for either type.
  if (collideable) collideable->SetActive(false);
}

void ToyXylophone::BeginRemove() {
  ToyBase::BeginRemove();
  SetFakeAnimalActive(false);
  DisableHat();
}

void ToyXylophone::OnTouch(const PipTouchPtr& touch) {
  ToyBase::OnTouch(touch);
  // Only a pet that sits on the instrument plays it: a tap while it jumps in or out changes nothing.
  if (!touch || !Rider() || state != ToyState::Equipped) return;
  if (equipType == EquipType::Auto) {
    // The type must change first, because EndEquip swaps the pets only for `Force`. The same tap
    // then continues below, so it can already play a note.
    equipType = EquipType::Force;
    EndEquip();
  }
  engine::Collider2D* hit = nullptr;
  if (fakeAnimal && raycast(touch->screenPos, hit, fakeAnimal->myCollider.get())) {
    fakeAnimal->OnTouch(touch);
  } else {
    // Kept even when it misses the notes, because the finger may slide onto one later.
    touchList.push_back(touch);
  }
  equipedTimer = 0;
}

void ToyXylophone::Update() {
  ToyBase::Update();
  if (state != ToyState::Equipped) return;
  UpdateTouch();
  touchList.erase(std::remove_if(touchList.begin(), touchList.end(), Ended), touchList.end());
}

bool ToyXylophone::raycast(engine::Vector3 pos, engine::Collider2D*& coll, engine::Collider2D* colliderToFind) const {
  coll = nullptr;
  engine::Camera* camera = Camera();
  if (!camera || !colliderToFind) return false;
  engine::Vector3 w = camera->ScreenToWorldPoint({pos.x, pos.y, 0});
  if (!colliderToFind->OverlapPoint({w.x, w.y})) return false;
  coll = colliderToFind;
  return true;
}

AnimationDirection ToyXylophone::DirectionOf(engine::Vector3 pos) const {
  engine::Camera* main = engine::Camera::main();
  if (!main) return AnimationDirection::Center;
  float x = main->ScreenToWorldPoint({pos.x, pos.y, main->nearClipPlane}).x;
  float middle = transform()->position().x;
  // With the middle at 0, x -0.6 is left, -0.2 is center and 0.6 is right; a finger exactly at the
  // limit still counts as center.
  if (x < middle - SIDE_DISTANCE) return AnimationDirection::Left;
  if (x > middle + SIDE_DISTANCE) return AnimationDirection::Right;
  return AnimationDirection::Center;
}

void ToyXylophone::ClearOther(InstrumentNote* note, const PipTouchPtr& touch) {
  for (auto& other : notes)
    if (other && other.get() != note && other->touch == touch) other->ClearTouch();
}

void ToyXylophone::ClearSpecificTouch(const PipTouchPtr& touch) {
  for (auto& note : notes)
    if (note && note->touch == touch) note->ClearTouch();
}

bool ToyXylophone::IsTouchOnInstrument(engine::Vector3 pos) const {
  engine::Collider2D* hit = nullptr;
  for (auto& note : notes)
    if (note && raycast(pos, hit, note->myCollider.get())) return true;
  return false;
}

void ToyXylophone::UpdateTouch() {
  for (const PipTouchPtr& touch : touchList) {
    // Ended touches can still be listed here, since Update prunes them only after this loop.
    if (Ended(touch)) continue;
    bool onNote = false;
    for (auto& ref : notes) {
      InstrumentNote* note = ref.get();
      engine::Collider2D* hit = nullptr;
      if (!note || !raycast(touch->screenPos, hit, note->myCollider.get())) continue;
      onNote = true;
      // A finger resting on its own note stops here, so a held note does not sound again.
      if (note->touch == touch) continue;
      if (fakeAnimal) {
        fakeAnimal->isInteracting = true;
        fakeAnimal->PlayAnimation(DirectionOf(touch->screenPos));
      }
      note->SetTouch(touch);
      equipedTimer = 0;
      // Sliding from one note to the next frees the first, so going back sounds it again.
      ClearOther(note, touch);
    }
    // Off the notes, the finger lets go of what it held, so a later return counts as a new entry.
    if (!onNote) ClearSpecificTouch(touch);
  }
}
