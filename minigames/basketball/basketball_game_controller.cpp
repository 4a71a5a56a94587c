/*
 * Runs the basketball minigame as a state machine that `Update` steps once per frame. `Start`
 * restores the coin count, picks skins, parks the pets and decides the mode, and the `Init` state
 * then waits for the pets before `BeginIntro` hands over to `InitLevel`. `InitLevel` is the one
 * gate for a new level: it ends the game as won or lost, or prepares the basket and enters
 * `LevelTransition`, which leads to `Gameplay`. `currentLevel` selects the row that basket, motion
 * and coins are read from, while `gamePlayAnimals` is the queue whose emptying loses the game. A
 * continue and a restart both re-enter through `ReplayLevelIntro` and differ in which counters
 * they reset first.
 */
#include "minigames/basketball/basketball_game_controller.h"

#include "ads/ad_controller.h"
#include "ads/ad_location.h"
#include "ads/ads_over_time_tracker.h"
#include "minigames/basketball/basketball_cannon.h"
#include "minigames/basketball/basketball_coin_reward.h"
#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/math/interpolation.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"
#include "engine/random.h"
#include "engine/time.h"
#include "foundation/saved_data.h"
#include "house/coins/coins_bar.h"
#include "house/ui/popup_controller.h"
#include "minigames/frame/continue_offer.h"
#include "minigames/frame/handover_keys.h"
#include "shell/global_variables.h"

using Pipwick::SavedData;

void BasketballGameController::Load(const engine::Values& v) {
  v.Get("coinsBar", coinsBar);
  v.Get("popupWatchAd", popupWatchAd);
  v.Get("popupPayCoins", popupPayCoins);
  v.Get("popupWin", popupWin);
  v.Get("popupLose", popupLose);
  v.Get("coinTemplate", coinTemplate_);
  v.Get("coinCanvas", coinCanvas_);
  v.Get("leftWall", leftWall);
  v.Get("rightWall", rightWall);
  v.Get("homeButton", homeButton);
  v.Get("basketLarge", basketLarge);
  v.Get("basketMedium", basketMedium);
  v.Get("basketSmall", basketSmall);
  v.Get("basketFrame", basketFrame);
  v.Get("progress", progress);
  v.Get("cannonShotFX", cannonShotFX);
  v.Get("animals", animals);
  v.Get("waitingSpots", waitingSpots);
  v.Get("levelData", levelData);
  v.Get("trophieLevels", trophieLevels);
}

void BasketballGameController::OnDestroy() { MinigameInstance<BasketballGameController>::Clear(this); }

void BasketballGameController::Start() {
  showingAd = false;
  endlessMode = false;
  skinsSet_ = false;
  PlaceWalls();
  availableSkins.clear();
  skinNames = {AnimalTypes::hamster};
  MinigameInstance<BasketballGameController>::Set(this);
  state = BasketballGameState::Init;
  initialCoinValue = SavedData::GetInt(HandoverKeys::COINS, 0);
  if (coinsBar) {
    coinsBar->value = initialCoinValue;
    coinsBar->UpdateText();
  }
  for (auto [basket, at] : {std::pair{basketLarge.get(), &basketLargeBeginPos},
                            std::pair{basketMedium.get(), &basketMediumBeginPos},
                            std::pair{basketSmall.get(), &basketSmallBeginPos}, std::pair{basketFrame.get(), &basketFrameBeginPos}})
    if (basket) *at = basket->transform()->localPosition();
  availableSkins = Basketball::AvailableSkins();
  skinNames = Basketball::PickSkins(availableSkins, [](int count) { return engine::Random::Range(0, count); });
  InitGameAnimals();
  // `InitTrophy` has to run before `isActive` is read, because endless mode is taken from the
  // bar's state after that call. Without a bar the saved trophy level decides: with three
  // trophies, level 3 gives 3 >= 3 and endless mode.
  if (progress) {
    progress->InitTrophy();
    endlessMode = !progress->isActive;
  } else {
    int trophies = static_cast<int>(trophieLevels.size());
    endlessMode = Basketball::ReadTrophyLevel(trophies) >= trophies;
  }
  StartFrame();
}

void BasketballGameController::Update() {
  // An exit in progress takes over the whole frame, so neither the basket nor a pending revive
  // advances any more, whatever the state.
  if (exitDue()) {
    StepExit();
    return;
  }
  float dt = static_cast<float>(engine::Time::deltaTime());
  switch (state) {
    case BasketballGameState::Init: {
      bool ready = true;
      // Null pets do not hold the intro back, and with no pets at all the game counts as ready on
      // the first frame.
      for (auto& pet : gamePlayAnimals)
        if (pet && pet->state != BasketballAnimalState::Ready) ready = false;
      if (!ready) break;
      if (!skinsSet_) SetRandomSkins();
      BeginIntro();
      break;
    }
    case BasketballGameState::LevelTransition: StepLevelTransition(dt); break;
    case BasketballGameState::Gameplay: StepBasketMotion(dt); break;
    default: break;
  }
  // Polled only in this state. An empty result means the ad is still running, so the check repeats
  // next frame; true continues the game and false loses it.
  if (state == BasketballGameState::WatchAdToContinue && revive_.waiting()) {
    std::optional<bool> completed = revive_.Poll();
    if (!completed) return;
    if (*completed) {
      PartialRestart();
      Pipwick::AdsOverTimeTracker::TrackRewardAdWatched();
    } else {
      Lose();
    }
  }
}

// Only the first call changes the state and cancels the cannon's interaction. `LoadHome` runs on
// every call, so a repeated press still clicks.
void BasketballGameController::ExitGame() {
  if (!ExitBegun()) {
    state = BasketballGameState::Exit;
    CancelPendingFirstInteraction();
  }
  LoadHome();
}

void BasketballGameController::CancelPendingFirstInteraction() {
  if (auto* cannon = engine::FindObjectOfType<BasketballCannon>()) cannon->CancelFirstInteraction();
}

void BasketballGameController::LoadHome() {
  Play(Sounds::ButtonClick);
  BeginExit(false);
}

void BasketballGameController::Restart() {
  if (ExitBegun()) return;
  Play(Sounds::ButtonClick);
  Pipwick::AdController::ShowInterstitialAd(Pipwick::AdLocation::KEYWORD_BRANCH_START_END);
  HidePopup(popupWatchAd.get());
  HidePopup(popupPayCoins.get());
  HidePopup(popupWin.get());
  HidePopup(popupLose.get());
  RestartGame();
}

void BasketballGameController::RestartGame() {
  endlessLevelCount = 0;
  currentLevel = 0;
  coinsPaidForContinues = 0;
  // Rebased on the current balance so that coins earned before the restart are not counted again
  // in the next result. It belongs with zeroing `coinsPaidForContinues`, since the result formula
  // uses both.
  initialCoinValue = Balance();
  if (progress) progress->Restart();
  // Leaving `Win` or `Lose`, so the level set-up runs again.
  state = BasketballGameState::Init;
  ReplayLevelIntro();
}

// Leaves `currentLevel` alone, so a caller that wants another level must set it first. It goes
// straight to the intro without the wait for `Ready` pets that `Init` does in `Update`.
void BasketballGameController::ReplayLevelIntro() {
  InitGameAnimals();
  BeginIntro();
}

void BasketballGameController::ShowWatchAdPopUp() {
  if (ExitBegun()) return;
  ShowContinueOffer(popupWatchAd.get(), popupPayCoins.get());
}

// The continue popup is not hidden here; `PartialRestart` or `Lose` hides it once the ad's outcome
// is known.
void BasketballGameController::ShowAd() {
  if (ExitBegun()) return;
  state = BasketballGameState::WatchAdToContinue;
  revive_.Show("revive_in_basketball");
}

void BasketballGameController::PayCoinsToContinue() {
  if (ExitBegun()) return;
  // When the payment fails nothing changes: the offer stays as it is and no price is recorded as
  // paid.
  if (!PayContinuePrice(coinsBar.get())) return;
  coinsPaidForContinues += GlobalVariables::minigame_continue_price();
  PartialRestart();
}

void BasketballGameController::UserCancelWatchAdPopUp() {
  if (ExitBegun()) return;
  Lose();
}

void BasketballGameController::Lose() {
  HidePopup(popupWatchAd.get());
  HidePopup(popupPayCoins.get());
  if (popupLose) {
    OpenPopup(popupLose.get());
    popupLose->InitPopupData(CreateRewardData());
  }
  Play(Sounds::JumperFallDown);
  state = BasketballGameState::Lose;
}

void BasketballGameController::PartialRestart() {
  HidePopup(popupWatchAd.get());
  HidePopup(popupPayCoins.get());
  ReplayLevelIntro();
}

// Besides building the record this saves a new best score, so calling it has a lasting effect. Any
// comparison with the old best must be made beforehand, as `GameLose` does.
RewardData BasketballGameController::CreateRewardData() {
  RewardData data;
  int best = Basketball::ReadHighscore();
  int score = endlessMode ? endlessLevelCount : currentLevel;
  if (score > best) {
    SavedData::SetInt(HandoverKeys::BASKETBALL_HIGHSCORE, score);
    best = score;
  }
  data.score = score;
  data.highscore = best;
  // Adding the paid coins back keeps continues from reducing the earnings. Starting at 50, paying
  // 20 and earning 7 leaves 37 on the counter, and 37 + 20 - 50 = 7.
  data.coinsCollected = Balance() + coinsPaidForContinues - initialCoinValue;
  if (!skinNames.empty()) data.skinName = skinNames[engine::Random::Range(0, static_cast<int>(skinNames.size()))];
  return data;
}

bool BasketballGameController::InvokeAction(const std::string& method) {
  if (method == "ExitGame") ExitGame();
  else if (method == "LoadHome") LoadHome();
  else if (method == "Restart") Restart();
  else if (method == "ShowAd") ShowAd();
  else if (method == "PayCoinsToContinue") PayCoinsToContinue();
  else if (method == "UserCancelWatchAdPopUp") UserCancelWatchAdPopUp();
  else if (method == "DebugClearData") DebugClearData();
  else return false;
  return true;
}

// The play: walls, pets, levels, the basket, trophies and the end of the game.

void BasketballGameController::OnRunLost() { GameLose(); }

void BasketballGameController::OnLevelWon() { GameComplete(); }

int BasketballGameController::Balance() const {
  return coinsBar ? coinsBar->value : SavedData::GetInt(HandoverKeys::COINS, 0);
}

// Returns null when `currentLevel` lies outside the table, which happens after the last row is
// scored. The callers then use a default (large basket, top position, no motion) or do nothing.
const LevelData* BasketballGameController::Level() const {
  if (currentLevel < 0 || currentLevel >= static_cast<int>(levelData.size())) return nullptr;
  return &levelData[currentLevel];
}

// Puts each wall 2 units beyond the visible edge, measured from x = 0 and not from the camera's
// position. With the fallback values the half width is 5 * 16 / 9 = 8.89, so the walls stand at
// about -10.89 and 10.89.
void BasketballGameController::PlaceWalls() {
  float h = 5, aspect = 16.0f / 9.0f;
  if (engine::Camera* camera = engine::Camera::main()) {
    h = camera->orthographicSize;
    aspect = camera->aspect();
  }
  for (auto [wall, x] : {std::pair{leftWall.get(), -(h * aspect) - 2}, std::pair{rightWall.get(), h * aspect + 2}}) {
    if (!wall) continue;
    engine::Vector3 at = wall->transform()->position();
    wall->transform()->SetPosition({x, at.y, at.z});
  }
}

void BasketballGameController::SetRandomSkins() {
  // Set before the early return, so a list with too few kinds leaves the pets' skins unchanged and
  // is not tried again on a later frame.
  skinsSet_ = true;
  if (skinNames.size() < gamePlayAnimals.size()) return;
  for (size_t i = 0; i < gamePlayAnimals.size(); ++i) {
    BasketballAnimal* pet = gamePlayAnimals[i].get();
    engine::Skeleton* skeleton = pet && pet->skeleton ? pet->skeleton->skeleton() : nullptr;
    if (!skeleton) continue;
    skeleton->SetSkin(AnimalKindName(skinNames[i]));
    skeleton->SetToSetupPose();
  }
}

void BasketballGameController::InitGameAnimals() {
  gamePlayAnimals.clear();
  int index = static_cast<int>(animals.size());
  for (auto& pet : animals) {
    if (!pet) continue;
    gamePlayAnimals.push_back(pet);
    // The index counts down only for pets that exist: three pets get 3, 2 and 1.
    pet->InitOffSreenPosition(index--);
  }
}

void BasketballGameController::BeginIntro() {
  for (size_t i = 0; i < gamePlayAnimals.size(); ++i) {
    BasketballAnimal* pet = gamePlayAnimals[i].get();
    if (!pet) continue;
    // A pet with no matching spot gets a null target.
    pet->SetTarget(i < waitingSpots.size() ? waitingSpots[i].get() : nullptr);
    pet->GoToTarget();
    auto* mine = pet->GetComponent<engine::Collider>();
    // Pairs are taken from all of `animals`, not just the queue, so pets out of play are ignored
    // as well.
    for (auto& other : animals) {
      auto* theirs = other ? other->GetComponent<engine::Collider>() : nullptr;
      if (mine && theirs && mine != theirs) engine::Physics::IgnoreCollision(mine, theirs);
    }
  }
  // Must come before `InitLevel`, which returns at once in `Win` or `Lose` and would otherwise set
  // up nothing after a restart.
  state = BasketballGameState::Intro;
  InitLevel();
}

void BasketballGameController::InitLevel() {
  if (state == BasketballGameState::Win || state == BasketballGameState::Lose || state == BasketballGameState::Exit)
    return;
  // The trophy is tried first because the call also saves it. With 15 rows and a trophy at 15,
  // `currentLevel` 15 is already past the table, and testing the table first would end the game
  // without awarding it.
  if (TryGiveTrophy() || currentLevel >= static_cast<int>(levelData.size())) {
    GameComplete();
    return;
  }
  if (gamePlayAnimals.empty()) {
    GameLose();
    return;
  }
  SetBasketSize();
  SetReward();
  SetBasketPosition();
  posYTimer = 0;
  state = BasketballGameState::LevelTransition;
}

// Swaps in the basket for the current row and works out its slide. The new basket starts where the
// previous one stood, so the change of size happens in place.
void BasketballGameController::SetBasketSize() {
  const LevelData* level = Level();
  // Read before `activeBasket` is replaced below. A restart keeps the old basket, so its first
  // level is not treated as the first one here.
  bool first = !activeBasket;
  for (auto* basket : {basketLarge.get(), basketMedium.get(), basketSmall.get()})
    if (basket) basket->SetActive(false);
  // The old basket's position has to be taken while `activeBasket` still points to it, and it
  // includes any sideways motion it had reached.
  if (activeBasket) activeBasketBeginPos = activeBasket->transform()->localPosition();
  BasketSize size = level ? level->basketSize : BasketSize::Large;
  engine::GameObject* basket = size == BasketSize::Small    ? basketSmall.get()
                               : size == BasketSize::Medium ? basketMedium.get()
                                                            : basketLarge.get();
  activeBasket = basket;
  reward = nullptr;
  if (!basket) return;
  basket->SetActive(true);
  if (basket->transform()->childCount() > 0)
    reward = basket->transform()->GetChild(0)->gameObject()->GetComponent<BasketballReward>();
  float r = engine::Random::Range(2.0f, 4.0f);
  BasketMovement movement = level ? level->basketMovement : BasketMovement::None;
  if (first) activeBasketBeginPos = basket->transform()->localPosition();
  else basket->transform()->SetLocalPosition(activeBasketBeginPos);
  // The first basket ends at x = 0. A later one ends at -r, so r = 3 gives -3, unless its row
  // moves it sideways, in which case it ends at 0.
  activeBasketEndPos = {Basketball::SlideTargetX(first, movement, r), activeBasketBeginPos.y, activeBasketBeginPos.z};
  // A basket already at its target starts with a full timer, so the slide stage is over on the
  // next step and the frame moves without a pause.
  posXTimer = engine::Approximately(basket->transform()->localPosition(), activeBasketEndPos)
                  ? Basketball::LEVEL_TRANSITION_TIME
                  : 0;
}

void BasketballGameController::SetBasketPosition() {
  // Starts from wherever the frame is now, including the height at which a vertical motion left
  // it.
  if (basketFrame) basketFrameBeginPos = basketFrame->transform()->localPosition();
  const LevelData* level = Level();
  basketFrameEndPos = {0, Basketball::FrameOffset(level ? level->basketPosition : BasketPosition::Top), 0};
}

void BasketballGameController::MoveProgress() {
  if (progress && progress->isActive) progress->MoveToNewPos();
}

void BasketballGameController::SetReward() {
  const LevelData* level = Level();
  if (auto* coins = BasketballCoinReward::instance(); coins && level) coins->SetUp(level->coinValue);
}

void BasketballGameController::SetBasketAnimation() {
  const LevelData* level = Level();
  speed = Basketball::MotionSpeed(level ? level->basketMovement : BasketMovement::None);
  lerpTimer = 0;
}

// Runs two stages in sequence: the basket's slide, then the frame's move. Both factors are clamped
// to 1 at the end of their stage, so each object lands exactly on its end position however long
// the last frame was.
void BasketballGameController::StepLevelTransition(float dt) {
  const float time = Basketball::LEVEL_TRANSITION_TIME;
  posXTimer += dt;
  if (activeBasket) {
    engine::Transform* t = activeBasket->transform();
    // Interpolates from the current position, not from a fixed start, so each step covers a share
    // of what is left: at 0.4 s that share is 0.5. The frame below uses a fixed start and moves
    // evenly.
    t->SetLocalPosition(engine::Lerp(t->localPosition(), activeBasketEndPos, engine::Mathf::Clamp01(posXTimer / time)));
  }
  // Holds the frame still, and its timer at 0, until the slide is over.
  if (posXTimer < time) return;
  posYTimer += dt;
  if (basketFrame)
    basketFrame->transform()->SetLocalPosition(
        engine::Lerp(basketFrameBeginPos, basketFrameEndPos, engine::Mathf::Clamp01(posYTimer / time)));
  if (posYTimer < time) return;
  SetBasketAnimation();
  state = BasketballGameState::Gameplay;
}

// Vertical motions move the frame around its end height and horizontal ones move the basket inside
// it, so the two never drive the same object. The timer grows by half of `speed` per second: a
// speed of 2 adds 1 each second.
void BasketballGameController::StepBasketMotion(float dt) {
  const LevelData* level = Level();
  if (!level || level->basketMovement == BasketMovement::None) return;
  lerpTimer += dt * speed * 0.5f;
  float p = Basketball::MotionPhase(lerpTimer);
  if (Basketball::IsVertical(level->basketMovement)) {
    if (basketFrame)
      basketFrame->transform()->SetLocalPosition(
          {0, Basketball::MotionCoordinate(level->basketMovement, basketFrameEndPos.y, p), 0});
  } else if (activeBasket) {
    engine::Transform* t = activeBasket->transform();
    t->SetLocalPosition(
        {Basketball::MotionCoordinate(level->basketMovement, activeBasketEndPos.x, p), t->localPosition().y, 0});
  }
}

void BasketballGameController::IncreaseLevel() {
  if (endlessMode) {
    // The upper bound is exclusive, so 15 rows give 0 to 13, and the same row can come up twice
    // running. `max` keeps the range non-empty for a table of one row, which then always yields 0.
    currentLevel = engine::Random::Range(0, std::max(1, static_cast<int>(levelData.size()) - 1));
    ++endlessLevelCount;
  } else {
    ++currentLevel;
  }
}

void BasketballGameController::MountNextAnimal() {
  // Null entries are erased too, which is why the loop below can use each pet without a check. The
  // rest shift forward: when the front one of three drops out, the other two go to spots 0 and 1.
  std::erase_if(gamePlayAnimals, [](const engine::Ref<BasketballAnimal>& pet) {
    return !pet || pet->state == BasketballAnimalState::RemoveFromScreen;
  });
  for (size_t i = 0; i < gamePlayAnimals.size(); ++i) {
    gamePlayAnimals[i]->SetTarget(i < waitingSpots.size() ? waitingSpots[i].get() : nullptr);
    gamePlayAnimals[i]->GoToTarget();
  }
}

void BasketballGameController::CheckGameState() {
  if (state == BasketballGameState::Win || state == BasketballGameState::Lose || state == BasketballGameState::Exit)
    return;
  // The table's end is tested before the empty queue, so a game that meets both conditions is won.
  if (currentLevel >= static_cast<int>(levelData.size())) GameComplete();
  else if (gamePlayAnimals.empty()) GameLose();
}

// Looks through `animals` and not the queue, so pets already out of play must have settled too.
bool BasketballGameController::AreAllAnimalsReady() const {
  for (auto& pet : animals)
    if (pet && !pet->IsReadyOrRemoved()) return false;
  return true;
}

bool BasketballGameController::IsAnyAnimalInAir() const {
  for (auto& pet : animals)
    if (pet && pet->state == BasketballAnimalState::InAir) return true;
  return false;
}

bool BasketballGameController::TryGiveTrophy() {
  if (endlessMode) return false;
  return Basketball::AwardTrophy(trophieLevels, currentLevel);
}

void BasketballGameController::GameComplete() {
  if (popupWin) {
    OpenPopup(popupWin.get());
    // Building the result here is also what saves a new best score.
    popupWin->InitPopupData(CreateRewardData());
  }
  Play(Sounds::BasketBallWin);
  state = BasketballGameState::Win;
  if (homeButton) homeButton->SetActive(false);
}

void BasketballGameController::GameLose() {
  // The comparison is strict: with a best of 4, a count of 4 gets the continue offer and a count
  // of 5 wins. It reads the saved best before `GameComplete` overwrites it.
  if (endlessMode && Basketball::ReadHighscore() < endlessLevelCount) {
    GameComplete();
    return;
  }
  ShowWatchAdPopUp();
}

void BasketballGameController::DebugClearData() { Basketball::ClearSavedData(trophieLevels); }

void BasketballGameController::DebugWinGame() {
  // Calls `AwardTrophy` directly because `TryGiveTrophy` returns early in endless mode. The result
  // is ignored, so the game ends as won with or without a new trophy.
  Basketball::AwardTrophy(trophieLevels, currentLevel);
  GameComplete();
}
