#pragma once

#include "engine/game_object.h"

namespace Pipwick {

/// The privacy-policy button's component: its click (bound in the scene data) plays the click sound and
/// starts the policy flow.
class HandlePrivacyPolicy : public engine::Component {
 public:
  void ShowPrivacyPolicy();
};

}  // namespace Pipwick
