/*
 * Lets the player drag food onto a pet, stopping it on the way and feeding it on release.
 * `OnTouch` starts the drag and switches the baby colliders off; `Update` follows the finger until
 * it lifts, then hands over to `Drop`. Both ways out, `Drop` and `CancelInteraction`, switch the
 * colliders on again.
 */
#include "house/items/item_food_box.h"

#include "engine/content.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "shell/audio/sound_controller.h"
#include "shell/input/touchable.h"

void ItemFoodBox::Load(const engine::Values& v) {
  ItemBehaviour::Load(v);
  v.Get("TagFilter", TagFilter);
}

void ItemFoodBox::Start() { Init(); }

void ItemFoodBox::OnTouch(const PipTouchPtr& t) {
  if (!img || !img->enabled() || !t) return;
  ItemBehaviour::OnTouch(t);
  // Keeps the grip point: a pivot at x 160 taken at x 150 gives 10, so a finger at 500 puts the
  // pivot at 510.
  touchOffset = ScreenPosition() - engine::Vector2{t->screenPos.x, t->screenPos.y};
  World::SetBabyCollidersActive(false);
  if (SoundController* sounds = SoundController::instance()) sounds->PlaySound(Sounds::Pop);
}

std::vector<AnimalBehaviour*> ItemFoodBox::PetsUnderBox() const { return PetsUnderItem(TagFilter); }

void ItemFoodBox::Update() {
  if (state != ItemState::Dragging || !touch) return;
  engine::Vector2 finger{touch->screenPos.x, touch->screenPos.y};
  // A lift is handled before any move, so the drop is judged where the box stood after the
  // previous frame.
  if (touch->touch.phase == engine::TouchPhase::Ended || touch->touch.phase == engine::TouchPhase::Canceled ||
      !touch->active) {
    Drop();
    return;
  }
  MoveToScreen(finger + touchOffset);
  ScrollNearEdges(finger);
  std::vector<AnimalBehaviour*> pets = PetsUnderBox();
  animal = pets.empty() ? nullptr : pets.front();
  if (animal && animal->AbleToEat() && animal->State == AnimalState::Walking)
    animal->SetState(AnimalState::StopForFood);
}

void ItemFoodBox::Drop() {
  // Unlike the hover, which looks at the front pet alone, the drop passes over pets that cannot
  // eat and feeds the first that can.
  for (AnimalBehaviour* pet : PetsUnderBox())
    if (pet->AbleToEat()) {
      pet->TryEat();
      break;
    }
  ReturnToOriginalPos();
  touch = nullptr;
  World::SetBabyCollidersActive(true);
}

void ItemFoodBox::CancelInteraction() {
  ItemBehaviour::CancelInteraction();
  World::SetBabyCollidersActive(true);
}
