/*
 * Keeps the egg and gift hints in two lists and hands out one play at a time. The current manager
 * sits in a static slot that `Awake` fills and that `OnDestroy` or the process-state reset
 * empties; the static operations go through it and do nothing, or refuse, when it is null.
 * `CanShowHint` moves `state` to `Show`, and `Update` moves it back to `None` after `showTime`.
 */
#include "house/hints/hint_manager.h"

#include <algorithm>

#include "engine/content.h"
#include "engine/process_state.h"
#include "engine/time.h"
#include "house/hints/hint.h"
#include "house/world.h"

namespace {
engine::Ref<HintManager>& InstanceSlot() {
  static engine::Ref<HintManager> slot;
  return slot;
}
engine::ProcessState::Registrar reset("HintManager", [] { InstanceSlot() = nullptr; });

// Null without a manager, without a hint or for `HintOther`; both callers then leave the lists
// alone. The choice follows the hint's type at the time of the call.
std::vector<engine::Ref<Hint>>* ListOf(HintManager* manager, const Hint* hint) {
  if (!manager || !hint) return nullptr;
  if (hint->type == HintType::HintTapEgg) return &manager->eggHints;
  if (hint->type == HintType::HintTapGift) return &manager->giftHints;
  return nullptr;
}
}  // namespace

HintManager* HintManager::instance() { return InstanceSlot().get(); }

void HintManager::Load(const engine::Values& v) { v.Get("showTime", showTime); }

void HintManager::Awake() {
  InstanceSlot() = this;
  eggHints.clear();
  giftHints.clear();
}

void HintManager::OnDestroy() {
  // Another manager may have taken the slot in its own `Awake` by now, and that entry must stay.
  if (InstanceSlot().get() == this) InstanceSlot() = nullptr;
}

void HintManager::ManageHint(Hint* hint) {
  auto* list = ListOf(instance(), hint);
  if (!list) return;
  // `Start` and `Enable` can both register the same hint; the search keeps it in the list once.
  if (std::find(list->begin(), list->end(), hint) == list->end()) list->push_back(hint);
}

void HintManager::RemoveHint(Hint* hint) {
  auto* list = ListOf(instance(), hint);
  if (!list) return;
  list->erase(std::remove(list->begin(), list->end(), hint), list->end());
}

bool HintManager::CanShowHint(Hint* hint) {
  HintManager* manager = instance();
  if (!manager || !hint || manager->state == HintManState::Show) return false;
  engine::Transform* holder = hint->transform()->parent();
  if (!World::ObjIsInCameraArea(holder ? holder->gameObject() : nullptr)) return false;
  // Claimed before returning, so a second hint that asks in the same frame is refused.
  manager->state = HintManState::Show;
  manager->showTimer = 0;
  return true;
}

void HintManager::ResetTimers(std::vector<engine::Ref<Hint>>& list) {
  for (auto& hint : list)
    if (hint) hint->ResetRepeatTimer();
}

void HintManager::ResetEggHintTimers() {
  if (HintManager* manager = instance()) ResetTimers(manager->eggHints);
}

void HintManager::ResetGiftHintTimers() {
  if (HintManager* manager = instance()) ResetTimers(manager->giftHints);
}

void HintManager::Update() {
  if (state != HintManState::Show) return;
  showTimer += static_cast<float>(engine::Time::deltaTime());
  if (showTimer >= showTime) {
    showTimer = 0;
    state = HintManState::None;
  }
}
