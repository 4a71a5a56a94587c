#pragma once

#include <string>

#include "engine/game_object.h"

/// The title logo of the application: when created, the image on its object shows `christmasLogo` in a
/// build whose application identifier contains "christmas" and `regularLogo` otherwise, and says which in
/// one log line ("Switched to christmas logo" / "Switched to regular logo").
///
/// Content fields: "regularLogo", "christmasLogo" (sprite names).
class LogoSwitch : public engine::Component {
 public:
  std::string regularLogo;
  std::string christmasLogo;

  void Awake() override;
  void Load(const engine::Values& values) override;
};
