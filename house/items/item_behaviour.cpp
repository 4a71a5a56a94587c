/*
 * Shared behaviour for interface items that are dragged by a finger and then fly home. A touch
 * stores the finger and sets `Dragging`; the derived item's frame step then moves the item with
 * `MoveToScreen` and pans with `ScrollNearEdges`. `ReturnToOriginalPos` ends the drag and starts a
 * tween whose completion puts the state back to `None`. The home position comes from `Init`, so it
 * has to run before the first return. What lies under the item is looked up from its pivot, not
 * from the finger.
 */
#include "house/items/item_behaviour.h"

#include "engine/content.h"
#include "engine/device.h"
#include "engine/physics2d/physics2d.h"
#include "engine/time.h"
#include "engine/tween/easing.h"
#include "house/pets/animal_behaviour.h"
#include "house/world.h"
#include "shell/input/touchable.h"

void ItemBehaviour::Load(const engine::Values& v) { v.Get("img", img); }

engine::RectTransform* ItemBehaviour::rect() const { return GetComponent<engine::RectTransform>(); }

void ItemBehaviour::Init() {
  if (auto* r = rect()) initialPos = {r->anchoredPosition.x, r->anchoredPosition.y, 0};
}

// An item already flying home starts a new full-length flight from wherever it is now.
void ItemBehaviour::CancelInteraction() {
  if (state != ItemState::None) ReturnToOriginalPos();
}

void ItemBehaviour::OnTouch(const PipTouchPtr& t) {
  touch = t;
  state = ItemState::Dragging;
}

void ItemBehaviour::ClearState() { state = ItemState::None; }

void ItemBehaviour::ReturnToOriginalPos() {
  // Two flights must not run together: both would write the position, and the older one would
  // clear the state before the newer had landed.
  if (moveTween) moveTween.Kill();
  touch = nullptr;
  state = ItemState::Returning;
  engine::RectTransform* r = rect();
  if (!r) {
    ClearState();
    return;
  }
  // The flight outlasts this call, so its callbacks hold Refs and test them before each use.
  engine::Ref<ItemBehaviour> self(this);
  engine::Ref<engine::RectTransform> target(r);
  engine::Vector3 from{r->anchoredPosition.x, r->anchoredPosition.y, 0};
  moveTween = engine::Tweens::Value(this, from, initialPos, 0.25f,
                                    [target](engine::Vector3 p) {
                                      if (target) target->anchoredPosition = {p.x, p.y};
                                    })
                  .SetEase(engine::Ease::OutBack)
                  .OnComplete([self] {
                    if (self) self->ClearState();
                  });
}

engine::Vector2 ItemBehaviour::ScreenPosition() const {
  return engine::RectTransform::FrameOf(gameObject()).origin;
}

void ItemBehaviour::MoveToScreen(engine::Vector2 screen) {
  engine::RectTransform* r = rect();
  if (!r) return;
  engine::Vector2 perUnit = r->ScreenScale();
  engine::Vector3 own = transform()->localScale();
  // The parent's pixels per unit: the item's own scale does not move its pivot.
  float sx = own.x != 0 ? perUnit.x / own.x : perUnit.x;
  float sy = own.y != 0 ? perUnit.y / own.y : perUnit.y;
  // The move is relative to the present pivot. With `perUnit.x` 2 and `own.x` 0.5, `sx` is 4, so a
  // pivot 100 pixels short of the target moves 25 anchored units. An axis whose scale is zero
  // stays put instead of dividing by zero.
  engine::Vector2 delta = screen - ScreenPosition();
  if (sx != 0) r->anchoredPosition.x += delta.x / sx;
  if (sy != 0) r->anchoredPosition.y += delta.y / sy;
}

void ItemBehaviour::ScrollNearEdges(engine::Vector2 finger) const {
  World* world = World::Instance();
  if (CameraMovement* camera = world ? world->camMovement.get() : nullptr) camera->ScrollNearEdges(finger.x);
}

std::vector<engine::Collider2D*> ItemBehaviour::CollidersUnderItem() const {
  World* world = World::Instance();
  engine::Camera* camera = world ? world->HouseCamera() : engine::Camera::main();
  if (!camera) return {};
  engine::Vector2 screen = ScreenPosition();
  engine::Vector3 at = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return engine::Physics2D::OverlapBoxAll({at.x, at.y}, {1, 1}, 0);
}

std::vector<AnimalBehaviour*> ItemBehaviour::PetsUnderItem(const std::string& tag) const {
  std::vector<AnimalBehaviour*> pets;
  for (engine::Collider2D* collider : CollidersUnderItem()) {
    if (!collider || collider->gameObject()->tag() != tag) continue;
    auto* touchable = collider->GetComponent<Touchable>();
    if (!touchable) continue;
    // The cast drops touchables whose behaviour is empty or of another type. A pet with two
    // matching colliders is listed twice.
    if (auto* pet = dynamic_cast<AnimalBehaviour*>(touchable->animalBehaviour.get())) pets.push_back(pet);
  }
  return pets;
}
