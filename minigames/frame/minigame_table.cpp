/*
 * Holds what a game's start looks up: its table row, found by using the enumeration value directly
 * as an index, and the player call that matches the row's music value.
 */
#include "minigames/frame/minigame_table.h"

#include "engine/log.h"
#include "shell/audio/music_controller.h"

const MinigameInfo& MinigameOf(GamesList game) {
  int i = static_cast<int>(game);
  // Row order must match the enumeration for this index to be right; values such as -1 or
  // GAMES_LIST_COUNT fall back to row 0.
  return MINIGAMES[i >= 0 && i < GAMES_LIST_COUNT ? static_cast<size_t>(i) : 0];
}

void PlayStartMusic(MinigameMusic music) {
  if (music == MinigameMusic::Unchanged) return;
  MusicController* player = MusicController::instance();
  if (!player) {
    engine::Log::Warning("PlayStartMusic: no MusicController; the game starts without its music");
    return;
  }
  switch (music) {
    case MinigameMusic::Jumper:
      player->PlayJumperSoundtrack();
      break;
    case MinigameMusic::Basketball:
      player->PlayBasketballSoundtrack();
      break;
    case MinigameMusic::FootballLayer0:
      player->PlayFootballSoundtrackLayer(0);
      break;
    case MinigameMusic::BubbleShooter:
      player->PlayBubbleShooterSoundtrack();
      break;
    case MinigameMusic::Unchanged:
      break;
  }
}
