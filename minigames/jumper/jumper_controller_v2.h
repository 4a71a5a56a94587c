#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content.h"
#include "engine/gradient.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "house/coins/coins_bar.h"
#include "house/neighbours.h"
#include "house/ui/popup_controller.h"
#include "house/ui/popup_neighbours.h"
#include "house/ui/popups.h"
#include "minigames/frame/game_states.h"
#include "minigames/frame/minigame_controller.h"
#include "minigames/frame/rewarded_revive.h"
#include "minigames/jumper/jumper_level.h"

class JumperPlatformPool;
class JumperObstaclePool;
class JumperObstacle;
class JumperPlatformV2;
struct RoomItem;

/// The Jumper's controller: the frame of the game (coins, lives, the continue offer, the revive, the result
/// record and the exit). The play (the level, the pet, the platforms) drives it through `Fall`, `Win` and
/// `CollectCoin` and sets the pet back in `SetPetBack`.
///
/// Lives: with rewarded ads disabled the game starts with one life per icon; a fall while more than one life
/// is left costs a life (state `GAMEOVER`, the icon at the new count fades, then the pet is set back), any
/// other fall opens the continue offer. With rewarded ads enabled the icons are hidden and every fall opens
/// the offer (the watch-ad popup).
///
/// Exit: `Back` raises `goBack` at once (the arrows stop) and fades out; the state becomes `EXIT` once the
/// screen is black and the house loads after the interstitial. `Restart` sets `retry` and `EXIT` at once,
/// without a fade, and reloads the Jumper after the interstitial; it does nothing once an exit has begun.
///
/// Content fields: "coinsBar", "lives" (images), "watchAdPopUp", "payCoinsPopUp", "winPopUp", "losePopUp",
/// "backButton" (object), "coinTemplate" (the flying coin), "coinCanvas" (object), "giftBoxSprite",
/// "coinBagSprite". Buttons call "Back", "Restart", "ShowAd", "PayCoinsToContinue", "UserHideWatchAddPopUp".
class JumperControllerV2 : public MinigameController,
                           public IMinigameCoinScene,
                           public IMinigamePopupOwner,
                           public IJumperLevelScene {
 public:
  static JumperControllerV2* instance() { return MinigameInstance<JumperControllerV2>::Get(); }

  JumperControllerV2() : MinigameController(GamesList::Jumper) {}

  engine::Ref<CoinsBar> coinsBar;
  JumperState state = JumperState::GAMEPLAY;
  /// Reload the Jumper instead of the house.
  bool retry = false;
  std::vector<engine::Ref<engine::Image>> lives;
  int livesRemaining = 0;
  engine::Ref<PopupController> watchAdPopUp;
  engine::Ref<PopupController> payCoinsPopUp;
  engine::Ref<PopupController> winPopUp;
  engine::Ref<PopupController> losePopUp;
  engine::Ref<engine::GameObject> backButton;
  engine::Prefab coinTemplate_;
  engine::Ref<engine::GameObject> coinCanvas_;
  std::string giftBoxSprite = "jumper_gift_box";
  std::string coinBagSprite = "jumper_coin_bag";

  // Read when the game starts.
  int minigameLevel = 0;
  int notGiftLevel = 0;
  int jumperPlatforms = 0;

  // The run.
  /// Rows climbed in the run (the generator's row count minus 7).
  int score = 0;
  /// Coins picked up from platforms in the run.
  int coinsCollected = 0;

  // The level's downward shift: objects that move down with it while they are active (coins on platforms,
  // obstacles, effects). Each object is listed once; destroyed ones drop out.
  std::vector<engine::Ref<engine::GameObject>> transformsToReposition;
  void AddToReposition(engine::GameObject* object);
  void RemoveFromReposition(engine::GameObject* object);

  /// True once an exit or the retry has begun.
  bool ExitBegun() const override;

  void Back();
  void Restart();
  /// The continue offer: the watch-ad popup when rewarded ads are enabled, else the pay-coins popup.
  void ShowWatchAddPopUp();
  /// Asks for the revive ad ("revive_in_jumper"); the state becomes `WATCH_AD_TO_CONTINUE` and the frame step
  /// waits for the ad's end.
  void ShowAd();
  void PayCoinsToContinue();
  /// Declines the offer: click, both continue popups hidden, the lose popup filled and opened, `GAMEOVER`.
  void UserHideWatchAddPopUp();
  RewardData CreateRewardData();

  /// The pet fell: a life, or the continue offer.
  void Fall();
  /// The run is won: the win popup, filled.
  void Win();
  /// A platform coin of `amount` picked up at world point `at`: it flies to the counter.
  void CollectCoin(int amount, engine::Vector3 at);
  /// The partial restart: the continue popups hidden, the pet set back on the path.
  void PartialRestart();
  /// Sets the pet back on the path and plays on (the back button shows again).
  void SetPetBack();

  // The level and the play (jumper_play.cpp, jumper_level_scene.cpp).
  //
  // The level is a ring of `level.gridHeight` rows filled at the top, one row per jump, from the platform
  // pools. Every frame step first shifts the whole level down by `repositionDistance` once the camera target
  // `jumperY` reaches it. A tap jumps one row up and one column aside over 1 / `jumpSpeed` s on a parabola;
  // a tap in the second half of a jump is queued (the last wins) and runs on landing. Landing on nothing or
  // on a fake platform, a collapsing platform running out under the pet or an obstacle makes the pet fall
  // (gravity −8 down to y −25); 1 s after a fail the game-over handling runs: a life or the continue offer
  // (the frame above) after a fall, the win popup when the gift row was reached.
  //
  // Content fields: "gridWidth", "gridHeight", "platformWidth", "platformSpacing", "levelDistances",
  // "coinChance", "obstacleSpawnChance", "difficultyIncreaseThreshold", "leftObstacleSpawn",
  // "rightObstacleSpawn", "repositionDistance", "platformPool", "obstaclePool", "giftBoxTemplate",
  // "coinBagTemplate", "platformCoinTemplate", "starBurst" (template), "openGiftEffect" (template),
  // "animal" (object), "skelAnim", "jumpSpeed", "jumpHeight", "gravity", "gameOverTime", "smoothTime",
  // "coinsFromCoinBag", "btnLeft", "btnRight", "rectProgress", "rectAnimal", "rectGiftBox", "fillImage",
  // "textStartGame", "clipJump" (clips), "clipGift", "winParticles" (object), "skyGradient", "sky"
  // (renderer), "skyGradientMultiplier", "skyHeightMultiplier".
  static constexpr float CONTINUE_FADE_TIME = 0.65f;
  JumperLevel level;
  float repositionDistance = 60;
  int chunkIndex = 0;
  engine::Ref<JumperPlatformPool> platformPool;
  engine::Ref<JumperObstaclePool> obstaclePool;
  engine::Prefab giftBoxTemplate;
  engine::Prefab coinBagTemplate;
  engine::Prefab platformCoinTemplate;
  engine::Prefab starBurst;
  engine::Prefab openGiftEffect;
  /// The stable platform's sprite, given to a collapsing path platform the pet is set back on.
  std::string stableSprite = "jumper_platform_stable";
  std::vector<engine::Ref<JumperObstacle>> spawnedObstacles;

  engine::Ref<engine::GameObject> animal;
  engine::Ref<engine::SkeletonAnimation> skelAnim;
  int animalX = 3;
  int animalY = 0;
  engine::Ref<JumperPlatformV2> currentPlatform;
  bool jumping = false;
  bool falling = false;
  bool fell = false;
  bool jumped = false;
  bool started = false;
  float jumpTime = 0;
  float jumpSpeed = 2;
  float jumpHeight = 2;
  engine::Vector3 jumpStart;
  engine::Vector3 jumpEnd;
  /// −1 left, +1 right, 0 none.
  int queuedInput = 0;
  float fallVelocity = 0;
  float gravity = -8;
  float gameOverTime = 1;
  float gameOverTimer = 0;
  bool isGameOverComplete = false;
  float continueFadeTimer = 0;
  float jumperY = 0;
  float jumperCamOffset = 4;
  float smoothTime = 0.3f;
  bool giftCollected = false;
  /// The gift row was reached without a room item to win: the coin bag was taken.
  bool coinBagCollected = false;
  int coinsFromCoinBag = 30;
  engine::Gradient skyGradient;
  engine::Ref<engine::Renderer> sky;
  float skyGradientMultiplier = 0.0001f;
  float skyHeightMultiplier = 2;
  engine::Ref<engine::GameObject> btnLeft;
  engine::Ref<engine::GameObject> btnRight;
  engine::Ref<engine::RectTransform> rectProgress;
  engine::Ref<engine::RectTransform> rectAnimal;
  engine::Ref<engine::RectTransform> rectGiftBox;
  engine::Ref<engine::Image> fillImage;
  engine::Ref<engine::GameObject> textStartGame;
  std::vector<engine::AudioClip> clipJump;
  engine::AudioClip clipGift;
  engine::Ref<engine::GameObject> winParticles;

  void GoLeft() { Jump(-1); }
  void GoRight() { Jump(+1); }
  /// Ends the play phase; `isFalling` starts the fall. Nothing once the state is `FAILED`.
  void Failed(bool isFalling);
  void ShowGameOverUI();
  void TakeGift();
  void AddGift();
  void AddCoinBag();
  void SetRoomItemAsGifted(const RoomItem* item);
  /// A coin object touched or landed on: a platform coin is taken and destroyed, a flying one once.
  void CollectCoin(engine::GameObject* coinObject);
  /// One coin flies from the pet to the counter.
  void AddCoin();
  void ResetToPlatform(JumperPlatformV2* platform, int column);
  void SetJumpButtonStatus(bool on);
  /// Ends the run as won at once (the debug console).
  void DebugEndLevel();
  /// Where the camera heads once the pet has jumped: (0, `jumperY` + 2, −6), at least 6.55 high on narrow
  /// screens before the first shift.
  engine::Vector3 CameraTarget() const;
  /// Rows climbed in the run.
  int RowsClimbed() const { return level.gridTotalIndex - 7; }
  /// The platform of ring row `r`, column `column`, or null.
  JumperPlatformV2* PlatformAt(int r, int column) const;
  /// The progress bar's targets for the rows climbed: the pet icon's height (of `barHeight`) and the fill,
  /// both 0 while the level has no end.
  static engine::Vector2 ProgressTargets(int rowsClimbed, int checkpointIndex, float barHeight);

  // IJumperLevelScene
  int TakePlatform(int kind, engine::Vector3 at, bool correctPath) override;
  void ReleasePlatform(int handle) override;
  void PlaceItem(int handle, JumperPlatformItem item) override;
  bool HasClaimableGifts() const override;
  void ReleaseObstaclesBelow(float y) override;
  void SpawnObstacle(int stage, float x, float y, std::optional<JumperMoveSpeeds> speed) override;
  float PetX() const override;
  void SaveIntroducedPlatforms(int kind) override;

  // IMinigameCoinScene
  MinigameCoinScene coinScene() const override { return MinigameCoinScene::Jumper; }
  engine::Prefab coinTemplate() const override { return coinTemplate_; }
  engine::Transform* coinCanvas() const override { return coinCanvas_ ? coinCanvas_->transform() : nullptr; }
  // IMinigamePopupOwner
  CoinsBar* gameCoinsBar() const override { return coinsBar.get(); }

  bool InvokeAction(const std::string& method) override;
  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void OnFadedOut() override;

 private:
  void Lose();
  void RunEnded();
  PolledRewardedAd revive_;

  // The play.
  void LoadPlay(const engine::Values& values);
  void StartPlay();
  void StepPlay();
  void ShiftDown();
  void StepProgress();
  void StepJump();
  void StepTouches();
  void StepCamera();
  void StepFailed();
  void StepContinue();
  void StepSky();
  void Jump(int direction);
  void Land();
  /// Takes what stands on the platform the pet arrived on; false when it is fake (the pet falls).
  bool ArriveOn(JumperPlatformV2* platform);
  void PlayAnimation(const std::string& name, bool loop);
  void SetPetAlpha(float alpha);
  void ReleaseAllObstacles();
  JumperPlatformV2* Handle(int handle) const;
  std::vector<engine::Ref<JumperPlatformV2>> platformHandles_;
  engine::Vector3 cameraVelocity_;
  float progressHeight_ = 0;
  float progressFill_ = 0;
};
