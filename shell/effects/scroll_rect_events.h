#pragma once

#include "engine/game_object.h"
#include "engine/ui/event_system.h"

/// Tells whether its scroll view is being dragged: set when a drag of the view begins, cleared when it
/// ends.
class ScrollRectEvents : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
 public:
  bool isScrolling = false;

  void OnBeginDrag(engine::PointerEventData&) override { isScrolling = true; }
  void OnEndDrag(engine::PointerEventData&) override { isScrolling = false; }
  bool IsScrolling() const { return isScrolling; }
};
