#pragma once

#include <string>

namespace Pipwick {

/// The id of the player's current visit: 16 random lower-case letters and digits, renewed whenever a scene
/// is unloaded, except the scenes of the games hub (the hub, its parental gate and its sign-in screen), so
/// that one visit to the hub keeps one id. The hub's analytics read it.
class EngagementID {
 public:
  static constexpr int LENGTH_OF_ID = 16;
  static constexpr const char* CHARACTERS = "abcdefghijklmnopqrstuvwxyz0123456789";

  /// The current id; empty until `Init`.
  static std::string current;

  /// Makes the first id and starts renewing it at scene unloads.
  static void Init();
  static const std::string& GetCurrent() { return current; }
  /// A new id of `LENGTH_OF_ID` characters, each drawn uniformly from `CHARACTERS`; stored as `current`.
  static void GenerateID();
  /// Whether unloading the scene `name` keeps the id: one of the hub's scenes under its name for the
  /// current screen orientation (the portrait names while the screen is narrower than it is high).
  static bool IsHubScene(const std::string& name);
};

}  // namespace Pipwick
