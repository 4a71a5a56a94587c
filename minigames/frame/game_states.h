#pragma once

/// The Jumper's run: playing, won, failed (the continue offer is open), waiting for a revive ad, being set
/// back on the path, lost, and leaving the scene.
enum class JumperState {
  GAMEPLAY = 0,
  WIN = 1,
  FAILED = 2,
  WATCH_AD_TO_CONTINUE = 3,
  CONTINUE = 4,
  GAMEOVER = 5,
  EXIT = 6,
};

/// The basketball game's run.
enum class BasketballGameState {
  Init = 0,
  Intro = 1,
  Gameplay = 2,
  LevelTransition = 3,
  Win = 4,
  Lose = 5,
  Exit = 6,
  WatchAdToContinue = 7,
};

/// The football game's level.
enum class FootballGameState {
  Playing = 0,
  Lost = 1,
  Won = 2,
  Continue = 3,
};

namespace BubbleShooter {

/// The bubble shooter's run.
enum class GameState {
  STARTING = 0,
  GAMEPLAY = 1,
  WIN = 2,
  SHOWING_AD = 3,
  EXIT = 4,
};

}  // namespace BubbleShooter
