/*
 * Turns the bindings read from content into subscribers of the component's two events; each
 * subscriber keeps its own copy of its action.
 */
#include "debug/console/event_trigger.h"

#include "engine/content.h"
#include "engine/ui/ui_action.h"

namespace Pipwick {

void EventTrigger::Load(const engine::Values& v) {
  for (auto& action : engine::UIAction::ReadList(v, "EnabledEvent", "EventTrigger"))
    EnabledEvent.Add([action] { action.Invoke("EventTrigger"); });
  for (auto& action : engine::UIAction::ReadList(v, "DisabledEvent", "EventTrigger"))
    DisabledEvent.Add([action] { action.Invoke("EventTrigger"); });
}

}  // namespace Pipwick
