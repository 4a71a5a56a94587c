#include "engine/ui/event_trigger.h"

namespace engine {

void EventTrigger::AddEntry(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
  Entry e;
  e.eventID = type;
  e.callback.Add(std::move(fn));
  triggers.push_back(std::move(e));
}

void EventTrigger::Execute(EventTriggerType type, PointerEventData& data) {
  // A callback may add entries: walk a copy.
  auto entries = triggers;
  for (auto& e : entries)
    if (e.eventID == type) e.callback.Invoke(data);
}

}  // namespace engine
