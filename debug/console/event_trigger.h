#pragma once

#include <vector>

#include "engine/event.h"
#include "engine/game_object.h"

namespace Pipwick {

/// Raises `EnabledEvent` whenever its object is shown and `DisabledEvent` whenever it is hidden, so that
/// console templates can run actions set in content ("EnabledEvent", "DisabledEvent": bindings as for a
/// button's "onClick").
class EventTrigger : public engine::Component {
 public:
  engine::Event<> EnabledEvent;
  engine::Event<> DisabledEvent;

  void OnEnable() override { EnabledEvent.Invoke(); }
  void OnDisable() override { DisabledEvent.Invoke(); }
  void Load(const engine::Values& values) override;
};

}  // namespace Pipwick
