/*
 * Holds the house's vegetable counts in memory and moves them to and from saved data. Awake
 * decides which object is the stock, enters it in both the local slot and VegetableStock, and
 * loads the counts; registered_ then marks the one object allowed to save. Changes go through Slot
 * for the range check and end in an event, which is how listeners such as the bar keep up.
 */
#include "toys/garden/vegetables_controller.h"

#include <array>

#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "foundation/saved_data.h"

namespace {

engine::Ref<VegetablesController>& InstanceSlot() {
  static engine::Ref<VegetablesController> slot;
  return slot;
}
// Empties the slot when the process state is reset, so no stock carries over.
engine::ProcessState::Registrar reset("VegetablesController", [] { InstanceSlot() = nullptr; });

}  // namespace

const std::string& VegetablesController::VegetableName(Vegetable vegetable) {
  static const std::array<std::string, VEGETABLE_COUNT> names = {
      "Broccoli", "Beetroot", "Strawberry", "Carrot", "Tomato", "Pepper", "Grape", "Pineapple", "Watermelon"};
  static const std::string empty;
  int i = static_cast<int>(vegetable);
  return i >= 0 && i < VEGETABLE_COUNT ? names[static_cast<size_t>(i)] : empty;
}

std::string VegetablesController::SaveKey(Vegetable vegetable) {
  return std::string(SAVEDATA_KEY_PREFIX) + VegetableName(vegetable);
}

VegetablesController* VegetablesController::Instance() { return InstanceSlot().get(); }

void VegetablesController::Awake() {
  if (Instance() && Instance() != this) {
    engine::Log::Info("VegetablesController: a stock exists already; " + gameObject()->name() + " removes itself");
    engine::Destroy(gameObject());
    // Leaves registered_ false, so OnDestroy of the duplicate neither saves nor clears the entries
    // of the real stock.
    return;
  }
  InstanceSlot() = this;
  registered_ = true;
  VegetableStock::Set(this);
  vegetables.assign(VEGETABLE_COUNT, 0);
  for (int i = 0; i < VEGETABLE_COUNT; ++i)
    vegetables[static_cast<size_t>(i)] = Pipwick::SavedData::GetInt(SaveKey(static_cast<Vegetable>(i)), 0);
}

void VegetablesController::OnDestroy() {
  if (!registered_) return;
  // Saved before the slot is freed, so a successor loads the current counts.
  SaveData();
  registered_ = false;
  if (Instance() == this) InstanceSlot() = nullptr;
  if (VegetableStock::Instance() == this) VegetableStock::Set(nullptr);
}

void VegetablesController::OnApplicationPause(bool) {
  if (registered_) SaveData();
}

void VegetablesController::OnApplicationFocus(bool) {
  if (registered_) SaveData();
}

void VegetablesController::SaveData() const {
  for (int i = 0; i < VEGETABLE_COUNT && i < static_cast<int>(vegetables.size()); ++i)
    Pipwick::SavedData::SetInt(SaveKey(static_cast<Vegetable>(i)), vegetables[static_cast<size_t>(i)]);
}

// Gives null for a value outside the list, and for any value before Awake has filled it. The
// pointer is good only while the vector keeps its size.
int* VegetablesController::Slot(Vegetable vegetable) {
  int i = static_cast<int>(vegetable);
  if (i < 0 || i >= static_cast<int>(vegetables.size())) {
    engine::Log::Warning("VegetablesController: no vegetable " + std::to_string(i));
    return nullptr;
  }
  return &vegetables[static_cast<size_t>(i)];
}

void VegetablesController::AddVegetableAmount(Vegetable vegetable, int amount, engine::Vector3 position) {
  int* count = Slot(vegetable);
  if (!count) return;
  *count += amount;
  // Sent after the count is stored, since a listener may read the stock itself instead of the
  // arguments.
  OnVegetableAmountChange.Invoke(vegetable, *count, amount, position);
}

void VegetablesController::SetVegetableAmount(Vegetable vegetable, int amount, engine::Vector3 position) {
  int* count = Slot(vegetable);
  if (!count) return;
  // Taken before the old count is overwritten: 12 set to 5 reports -7.
  int diff = amount - *count;
  *count = amount;
  OnVegetableAmountChange.Invoke(vegetable, *count, diff, position);
}

int VegetablesController::GetVegetableAmount(Vegetable vegetable) const {
  int i = static_cast<int>(vegetable);
  return i >= 0 && i < static_cast<int>(vegetables.size()) ? vegetables[static_cast<size_t>(i)] : 0;
}
