#pragma once

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "house/ui/popup_controller.h"
#include "minigames/frame/game_states.h"
#include "minigames/frame/minigame_controller.h"
#include "shell/effects/particle_controller.h"

class FootballTrophies;

class Ball;
class Enemy;
class FootballCamera;
class Player;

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
  /// The play's name for `state`.
  FootballGameState& gameState = state;
  std::vector<engine::Ref<engine::Image>> lives;
  int livesRemaining = 0;
  engine::Ref<PopupController> watchAdToContinuePopUp;
  engine::Ref<PopupController> winPopUp;
  engine::Ref<PopupController> losePopUp;
  /// The shirt in the win popup ("trophies").
  engine::Ref<FootballTrophies> trophies;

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

  // The play (football_play.cpp): the level, taps and passes, the end of an attempt, the continue and the
  // retry. Content fields: "winParticles", "enemy" (the template of spawned gnomes), "homeButton",
  // "levelText", "cameraSpeed", "cameraEaseType" (an easing name).
  engine::Ref<ParticleController> winParticles;
  engine::Prefab enemyTemplate;
  engine::Ref<engine::GameObject> homeButton;
  engine::Ref<engine::Text> levelText;
  /// The field player that has or receives the ball, and the one before it.
  engine::Ref<Player> activePlayer;
  engine::Ref<Player> lastPlayer;
  /// A tap may start a pass.
  bool canControl = true;
  bool obstacleWasHit = false;
  float cameraSpeed = 2.3f;
  engine::Ease cameraEaseType = engine::Ease::OutExpo;
  std::vector<engine::Ref<Enemy>> enemies;
  std::vector<engine::Ref<Player>> players;
  std::vector<engine::Ref<Enemy>> spawnedEnemies;
  engine::Vector2 moveDistance;
  engine::Ref<FootballCamera> mainCam;
  engine::Vector3 camOffset;
  engine::Ref<engine::GameObject> collisionObstacle;
  /// A pass tapped while the ball flies, started when the ball reaches the flight's target.
  engine::Ref<Player> nextPlayer;
  /// The loaded level's root (this attempt's instance of `levelToPlay`).
  engine::Ref<engine::GameObject> levelRoot;
  /// The name the level shows: the instance's name without its copy suffix.
  std::string levelName;

  /// Instantiates `levelToPlay` and puts the ball at its first field player, the camera at its start.
  void LoadLevel();
  /// The level's gnomes (under its "EnemyHolder") and field players (under its "Players").
  void FindEnemies();
  void FindPlayers();
  /// Field player j wears `animalSkinNames[j mod n]`; without owned adults they keep their skins.
  void SetAnimalSkins();
  /// A tap at screen point `point`: a pass to the first field player (or the goal) found under it.
  void CheckForMainInput(engine::Vector2 point);
  /// While the ball flies: a tap on a field player queues a pass.
  void CheckForAditionalInput();
  void PassBall(Player* player);
  /// A shot at `point` inside the goal, clamped to its mouth.
  void PassBall(engine::Vector2 point, Player* goal);
  void MoveForward(Player* player);
  void DelayedEnemySpawn(Player* target, float delay, float speed);
  void CheckForQueuedPass();
  void SetCollisionObstacle(engine::GameObject* obstacle);
  /// The end of an attempt: a goal, or the ball lost to an obstacle or a gnome.
  void EndGame(bool win);
  /// Stops the ball's flight and the camera's move (neither completes).
  void StopFlights();
  /// Cancels the gnome spawns still waiting.
  void CancelPendingSpawns();
  void DestroySpawnedEnemies();
  /// The retry from the lose popup: the same level afresh, with all lives.
  void Reload();
  /// The camera's running move (empty when none).
  engine::Tween cameraMove() const { return cameraMove_; }
  /// The gnome spawns still waiting.
  int pendingSpawns() const;
  /// The football shirt in the win popup (football_trophy_hook.cpp).
  void ShowTrophyInWinPanel();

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

 private:
  engine::Tween cameraMove_;
  std::vector<engine::Tween> spawns_;
};
