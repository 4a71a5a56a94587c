/*
 * Each frame places the shadow under its pet and resizes it from the scale saved at start.
 */
#include "minigames/basketball/basketball_animal_shadow.h"

#include "engine/content.h"

void BasketballAnimalShadow::Load(const engine::Values& v) { v.Get("transformToFollow", transformToFollow); }

void BasketballAnimalShadow::Start() { initialScale = transform()->localScale(); }

void BasketballAnimalShadow::Update() {
  if (!transformToFollow) return;
  engine::Vector3 pet = transformToFollow->transform()->localPosition();
  engine::Vector3 own = transform()->localPosition();
  transform()->SetLocalPosition({pet.x, own.y, pet.z});
  // With equal heights s is about 0.107 and the scale 0.893; a pet 1.6 higher gives s = 0, the
  // full starting scale.
  float s = (own.y + 0.6f - pet.y + 1) / 15;
  transform()->SetLocalScale(initialScale * (1 - s));
}
