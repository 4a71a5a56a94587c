#pragma once

#include "engine/game_object.h"

namespace Pipwick {

/// The holder of the console's text field: shown and hidden as a whole.
class Input : public engine::Component {
 public:
  void SetActive(bool state) { gameObject()->SetActive(state); }
};

}  // namespace Pipwick
