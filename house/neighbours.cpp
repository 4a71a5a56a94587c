/*
 * Resolves the house's view of the stock, the tree and the mini-game: the stock from a registered
 * slot, the others by searching live objects at each call.
 */
#include "house/neighbours.h"

#include "engine/game_object.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/time.h"

namespace {
engine::Ref<engine::Component>& StockSlot() {
  static engine::Ref<engine::Component> slot;
  return slot;
}
engine::ProcessState::Registrar reset("VegetableStock", [] { StockSlot() = nullptr; });
}  // namespace

// A registered component that is not an `IVegetableStock` also reads as null.
IVegetableStock* VegetableStock::Instance() { return dynamic_cast<IVegetableStock*>(StockSlot().get()); }

void VegetableStock::Set(engine::Component* stock) { StockSlot() = stock; }

IChristmasContentController* ChristmasTreeInstance() {
  for (auto* c : engine::FindObjectsOfType<IChristmasContentController>())
    if (c->IsTree()) return c;
  return nullptr;
}

IMinigameCoinScene* MinigameCoinSceneInstance() { return engine::FindObjectOfType<IMinigameCoinScene>(); }

// At offset 60, local midnight is 23:00 UTC on December 30, hence 3600 seconds are subtracted.
double ChristmasEventDate::EventEndUnixSeconds(int utcOffsetMinutes) {
  return static_cast<double>(engine::DateTime::FromParts(ChristmasEventYear, ChristmasEventMonth, 31).ToUnixSeconds()) -
         utcOffsetMinutes * 60.0;
}
