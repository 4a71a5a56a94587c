#pragma once

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/event.h"
#include "engine/ui/ui_action.h"

namespace Pipwick::SubscriptionUI {

/// An event a scene binds operations to: the bindings read from content ({"target": ..., "method": ...}
/// entries under the field's key) and the callbacks code adds to `listeners`. Raising it calls the
/// listeners, then the bindings in their order.
struct SceneEvent {
  std::vector<engine::UIAction> actions;
  engine::Event<> listeners;

  void Invoke(const char* owner) const {
    listeners.Invoke();
    for (const auto& a : actions) a.Invoke(owner);
  }
  void Read(const engine::Values& values, const char* key, const char* owner) {
    if (values.Has(key)) actions = engine::UIAction::ReadList(values, key, owner);
  }
};

}  // namespace Pipwick::SubscriptionUI
