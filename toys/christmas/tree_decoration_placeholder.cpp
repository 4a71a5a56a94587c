/*
 * Brings the number of copies of one decoration kind up to the count in the saved data.
 * `HandleSpawns` finds the template by name, hides it and clones only the shortfall, so it can run
 * again when the count grows: with 3 spawned and 5 saved it makes 2 more.
 */
#include "toys/christmas/tree_decoration_placeholder.h"

#include "engine/content.h"
#include "engine/log.h"
#include "foundation/saved_data.h"
#include "toys/christmas/christmas_keys.h"

engine::GameObject* TreeDecorationPlaceholder::FindTemplate() const {
  engine::Transform* parent = transform()->parent();
  engine::Transform* grandparent = parent ? parent->parent() : nullptr;
  // Index 1 exists only from two children on, hence the count test.
  engine::Transform* templates = grandparent && grandparent->childCount() > 1 ? grandparent->GetChild(1) : nullptr;
  if (!templates) return nullptr;
  for (int i = 0; i < templates->childCount(); ++i)
    if (templates->GetChild(i)->gameObject()->name() == gameObject()->name()) return templates->GetChild(i)->gameObject();
  return nullptr;
}

void TreeDecorationPlaceholder::HandleSpawns() {
  // A template found by name replaces the configured one, which stays in use when the search finds
  // nothing.
  if (engine::GameObject* found = FindTemplate()) decoration = found;
  if (engine::GameObject* shown = decoration.get()) shown->SetActive(false);
  amount = Pipwick::SavedData::GetInt(ChristmasKeys::DecorationCount(index), 0);
  if (amount == 0 || amountSpawned >= amount) return;
  engine::GameObject* original = decoration.get();
  if (!original) {
    engine::Log::Warning("TreeDecorationPlaceholder::HandleSpawns: no template for " + gameObject()->name());
    return;
  }
  while (amountSpawned < amount) {
    engine::GameObject* copy = engine::Content::Instantiate(original, original->transform()->parent());
    // `amountSpawned` does not grow on a failed copy, so trying again could loop forever.
    if (!copy) break;
    copy->SetName(gameObject()->name());
    copy->SetActive(true);
    ++amountSpawned;
  }
}

void TreeDecorationPlaceholder::Load(const engine::Values& v) {
  v.Get("index", index);
  v.Get("decoration", decoration);
}
