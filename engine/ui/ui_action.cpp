/*
 * Turns content bindings into target and method pairs and runs them by name. ReadList drops
 * malformed entries at load time, whereas a lost target or unknown method shows only when Invoke
 * runs.
 */
#include "engine/ui/ui_action.h"

#include "engine/content.h"
#include "engine/log.h"

namespace engine {

void UIAction::Invoke(const char* control) const {
  GameObject* object = target.get();
  if (!object) {
    Log::Warning(std::string(control) + ": the target of " + method + " is gone");
    return;
  }
  // Copy the list: an operation may add or remove components.
  auto components = object->components();
  for (auto& c : components) {
    // Asked at each turn, because an operation offered earlier in the loop may have disabled or
    // destroyed a later component.
    if (!c || c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
    // The first component to return true ends the search, so a second one knowing the same name is
    // not called.
    if (auto* t = dynamic_cast<IUIActionTarget*>(c.get()); t && t->InvokeAction(method)) return;
  }
  Log::Warning(std::string(control) + ": " + object->name() + " has no operation " + method);
}

std::vector<UIAction> UIAction::ReadList(const Values& values, const char* key, const char* control) {
  std::vector<UIAction> out;
  if (!values.Has(key)) return out;
  const auto& list = values.Raw()[key];
  if (!list.is_array()) {
    Log::Warning(std::string("Content: ") + control + "." + key + " has an unexpected value: " + list.dump());
    return out;
  }
  for (const auto& entry : list) {
    GameObject* go = nullptr;
    // The `contains` tests come before the subscripts, which need the key to exist in a const JSON
    // object.
    if (!entry.is_object() || !entry.contains("method") || !entry["method"].is_string() || !entry.contains("target") ||
        !values.Read(entry["target"], go)) {
      Log::Warning(std::string("Content: ") + control + "." + key + " has an unexpected entry: " + entry.dump());
      continue;
    }
    out.push_back({go, entry["method"].get<std::string>()});
  }
  return out;
}

}  // namespace engine
