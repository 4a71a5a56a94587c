#pragma once

#include <string>

#include "engine/game_object.h"

namespace Pipwick {

/// The click actions of the fake ad's two buttons. The button on this object is bound, when the object is
/// created, to the action that the content names (value "onClick": "CloseCompleted" or
/// "CloseNotCompleted").
class TestAdsEvents : public engine::Component {
 public:
  /// Closes the fake ad as watched.
  void CloseCompleted();
  /// Closes the fake ad as not watched.
  void CloseNotCompleted();

  void Load(const engine::Values& values) override;
  void Awake() override;

 private:
  std::string on_click_;
};

}  // namespace Pipwick
