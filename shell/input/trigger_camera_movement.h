#pragma once

#include "engine/game_object.h"
#include "engine/ui/event_system.h"

/// An interface element whose pointer-down handler does nothing.
class TriggerCameraMovement : public engine::Component, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override {}
};
