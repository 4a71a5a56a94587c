#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ref.h"
#include "house/menus/locked_games.h"

class NewItemNotification;

/// The games list's logic, on the games button. Every entry can be started from the first opening of the
/// list; the games badge names the first game, in list order, that has never been played and whose
/// guarding pet has grown up.
///
/// Content fields: "lockData" (a list of {"game": "Jumper", "lockItem": "cat", "displayObject": {"ref":
/// ...}, "displaySprite": ..., "displayEggSprite": ...}), "gamesNotification", "shopNotification".
class GamesManager : public engine::Component {
 public:
  std::vector<LockedGames> lockData;
  engine::Ref<NewItemNotification> gamesNotification;
  /// Configured, read by nothing.
  engine::Ref<NewItemNotification> shopNotification;

  /// Puts each entry's egg picture on its egg image (the first frame).
  void SetUpLocks();
  void SetGameEggSprite(engine::GameObject* game, const std::string& sprite);
  /// Opening the list: reads each entry's "_isPlayed", enables it and saves "notif_" + its badge picture.
  void ActivateGameList();
  void ActivateGame(engine::GameObject* game, const LockedGames& gameInfo);
  /// Shows the games badge for the first unplayed entry whose guarding pet is an adult (unless the badge
  /// already shows); hides it when there is none.
  void TryShowNotification();

  void Load(const engine::Values& values) override;
  void Start() override;

 private:
  /// The saved "_isPlayed" of the entry's game is 1.
  static bool Played(const LockedGames& entry);
};
