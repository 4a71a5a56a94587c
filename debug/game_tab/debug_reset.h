#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui_action.h"

/// House cheats bound to buttons: empty the pets' food or sleep meters, add coins. Outside the house (no
/// pet-needs manager, no coin counter) they do nothing.
///
/// Content type "DebugReset"; buttons bind "ResetAnimalFoodMeters", "ResetAnimalSleepMeters", "AddCoins".
class DebugReset : public engine::Component, public engine::IUIActionTarget {
 public:
  static constexpr int ADDED_COINS = 50;

  void ResetAnimalFoodMeters();
  void ResetAnimalSleepMeters();
  /// 50 coins fly from the world origin to the coin counter.
  void AddCoins();

  bool InvokeAction(const std::string& method) override;
};
