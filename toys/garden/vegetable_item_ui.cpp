/*
 * Turns a finger on a vegetable's picture into a drag, and its release into a meal for a pet.
 * OnTouch stores the grip and switches the baby colliders off; Update then follows the finger
 * until it lifts or is lost, and Drop settles the outcome. Drop and CancelInteraction both switch
 * the colliders back on.
 */
#include "toys/garden/vegetable_item_ui.h"

#include "engine/content.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "toys/garden/vegetables_controller.h"

void VegetableItemUI::Load(const engine::Values& v) {
  ItemBehaviour::Load(v);
  v.Get("TagFilter", TagFilter);
  v.Get("amountText", amountText);
}

void VegetableItemUI::Start() { Init(); }

void VegetableItemUI::SetAmount(int n) {
  if (amountText) amountText->text = std::to_string(n);
}

void VegetableItemUI::OnTouch(const PipTouchPtr& t) {
  if (!img || !img->enabled() || !t) return;
  engine::Vector2 at = ScreenPosition();
  // Keeps the grip: a picture at (300, 80) touched at (290, 70) stores (10, 10), which Update adds
  // back, so it does not jump to the finger.
  touchOffset = {at.x - t->screenPos.x, at.y - t->screenPos.y, 0};
  ItemBehaviour::OnTouch(t);
  World::SetBabyCollidersActive(false);
  if (SoundController* sounds = SoundController::instance()) sounds->PlaySound(Sounds::Pop, 1, false);
}

void VegetableItemUI::Update() {
  if (state == ItemState::Hidden) {
    state = ItemState::None;
    return;
  }
  if (state != ItemState::Dragging || !touch) return;
  engine::Vector2 finger{touch->screenPos.x, touch->screenPos.y};
  if (touch->touch.phase == engine::TouchPhase::Ended || touch->touch.phase == engine::TouchPhase::Canceled ||
      !touch->active) {
    Drop();
    return;
  }
  MoveToScreen({finger.x + touchOffset.x, finger.y + touchOffset.y});
  ScrollNearEdges(finger);
  std::vector<AnimalBehaviour*> pets = PetsUnderItem(TagFilter);
  animal = pets.empty() ? nullptr : pets.front();
  if (animal && animal->AbleToEat() && animal->State == AnimalState::Walking) animal->SetState(AnimalState::StopForFood);
}

void VegetableItemUI::Drop() {
  AnimalBehaviour* eater = nullptr;
  // The pet is chosen while the item is still where it was let go, before the flight home starts.
  for (AnimalBehaviour* pet : PetsUnderItem(TagFilter))
    if (pet->AbleToEat()) {
      eater = pet;
      break;
    }
  // Home first: the last vegetable of a kind hides its slot, which then stays at home rather than mid-flight.
  ReturnToOriginalPos();
  touch = nullptr;
  World::SetBabyCollidersActive(true);
  if (!eater) return;
  if (VegetablesController* stock = VegetablesController::Instance()) stock->AddVegetableAmount(vegetable, -1, {});
  eater->TryEatVegetable(vegetable);
}

void VegetableItemUI::CancelInteraction() {
  ItemBehaviour::CancelInteraction();
  // A cancelled drag does not pass through Drop, so the colliders are restored here too.
  World::SetBabyCollidersActive(true);
}
