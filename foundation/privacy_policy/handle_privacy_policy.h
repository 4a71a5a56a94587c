#pragma once

#include "engine/game_object.h"

namespace Pipwick {

/// The privacy-policy button's component: its click (bound in the scene data) plays the click sound and
/// starts the policy flow. At start it binds itself to the interface button on its object.
class HandlePrivacyPolicy : public engine::Component {
 public:
  void Start() override;
  void ShowPrivacyPolicy();
};

}  // namespace Pipwick
