/*
 * Finds the box's slots by their place in the object tree and hands them out by decoration kind,
 * collecting them at the start or on the first request, whichever comes first.
 */
#include "toys/christmas/decoration_box.h"

#include "engine/content.h"
#include "engine/log.h"
#include "engine/tween/tween.h"

void DecorationBox::Collect() {
  // Set before the slots are looked for, so that a box without them is not searched again by each
  // call of Slot.
  collected_ = true;
  decorations.clear();
  engine::Transform* slots = transform()->childCount() > 1 ? transform()->GetChild(1) : nullptr;
  if (!slots) {
    engine::Log::Warning("DecorationBox::Start: " + gameObject()->name() + " has no slots under its second child");
    return;
  }
  // A child without a BoxDecoration still takes an entry, an empty one, so the kinds after it keep
  // their numbers.
  for (int i = 0; i < slots->childCount(); ++i)
    decorations.emplace_back(slots->GetChild(i)->gameObject()->GetComponent<BoxDecoration>());
}

void DecorationBox::Start() { Collect(); }

BoxDecoration* DecorationBox::Slot(int kind) {
  if (!collected_) Collect();
  // With three slots, kind 1 reads entry 0 and kind 3 entry 2, while 0 and 4 give null.
  BoxDecoration* slot = kind >= 1 && kind <= static_cast<int>(decorations.size()) ? decorations[static_cast<size_t>(kind - 1)].get() : nullptr;
  if (!slot) engine::Log::Warning("DecorationBox::Slot: no slot for decoration kind " + std::to_string(kind));
  return slot;
}

void DecorationBox::RemoveTrash() {
  if (!movingRewards) return;
  engine::Transform* moving = movingRewards->transform();
  for (int i = 0; i < moving->childCount(); ++i) {
    engine::GameObject* flying = moving->GetChild(i)->gameObject();
    engine::Tweens::Cancel(flying);
    flying->SetActive(false);
  }
}

void DecorationBox::Load(const engine::Values& v) { v.Get("movingRewards", movingRewards); }

bool DecorationBox::InvokeAction(const std::string& method) {
  if (method != "RemoveTrash") return false;
  RemoveTrash();
  return true;
}
