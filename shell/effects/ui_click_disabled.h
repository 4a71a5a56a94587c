#pragma once

#include "engine/game_object.h"
#include "engine/ui/event_system.h"

/// Answers a tap on a switched-off control: a click while its canvas group is not interactable plays the
/// "not enough" sound.
class UIClickDisabled : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& data) override;
};
