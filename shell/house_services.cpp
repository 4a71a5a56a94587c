/*
 * Keeps the registry behind the typed accessors as one map from entry name to slot. Storing
 * replaces a slot's component and re-arms its absence message, lookup reads it back, and a process
 * reset empties the map.
 */
#include "shell/house_services.h"

#include <map>
#include <string>

#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/ref.h"

namespace {

struct Slot {
  engine::Ref<engine::Component> holder;
  bool reported = false;  // its absence has been logged since it was last registered
};

std::map<std::string, Slot>& Slots() {
  static std::map<std::string, Slot> slots;
  return slots;
}
engine::ProcessState::Registrar reset("HouseServices", [] { Slots().clear(); });

}  // namespace

void HouseServices::Store(const char* name, engine::Component* holder) {
  Slot& slot = Slots()[name];
  slot.holder = holder;
  slot.reported = false;
}

engine::Component* HouseServices::Lookup(const char* name, const char* caller) {
  // Indexing creates a missing slot, so even a name never stored remembers that its absence was
  // logged.
  Slot& slot = Slots()[name];
  if (engine::Component* holder = slot.holder.get()) return holder;
  if (!slot.reported) {
    slot.reported = true;
    engine::Log::Warning(std::string("HouseServices: no ") + name + " registered; " + caller + " goes on without it");
  }
  return nullptr;
}
