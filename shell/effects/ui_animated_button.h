#pragma once

#include "engine/game_object.h"
#include "engine/ui/event_system.h"

/// Presses in and springs back: a press shrinks the button to `clickScale` in 0.2 s; the release springs it
/// back to `startScale` in 0.5 s with an elastic ease-out, but never before the press animation has
/// finished (a quick tap plays both in turn). A `LoopScale` on the same object pauses while pressed.
///
/// With `useAnimatedButtonEventTrigger` (the default) its own pointer events are ignored and a
/// `UIAnimatedButtonEventTrigger` on a child calls `ClickEvent` / `ReleaseEvent` instead.
class UIAnimatedButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  float clickScale = 0.6f;
  float startScale = 1;
  bool useAnimatedButtonEventTrigger = true;
  bool clicked = false;
  bool animationDone = false;

  void ClickEvent();
  void MarkAsDone();
  void ReleaseEvent();
  void CheckForAnimResume();

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

  void Load(const engine::Values& values) override;
};
