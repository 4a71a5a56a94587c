/*
 * Recomputes a renderer's sorting order from the object's world height on every update; an object
 * with neither renderer is left alone.
 */
#include "house/catalogue/animal_sorter.h"

#include <cmath>

#include "engine/render/renderer.h"

float AnimalSorter::Remap(float value, float from1, float to1, float from2, float to2) {
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

// At y = 0 this is 100 − trunc(50.5) = 50.
int AnimalSorter::OrderForHeight(float y) { return 100 - static_cast<int>(std::trunc((y + 8) / 16 * 99 + 1)); }

void AnimalSorter::Update() {
  engine::Renderer* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = GetComponent<engine::SpriteRenderer>();
  if (renderer) renderer->sortingOrder = OrderForHeight(transform()->position().y);
}
