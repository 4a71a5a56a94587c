#pragma once

#include "engine/game_object.h"

/// Tells whether its scroll view is being dragged: the interface layer calls `OnBeginDrag` and
/// `OnEndDrag` as a drag of the view begins and ends.
class ScrollRectEvents : public engine::Component {
 public:
  bool isScrolling = false;

  void OnBeginDrag() { isScrolling = true; }
  void OnEndDrag() { isScrolling = false; }
  bool IsScrolling() const { return isScrolling; }
};
