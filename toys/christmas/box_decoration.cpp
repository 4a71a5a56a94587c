/*
 * Awake settles which image to draw on, OnEnable refreshes count and picture from the save, and
 * AddAmount writes the raised count back.
 */
#include "toys/christmas/box_decoration.h"

#include "engine/content.h"
#include "foundation/saved_data.h"
#include "toys/christmas/christmas_keys.h"

using Pipwick::SavedData;

void BoxDecoration::Awake() {
  if (!decoration) decoration = GetComponent<engine::Image>();
}

void BoxDecoration::OnEnable() {
  amount = SavedData::GetInt(ChristmasKeys::DecorationCount(index), 0);
  if (engine::Image* image = decoration.get()) image->sprite = amount != 0 ? sprite : spritePlaceholder;
}

void BoxDecoration::AddAmount() {
  // Counts on from what OnEnable last read: 2 saved becomes 3.
  ++amount;
  SavedData::SetInt(ChristmasKeys::DecorationCount(index), amount);
}

void BoxDecoration::Load(const engine::Values& v) {
  v.Get("index", index);
  v.Get("sprite", sprite);
  v.Get("spritePlaceholder", spritePlaceholder);
  v.Get("decoration", decoration);
}
