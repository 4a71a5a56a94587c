#pragma once

#include <functional>
#include <vector>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"

namespace engine {

enum class EventTriggerType { InitializePotentialDrag, BeginDrag, Drag, EndDrag };

/// Takes the drag events of its object and hands each, with its event data, to the callbacks of the
/// entries of that type (in entry order). Holding drag handlers, it is the object's drag target, so a
/// drag that starts on it goes to its entries and not to a scroll view above it.
class EventTrigger : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler,
                     public IDragHandler, public IEndDragHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::Drag;
    Event<PointerEventData&> callback;
  };
  std::vector<Entry> triggers;

  /// Appends an entry of `type` calling `fn`.
  void AddEntry(EventTriggerType type, std::function<void(PointerEventData&)> fn);

  void OnInitializePotentialDrag(PointerEventData& data) override { Execute(EventTriggerType::InitializePotentialDrag, data); }
  void OnBeginDrag(PointerEventData& data) override { Execute(EventTriggerType::BeginDrag, data); }
  void OnDrag(PointerEventData& data) override { Execute(EventTriggerType::Drag, data); }
  void OnEndDrag(PointerEventData& data) override { Execute(EventTriggerType::EndDrag, data); }

 private:
  void Execute(EventTriggerType type, PointerEventData& data);
};

}  // namespace engine
