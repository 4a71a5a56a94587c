#pragma once

#include "engine/game_object.h"
#include "engine/ui/event_system.h"

/// Sits on a child of an animated button and passes its pointer events up: down and up press and release
/// the parent's `UIAnimatedButton`; a click runs the parent button's click actions and flips the parent's
/// toggle, whichever the parent has.
class UIAnimatedButtonEventTrigger : public engine::Component,
                                     public engine::IPointerDownHandler,
                                     public engine::IPointerUpHandler,
                                     public engine::IPointerClickHandler {
 public:
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;

 private:
  engine::GameObject* Parent() const;
};
