/*
 * Reads the games list from the scene content and drives both the list's entries and the games
 * badge from it. Load fills lockData, Start puts the egg pictures on, ActivateGameList enables the
 * entries, and TryShowNotification picks the game the badge names. The saved played flags link the
 * last two: ActivateGameList copies them into the entries, and TryShowNotification checks that
 * copy as well as the save.
 */
#include "house/menus/games_manager.h"

#include "engine/content.h"
#include "engine/log.h"
#include "foundation/saved_data.h"
#include "house/menus/game_list_game.h"
#include "house/menus/menu_keys.h"
#include "house/menus/new_item_notification.h"
#include "house/world.h"

using Pipwick::SavedData;

namespace {

// Content may give a game by name or by number: "Basketball" and 2 both select
// GamesList::Basketball.
const std::vector<std::pair<const char*, GamesList>> GAME_NAMES = {
    {"Jumper", GamesList::Jumper},         {"Drawing", GamesList::Drawing},   {"Basketball", GamesList::Basketball},
    {"Postcard", GamesList::Postcard},     {"Football", GamesList::Football}, {"BubbleShooter", GamesList::BubbleShooter}};

// One entry of "lockData"; false (the entry is skipped by the caller) when it is no object.
bool ReadEntry(const engine::Values& v, const nlohmann::json& j, LockedGames& out) {
  if (!j.is_object()) return false;
  // Without "game" the entry stays Jumper, the default; an unknown name or number rejects the
  // whole entry before its other fields are read.
  if (auto it = j.find("game"); it != j.end()) {
    bool known = false;
    for (auto& [name, value] : GAME_NAMES)
      if ((it->is_string() && *it == name) || (it->is_number_integer() && it->get<int>() == static_cast<int>(value))) {
        out.game = value;
        known = true;
      }
    if (!known) return false;
  }
  // A missing or unmatched kind leaves lockItem at None, and the entry is still accepted.
  if (auto it = j.find("lockItem"); it != j.end() && it->is_string())
    for (int k = 0; k < ANIMAL_TYPES_COUNT; ++k)
      if (*it == AnimalKindName(static_cast<AnimalTypes>(k))) out.lockItem = static_cast<AnimalTypes>(k);
  if (auto it = j.find("displayObject"); it != j.end()) {
    engine::GameObject* go = nullptr;
    if (v.Read(*it, go)) out.displayObject = go;
  }
  if (auto it = j.find("displaySprite"); it != j.end() && it->is_string()) out.displaySprite = *it;
  if (auto it = j.find("displayEggSprite"); it != j.end() && it->is_string()) out.displayEggSprite = *it;
  return true;
}

}  // namespace

void GamesManager::Load(const engine::Values& v) {
  v.Get("gamesNotification", gamesNotification);
  v.Get("shopNotification", shopNotification);
  if (!v.Has("lockData")) return;
  const auto& list = v.Raw()["lockData"];
  if (!list.is_array()) {
    engine::Log::Warning("GamesManager: lockData is no list");
    return;
  }
  for (const auto& entry : list) {
    LockedGames game;
    if (!ReadEntry(v, entry, game)) {
      engine::Log::Warning("GamesManager: skipped a games-list entry that names no game: " + entry.dump());
      continue;
    }
    // Keeps the content's order, which is the order of priority in TryShowNotification.
    lockData.push_back(game);
  }
}

void GamesManager::Start() { SetUpLocks(); }

void GamesManager::SetUpLocks() {
  for (auto& entry : lockData) {
    if (!entry.displayObject) {
      engine::Log::Warning(std::string("GamesManager: the entry of ") + GamesListName(entry.game) + " has no object");
      continue;
    }
    SetGameEggSprite(entry.displayObject.get(), entry.displayEggSprite);
  }
}

void GamesManager::SetGameEggSprite(engine::GameObject* game, const std::string& sprite) {
  if (auto* entry = game ? game->GetComponent<GameListGame>() : nullptr) entry->SetEggImage(sprite);
}

bool GamesManager::Played(const LockedGames& entry) {
  return SavedData::GetInt(MenuKeys::IsPlayed(GamesListName(entry.game)), 0) == 1;
}

void GamesManager::ActivateGameList() {
  for (auto& entry : lockData) {
    // Must precede ActivateGame, which hands the whole entry on, so that a game played since the
    // last opening is enabled as played.
    if (Played(entry)) entry.isPlayed = true;
    ActivateGame(entry.displayObject.get(), entry);
    SavedData::SetInt(MenuKeys::Notif(entry.displaySprite), 1);
  }
}

void GamesManager::ActivateGame(engine::GameObject* game, const LockedGames& gameInfo) {
  if (auto* entry = game ? game->GetComponent<GameListGame>() : nullptr) entry->Enable(gameInfo);
}

void GamesManager::TryShowNotification() {
  if (!gamesNotification) return;
  World* world = World::Instance();
  for (auto& entry : lockData) {
    // The flag in memory spares a save lookup; the lookup catches a game played since the list was
    // last opened.
    if (entry.isPlayed || Played(entry)) continue;
    if (!world || !world->IsSkinActive(AnimalKindName(entry.lockItem))) continue;
    // Calling Show on an enabled badge would replay its sound and restart its growth from 0.
    if (gamesNotification->state != NotificationState::Enabled)
      gamesNotification->Show(NotificationType::NewGame, entry.displaySprite);
    // Ends the search even when the badge was already up, so the Hide below runs only if no entry
    // qualifies.
    return;
  }
  gamesNotification->Hide();
}
