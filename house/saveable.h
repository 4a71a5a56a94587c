#pragma once

#include <string>

#include "engine/game_object.h"

/// Records its object's floor position with the house about once a second (`World::SavePosition` under
/// `key`: a pet's kind name, or "MatchingMachine"). The house writes the recorded positions when the
/// application loses focus or pauses. Positions are recorded on the clock, not when the object moves.
///
/// Content field: "key".
class Saveable : public engine::Component {
 public:
  std::string key;
  /// Seconds since the last recording.
  float timer = 0;

  void Load(const engine::Values& values) override;
  void Update() override;
};
