#pragma once

#include "engine/game_object.h"

/// Sits on a child of an animated button and passes the interface layer's pointer events up: down and up
/// press and release the parent's `UIAnimatedButton`; a click clicks the parent's button and flips the
/// parent's toggle, whichever the parent has.
class UIAnimatedButtonEventTrigger : public engine::Component {
 public:
  void OnPointerDown();
  void OnPointerUp();
  void OnPointerClick();

 private:
  engine::GameObject* Parent() const;
};
