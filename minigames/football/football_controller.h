#pragma once

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "house/ui/popup_controller.h"
#include "minigames/frame/game_states.h"
#include "minigames/frame/minigame_controller.h"

/// The football game's controller: the frame of the game (lives, the revive with a rewarded ad, the coins
/// banked for the house and the exit). The play drives it through `LevelLost`, `LevelWon` and `AddCoin` and
/// continues the level in `ContinueLevel`.
///
/// Lives: with rewarded ads disabled the game starts with one life per icon; a lost level while lives are
/// left costs one (the icon at the new count hides at once) and the level continues; otherwise the watch-ad
/// popup opens when rewarded ads are enabled, else the lose popup. With rewarded ads enabled the icons are
/// hidden and no life is used.
///
/// The revive takes the ad's callback: a completed ad counts one rewarded ad, hides the popup and continues;
/// an ad not completed leaves the popup open. Coins are banked in "CoinsFromFootball" for the house, which
/// pays them out after a won level.
///
/// Exit: `BackToMenu` clicks (before its guard), fades out and, once black, `CheckForInterstitial` runs the
/// exit steps.
///
/// Content fields: "lives" (images), "watchAdToContinuePopUp", "winPopUp", "losePopUp". Buttons call
/// "BackToMenu", "TryShowRewardedAd", "HideShowAdPanel".
class FootballController : public MinigameController {
 public:
  static FootballController* instance() { return MinigameInstance<FootballController>::Get(); }

  FootballController() : MinigameController(GamesList::Football) {}

  /// The exit's interstitial mark under this game's name.
  bool& showingInterstitialAd = showingAd;
  FootballGameState state = FootballGameState::Playing;
  std::vector<engine::Ref<engine::Image>> lives;
  int livesRemaining = 0;
  engine::Ref<PopupController> watchAdToContinuePopUp;
  engine::Ref<PopupController> winPopUp;
  engine::Ref<PopupController> losePopUp;

  // Read when the game starts.
  int footballWins = 0;
  int lastRandomLevel = 0;

  // The field players' skins (football_level_selection.cpp).
  /// The kind names of the owned adult pets among the kinds bunny to unicat, in kind order.
  std::vector<std::string> animalSkinNames;
  /// Fills `animalSkinNames`: a kind counts when its saved record ("cat", ...) holds 3, an adult.
  void FillSkinList();

  // The level choice (football_level_selection.cpp).
  /// The level templates, the campaign in order (content field "allLevels").
  std::vector<engine::Prefab> allLevels;
  /// The saved win count when the level was chosen.
  int playerWins = 0;
  /// The chosen level's index in `allLevels`, and the level itself.
  int levelIndex = 0;
  engine::Prefab levelToPlay;
  /// Chooses this visit's level from "FootballWins" (a negative count reads as 0) and
  /// "LastFootballRandomLevel": the campaign level at the win count, with its "_started" event (for an install
  /// whose first version is known) when the last visit played another one; after the campaign a random one of
  /// the last 15, never the last one played. Saves the choice as "LastFootballRandomLevel". Without levels it
  /// logs one line and chooses nothing.
  void LevelSelection();

  void BackToMenu();
  /// Click, the ad-location event "revive_in_football", then a rewarded ad at "purchase_live" with
  /// `OnAdFinished` as its callback.
  void TryShowRewardedAd();
  void OnAdFinished(bool completed);
  /// Declines the offer: click, the watch-ad popup hidden, the lose popup opened.
  void HideShowAdPanel();
  /// The exit steps (from the frame step).
  void CheckForInterstitial();

  /// A level is lost: a life, or the watch-ad or lose popup.
  void LevelLost();
  /// A level is won: "FootballWins" + 1, "ScrollToFootballTrophy" = 1, the win popup.
  void LevelWon();
  /// A coin of `amount` picked up: banked in "CoinsFromFootball".
  static void AddCoin(int amount);
  /// The level goes on after a lost one (a life or a revive): state `Continue`, which the play ends.
  void ContinueLevel();

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};
