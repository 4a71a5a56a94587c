/*
 * Passes drag events from an object's event trigger on to a scroll view, by way of one forwarding
 * entry per event type added on start.
 */
#include "accounts_hub/ui/event_relays.h"

#include "engine/log.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/scroll_rect.h"

namespace Pipwick::SubscriptionUI {

void PropagateDrag::Start() {
  auto* trigger = GetComponent<engine::EventTrigger>();
  if (!trigger) {
    engine::Log::Warning("PropagateDrag::Start: no event trigger on " + gameObject()->name());
    return;
  }
  // The scroll view may go before this object: each entry holds it by reference.
  engine::Ref<engine::ScrollRect> view = scrollView;
  using Type = engine::EventTriggerType;
  // The entries capture `view`, not this component, so changing `scrollView` after the start has
  // no effect on them. Once the view is gone, the events are dropped.
  trigger->AddEntry(Type::BeginDrag, [view](engine::PointerEventData& d) {
    if (view) view->OnBeginDrag(d);
  });
  trigger->AddEntry(Type::Drag, [view](engine::PointerEventData& d) {
    if (view) view->OnDrag(d);
  });
  trigger->AddEntry(Type::EndDrag, [view](engine::PointerEventData& d) {
    if (view) view->OnEndDrag(d);
  });
  trigger->AddEntry(Type::InitializePotentialDrag, [view](engine::PointerEventData& d) {
    if (view) view->OnInitializePotentialDrag(d);
  });
}

void PropagateDrag::Load(const engine::Values& v) { v.Get("scrollView", scrollView); }

}  // namespace Pipwick::SubscriptionUI
