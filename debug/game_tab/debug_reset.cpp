/*
 * Turns a button's method name into one of three house cheats. Each looks up its manager or
 * counter at the click, so no pointer is kept between scenes.
 */
#include "debug/game_tab/debug_reset.h"

#include "house/coins/coins_bar.h"
#include "house/pets/ai_manager.h"

void DebugReset::ResetAnimalFoodMeters() {
  if (AIManager* needs = AIManager::instance()) needs->ResetFoodMeters();
}

void DebugReset::ResetAnimalSleepMeters() {
  if (AIManager* needs = AIManager::instance()) needs->ResetSleepMeters();
}

void DebugReset::AddCoins() {
  if (CoinsBar* counter = CoinsBar::Instance()) counter->AddCoins(ADDED_COINS, engine::Vector3{0, 0, 0});
}

// True means the name is known, even if the cheat found nothing to act on.
bool DebugReset::InvokeAction(const std::string& method) {
  if (method == "ResetAnimalFoodMeters") {
    ResetAnimalFoodMeters();
  } else if (method == "ResetAnimalSleepMeters") {
    ResetAnimalSleepMeters();
  } else if (method == "AddCoins") {
    AddCoins();
  } else {
    return false;
  }
  return true;
}
