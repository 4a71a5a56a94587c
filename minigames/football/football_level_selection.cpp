/*
 * Prepares a football visit from the save: it gathers the skins the player may use and picks the
 * level from the win count, the level list and the last level played.
 */
#include <algorithm>
#include <string>

#include "engine/log.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/saved_data.h"
#include "house/catalogue/animal_types.h"
#include "minigames/football/football_controller.h"
#include "minigames/football/football_rules.h"
#include "minigames/frame/handover_keys.h"

using Pipwick::SavedData;

void FootballController::FillSkinList() {
  animalSkinNames.clear();
  // Relies on the enum order, with both ends included. A kind without a saved value reads as 0 and
  // is left out.
  for (int kind = static_cast<int>(AnimalTypes::bunny); kind <= static_cast<int>(AnimalTypes::unicat); kind++) {
    std::string name = AnimalKindName(static_cast<AnimalTypes>(kind));
    if (SavedData::GetInt(name, 0) == static_cast<int>(AnimalLifeTypes::Adult)) animalSkinNames.push_back(name);
  }
}

void FootballController::LevelSelection() {
  playerWins = football::WinsFromSave(SavedData::GetInt(HandoverKeys::FOOTBALL_WINS, 0));
  engine::Log::Info("Wins: " + std::to_string(playerWins));
  int levelCount = static_cast<int>(allLevels.size());
  // Leaves before anything is chosen or saved, so the list is never indexed while empty.
  if (levelCount == 0) {
    engine::Log::Warning("Football: no levels to play");
    return;
  }
  bool saved = SavedData::HasKey(HandoverKeys::LAST_FOOTBALL_RANDOM_LEVEL);
  int last = SavedData::GetInt(HandoverKeys::LAST_FOOTBALL_RANDOM_LEVEL, 0);
  if (playerWins >= levelCount)
    engine::Log::Info("Selecting from: " + std::to_string(std::max(levelCount - football::RANDOM_POOL, 0)) + " to " +
                      std::to_string(levelCount));
  // A null pointer means no saved level, which keeps a missing value apart from a saved level 0.
  football::LevelChoice choice = football::ChooseLevel(levelCount, playerWins, saved ? &last : nullptr);
  levelIndex = choice.index;
  levelToPlay = allLevels[static_cast<size_t>(levelIndex)];
  if (choice.started && SavedData::first_launch_version_code > 0) {
    Pipwick::FirebaseWrapper::TrackGenericEvent(
        football::LevelEventName(SavedData::first_launch_version_code, levelIndex, "started"));
    engine::Log::Info("PawlingsTest - football_lvl_" + std::to_string(levelIndex) + "_started");
  }
  // Saved even when no event is sent, as the next visit compares its choice with this one.
  SavedData::SetInt(HandoverKeys::LAST_FOOTBALL_RANDOM_LEVEL, levelIndex);
}
