#pragma once

#include <array>

#include "house/ui/games_list.h"
#include "shell/scenes/scenes.h"

/// What a game's start does with the music.
enum class MinigameMusic {
  Unchanged,      ///< the house's music goes on
  Jumper,         ///< `MusicController::PlayJumperSoundtrack`
  Basketball,     ///< `MusicController::PlayBasketballSoundtrack`
  FootballLayer0, ///< `MusicController::PlayFootballSoundtrackLayer(0)`
  BubbleShooter,  ///< `MusicController::PlayBubbleShooterSoundtrack` (the game adds its ambience loop)
};

/// One mini-game: its games-list member, its scene, its controller's component name, the page view its start
/// sends and its music.
struct MinigameInfo {
  GamesList game;
  Scenes scene;
  const char* controller;
  const char* pageView;
  MinigameMusic music;
};

/// The six games, in `GamesList` order.
inline constexpr std::array<MinigameInfo, GAMES_LIST_COUNT> MINIGAMES = {{
    {GamesList::Jumper, Scenes::Jumper, "JumperControllerV2", "Jumper", MinigameMusic::Jumper},
    {GamesList::Drawing, Scenes::Drawing, "ColoringController", "Coloring", MinigameMusic::Unchanged},
    {GamesList::Basketball, Scenes::Basketball, "BasketballGameController", "Basketball", MinigameMusic::Basketball},
    {GamesList::Postcard, Scenes::PostCard, "PostcardController", "Postcard", MinigameMusic::Unchanged},
    {GamesList::Football, Scenes::Football, "FootballController", "Football", MinigameMusic::FootballLayer0},
    {GamesList::BubbleShooter, Scenes::BubbleShooter, "GameManager", "Bubble Shooter", MinigameMusic::BubbleShooter},
}};

/// The table's row of `game` (the Jumper's for a value outside the enumeration).
const MinigameInfo& MinigameOf(GamesList game);

/// Switches the music as the game's start does; one log line when there is no music player.
void PlayStartMusic(MinigameMusic music);
