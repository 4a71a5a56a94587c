/*
 * Runs a Jumper round frame by frame: StepPlay acts on `state`, and in GAMEPLAY a tap leads
 * through Jump and StepJump to Land, which looks up the platform in the target cell. ArriveOn then
 * settles what stands on it. Both a gift and a fall end in Failed, told apart by `fell`;
 * StepFailed waits and shows the matching result. SetPetBack revives the pet through
 * ResetToPlatform and a short CONTINUE fade, after which GAMEPLAY resumes. LoadPlay has to fill
 * the settings before StartPlay builds the level.
 */
#include <algorithm>
#include <cmath>

#include "ads/ad_services.h"
#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/math/interpolation.h"
#include "engine/time.h"
#include "engine/ui/event_system.h"
#include "foundation/math_extensions.h"
#include "foundation/mathf_extensions.h"
#include "foundation/saved_data.h"
#include "house/coins/coins_bar.h"
#include "house/room_items/items_display.h"
#include "minigames/frame/gift_list_append.h"
#include "minigames/frame/handover_keys.h"
#include "minigames/jumper/jumper_camera.h"
#include "minigames/jumper/jumper_coin_v2.h"
#include "minigames/jumper/jumper_controller_v2.h"
#include "minigames/jumper/jumper_obstacle.h"
#include "minigames/jumper/jumper_obstacle_pool.h"
#include "minigames/jumper/jumper_platform_pool.h"
#include "minigames/jumper/jumper_platform_v2.h"
#include "shell/audio/sound_controller.h"
#include "shell/effects/particle_controller.h"

using Pipwick::SavedData;

namespace {

// Height at which a falling pet stops moving; the game-over timer runs on regardless.
constexpr float FALL_FLOOR = -25;
// Lowest height the camera aims for on a narrow screen while `chunkIndex` is still 0.
constexpr float NARROW_CAMERA_FLOOR = 6.55f;
constexpr float PROGRESS_ICON_SPEED = 1000;
// In shares of the bar per second, so an empty bar takes about 0.83 s to fill.
constexpr float PROGRESS_FILL_SPEED = 1.2f;
constexpr float HELD_ARROW_SCALE = 1.25f;

float FrameTime() { return static_cast<float>(engine::Time::deltaTime()); }

// Without a main camera the screen counts as wide.
bool NarrowScreen() {
  engine::Camera* camera = engine::Camera::main();
  return camera && camera->aspect() <= JUMPER_NARROW_ASPECT;
}

void ScaleArrow(const engine::Ref<engine::GameObject>& arrow, float scale) {
  if (arrow) arrow->transform()->SetLocalScale({scale, scale, 1});
}

}  // namespace

void JumperControllerV2::LoadPlay(const engine::Values& v) {
  v.Get("gridWidth", level.gridWidth);
  v.Get("gridHeight", level.gridHeight);
  v.Get("platformWidth", level.platformWidth);
  v.Get("platformSpacing", level.platformSpacing);
  v.Get("levelDistances", level.levelDistances);
  v.Get("coinChance", level.coinChance);
  v.Get("obstacleSpawnChance", level.obstacleSpawnChance);
  v.Get("difficultyIncreaseThreshold", level.difficultyIncreaseThreshold);
  v.Get("leftObstacleSpawn", level.leftObstacleSpawn);
  v.Get("rightObstacleSpawn", level.rightObstacleSpawn);
  v.Get("repositionDistance", repositionDistance);
  v.Get("platformPool", platformPool);
  v.Get("obstaclePool", obstaclePool);
  v.Get("giftBoxTemplate", giftBoxTemplate);
  v.Get("coinBagTemplate", coinBagTemplate);
  v.Get("platformCoinTemplate", platformCoinTemplate);
  v.Get("starBurst", starBurst);
  v.Get("openGiftEffect", openGiftEffect);
  v.Get("stableSprite", stableSprite);
  v.Get("animal", animal);
  v.Get("skelAnim", skelAnim);
  v.Get("jumpSpeed", jumpSpeed);
  v.Get("jumpHeight", jumpHeight);
  v.Get("gravity", gravity);
  v.Get("gameOverTime", gameOverTime);
  v.Get("smoothTime", smoothTime);
  v.Get("coinsFromCoinBag", coinsFromCoinBag);
  v.Get("btnLeft", btnLeft);
  v.Get("btnRight", btnRight);
  v.Get("rectProgress", rectProgress);
  v.Get("rectAnimal", rectAnimal);
  v.Get("rectGiftBox", rectGiftBox);
  v.Get("fillImage", fillImage);
  v.Get("textStartGame", textStartGame);
  v.Get("clipJump", clipJump);
  v.Get("clipGift", clipGift);
  v.Get("winParticles", winParticles);
  v.Get("skyGradient", skyGradient);
  v.Get("sky", sky);
  v.Get("skyGradientMultiplier", skyGradientMultiplier);
  v.Get("skyHeightMultiplier", skyHeightMultiplier);
}

void JumperControllerV2::StartPlay() {
  if (NarrowScreen()) {
    jumperCamOffset = 1;
    engine::Log::Info("move camera down ?");
  }
  level.platformKinds = platformPool ? platformPool->Pool.Count() : 0;
  if (animal) {
    // Both ends of the jump start at the pet's own cell, so `jumpEnd` is a usable position even
    // before the first jump.
    animal->transform()->SetPosition(level.CellPosition(animalX, animalY));
    jumpStart = jumpEnd = animal->transform()->position();
  }
  if (fillImage) fillImage->fillAmount = 0;
  // The scene's copy of the room-item list learns which items are claimed already.
  if (ItemsDisplay* display = ItemsDisplay::instance()) display->DisplayUnlockedItems();
  level.Setup(*this, minigameLevel, notGiftLevel, jumperPlatforms);
  if (rectGiftBox && rectProgress) {
    // Puts the gift icon at the top of the bar, the height the pet's icon reaches when the rows
    // climbed equal the checkpoint row.
    rectGiftBox->anchoredPosition.y = rectProgress->sizeDelta.y;
  }
}

// Returns the icon's height in x and the filled share in y. With 5 of 20 rows climbed and a bar of
// 400, that is 100 and 0.25. The height is capped so that the icon cannot leave the bar when the
// pet climbs past the checkpoint.
engine::Vector2 JumperControllerV2::ProgressTargets(int rowsClimbed, int checkpointIndex, float barHeight) {
  // A level without an end has no share climbed: the bar stays empty rather than dividing by zero.
  if (checkpointIndex <= 0) return {0, 0};
  float rows = static_cast<float>(rowsClimbed);
  float end = static_cast<float>(checkpointIndex);
  return {std::min(barHeight, Pipwick::MathExtensions::Remap(rows, 0, end, 0, barHeight)),
          Pipwick::MathExtensions::Remap(rows, 0, end, 0, 1)};
}

void JumperControllerV2::StepPlay() {
  ShiftDown();
  switch (state) {
    case JumperState::GAMEPLAY:
      StepProgress();
      if (!started && engine::Input::PrimaryPointerDown()) {
        started = true;
        if (textStartGame) textStartGame->SetActive(false);
      }
      // Runs ahead of the queued tap, so a landing and the jump queued during it happen in the
      // same frame.
      StepJump();
      // A queued tap waits for a landing that leaves the run going.
      if (!jumping && queuedInput != 0 && state == JumperState::GAMEPLAY) {
        int queued = queuedInput;
        queuedInput = 0;
        if (queued > 0) GoRight();
        else GoLeft();
      }
      if (!goBack) StepTouches();
      StepCamera();
      break;
    case JumperState::FAILED: StepFailed(); break;
    case JumperState::CONTINUE: StepContinue(); break;
    default: break;
  }
  StepSky();
}

void JumperControllerV2::StepProgress() {
  float barHeight = rectProgress ? rectProgress->sizeDelta.y : 0;
  engine::Vector2 target = ProgressTargets(RowsClimbed(), level.checkpointIndex, barHeight);
  float dt = FrameTime();
  // The shown values glide to their targets at a fixed speed, so a landing or a set-back does not
  // make the bar leap.
  progressHeight_ = engine::Mathf::MoveTowards(progressHeight_, target.x, PROGRESS_ICON_SPEED * dt);
  progressFill_ = engine::Mathf::MoveTowards(progressFill_, target.y, PROGRESS_FILL_SPEED * dt);
  if (rectAnimal) rectAnimal->anchoredPosition.y = progressHeight_;
  if (fillImage) fillImage->fillAmount = progressFill_;
}

// `jumpTime` is the share of the jump done, from 0 to 1, so a jump lasts 1 ÷ `jumpSpeed` seconds:
// 0.5 s at a speed of 2. The last step skips the curve, because Land puts the pet exactly on
// `jumpEnd`.
void JumperControllerV2::StepJump() {
  if (!jumping || !animal) return;
  engine::Transform* pet = animal->transform();
  float before = pet->position().y;
  jumpTime += FrameTime() * jumpSpeed;
  if (jumpTime >= 1) {
    Land();
    return;
  }
  pet->SetPosition(Pipwick::MathfExtensions::Parabola(jumpStart, jumpEnd, jumpHeight, jumpTime));
  // The first frame that ends lower than it began marks the top of the arc; `falling` then keeps
  // the squat from restarting until the pet has landed.
  if (!falling && pet->position().y < before) {
    falling = true;
    PlayAnimation("Squat", false);
  }
}

// Starts a jump one row up and one column to the side, `direction` being 1 for right and -1 for
// left. A jump off the grid is ignored: with 7 columns, a tap to the right in column 6 changes
// neither the cell nor the rows. `jumped` is set even then, and it is what lets StepCamera begin
// to follow.
void JumperControllerV2::Jump(int direction) {
  jumped = true;
  if (jumping) {
    // A tap in the second half of a jump runs on landing; the last such tap wins.
    if (jumpTime > 0.5f) queuedInput = direction;
    return;
  }
  int column = animalX + direction;
  if (column < 0 || column > level.gridWidth - 1) return;
  // Stops the collapse countdown of the platform being left.
  if (currentPlatform) currentPlatform->hasAnimal = false;
  animalX = column;
  animalY += 1;
  // The cell has already advanced here, so the fallback without a pet undoes both steps to find
  // the cell it left.
  jumpStart = animal ? animal->transform()->position() : level.CellPosition(animalX - direction, animalY - 1);
  jumpEnd = level.CellPosition(animalX, animalY);
  jumping = true;
  jumpTime = 0;
  PlayAnimation("InTheAir", true);
  level.GenerateRow(*this);
  if (SoundController* sounds = SoundController::instance(); sounds && !clipJump.empty()) sounds->PlaySound(clipJump);
}

// Snaps the pet to its target cell and settles the outcome. `animalY` counts rows climbed, while
// platforms are stored in a ring, hence the RingRow lookup.
void JumperControllerV2::Land() {
  jumping = false;
  jumpTime = 0;
  float before = animal ? animal->transform()->position().y : jumpEnd.y;
  if (animal) animal->transform()->SetPosition(jumpEnd);
  JumperPlatformV2* platform = PlatformAt(level.RingRow(animalY), animalX);
  if (!platform) {
    float dt = FrameTime();
    // The fall takes over the speed of the last step, so the pet does not seem to halt in the air:
    // dropping from 3.1 to 3.0 in 0.02 s gives -5 units per second. A frame of zero length gives 0
    // rather than a division by zero.
    fallVelocity = dt > 0 ? (jumpEnd.y - before) / dt : 0;
    Failed(true);
    return;
  }
  // False means the pet is not standing, and the falling animation that Failed started must stay.
  // A gift returns true although the run has ended, so the pet idles beside it.
  if (!ArriveOn(platform)) return;
  PlayAnimation("Idle", true);
  falling = false;
}

// Takes the gift, then the coin, and only then tests whether the platform holds. Returns true when
// the pet is left standing on it. ResetToPlatform uses it too, so a set-back collects whatever is
// on the platform.
bool JumperControllerV2::ArriveOn(JumperPlatformV2* platform) {
  engine::Ref<JumperPlatformV2> keep = platform;
  if (platform->gift) {
    engine::Destroy(platform->gift.get());
    platform->gift = nullptr;
    TakeGift();
    Play(Sounds::AnimalYaaYY);
    if (SoundController* sounds = SoundController::instance(); sounds && !clipGift.name().empty())
      sounds->PlaySound(clipGift);
  }
  if (platform->coin) {
    engine::GameObject* coin = platform->coin.get();
    // Cleared before collecting, so that a later ResetPlatform does not destroy this coin through
    // the platform.
    platform->coin = nullptr;
    CollectCoin(coin);
  }
  // `keep` shows whether the platform outlived the gift and coin handling; nothing below may touch
  // it otherwise.
  if (!keep) return false;
  if (platform->isFake) {
    // The platform leaves its ring slot as it goes back, so that the slot never releases it again from
    // under the newer row the pool hands it to.
    auto found = std::find(platformHandles_.begin(), platformHandles_.end(), platform);
    if (found != platformHandles_.end()) {
      // A platform's position in `platformHandles_` is the handle by which the level knows it.
      int handle = static_cast<int>(found - platformHandles_.begin());
      level.ForgetPlatform(handle);
    }
    if (currentPlatform.get() == platform) currentPlatform = nullptr;
    platform->ReleaseFromPool();
    Failed(true);
    return false;
  }
  currentPlatform = platform;
  // From here on a collapsing platform counts down in its own Update.
  platform->hasAnimal = true;
  return true;
}

// A touch whose foremost UI hit is an arrow uses that arrow; any other touch picks the side by its
// place in the world. Only the frame in which a touch begins asks for a jump, while holding merely
// keeps the arrow enlarged.
void JumperControllerV2::StepTouches() {
  bool leftHeld = false, rightHeld = false;
  engine::EventSystem* events = engine::EventSystem::current();
  for (const engine::Touch& touch : engine::Input::touches()) {
    bool began = touch.phase == engine::TouchPhase::Began;
    std::vector<engine::RaycastResult> hits;
    if (events) events->RaycastAll(touch.position, hits);
    engine::GameObject* first = hits.empty() ? nullptr : hits.front().gameObject;
    if (first && first->tag() == "Right") {
      rightHeld = true;
      if (began) GoRight();
    } else if (first && first->tag() == "Left") {
      leftHeld = true;
      if (began) GoLeft();
    } else if (began) {
      engine::Camera* camera = engine::Camera::main();
      float x = camera ? camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 10}).x : 0;
      // The dividing line is x = 0 for column 3 and moves one platform width per column: with a
      // width of 2 and the pet in column 5 it lies at x = 4. During a jump `animalX` is already
      // the target column, so a tap is judged from where the pet will land.
      if (x > level.platformWidth * static_cast<float>(animalX - 3)) GoRight();
      else GoLeft();
    }
  }
  ScaleArrow(btnLeft, leftHeld ? HELD_ARROW_SCALE : 1);
  ScaleArrow(btnRight, rightHeld ? HELD_ARROW_SCALE : 1);
}

void JumperControllerV2::StepCamera() {
  // Taking the maximum keeps the camera from sinking with the second half of each jump.
  if (animal) jumperY = std::max(jumperY, animal->transform()->position().y + jumperCamOffset);
  engine::Camera* camera = engine::Camera::main();
  if (!jumped || !camera) return;
  engine::Transform* t = camera->transform();
  // `cameraVelocity_` carries the damping speed from frame to frame and must not be reset in
  // between, or the motion would jerk.
  t->SetPosition(engine::SmoothDamp(t->position(), CameraTarget(), cameraVelocity_, smoothTime, FrameTime()));
}

engine::Vector3 JumperControllerV2::CameraTarget() const {
  engine::Vector3 target{0, jumperY + 2, -6};
  if (NarrowScreen() && chunkIndex <= 0) target.y = std::max(target.y, NARROW_CAMERA_FLOOR);
  return target;
}

// Stretches the sky over the whole view and colours it by height. The orthographic size is half
// the view's height, so size 5 at aspect 0.5 needs a quad 5 wide and 10 high.
void JumperControllerV2::StepSky() {
  engine::Camera* camera = engine::Camera::main();
  if (!sky || !camera) return;
  float size = camera->orthographicSize;
  sky->transform()->SetLocalScale({2 * size * camera->aspect(), 2 * size, 1});
  // Adds the distance of the chunks already passed, so the gradient follows the whole climb:
  // camera height 30, distance 100 and chunk 2 give 230.
  float climbed = camera->transform()->position().y + repositionDistance * static_cast<float>(chunkIndex);
  engine::Material& material = sky->material();
  material.SetColor("_TopColor", skyGradient.Evaluate(skyGradientMultiplier * (climbed - size * skyHeightMultiplier)));
  material.SetColor("_BottomColor",
                    skyGradient.Evaluate(skyGradientMultiplier * (climbed + size * skyHeightMultiplier)));
}

// Ends the run, with a fall or, when `isFalling` is false, with a gift. The first call decides:
// once the state is FAILED a second call does nothing, so a fall cannot replace a gift already
// taken.
void JumperControllerV2::Failed(bool isFalling) {
  if (state == JumperState::FAILED) return;
  SetJumpButtonStatus(false);
  RunEnded();
  if (isFalling) {
    fell = true;
    PlayAnimation("InTheAir", true);
    Play(Sounds::JumperFallDown);
  }
  state = JumperState::FAILED;
}

void JumperControllerV2::StepFailed() {
  float dt = FrameTime();
  if (fell && animal && animal->transform()->position().y > FALL_FLOOR) {
    // The speed changes before the pet moves. Gravity is added, so it takes a negative value to
    // pull the pet down.
    fallVelocity += gravity * dt;
    animal->transform()->Translate({0, fallVelocity * dt, 0});
  }
  gameOverTimer += dt;
  // The flag lets the result show once, though the timer goes on counting.
  if (gameOverTimer > gameOverTime && !isGameOverComplete) {
    fallVelocity = 0;
    ShowGameOverUI();
  }
}

void JumperControllerV2::ShowGameOverUI() {
  if (fell) {
    Fall();
  } else {
    Play(Sounds::JumperWin);
    Win();
    if (winParticles)
      if (auto* particles = winParticles->GetComponent<ParticleController>()) particles->PlayParticlesWithDelay();
    SetJumpButtonStatus(false);
  }
  isGameOverComplete = true;
}

// Gives a room item while any can be claimed, else a coin bag, and ends the run as won. The result
// itself follows from StepFailed once `gameOverTime` has passed.
void JumperControllerV2::TakeGift() {
  if (HasClaimableGifts()) AddGift();
  else AddCoinBag();
  if (rectGiftBox) rectGiftBox->gameObject()->SetActive(false);
  Play(Sounds::BoxOpen);
  if (openGiftEffect && animal) engine::Content::Instantiate(openGiftEffect, animal->transform()->position());
  Failed(false);
}

// Without an item list the error is logged, yet a record is still appended and the saved level
// still advances.
void JumperControllerV2::AddGift() {
  const RoomItem* item = nullptr;
  if (ItemsDisplay* display = ItemsDisplay::instance()) item = display->GetNextJumperRoomItemInLine();
  else engine::Log::Error("JumperControllerV2::AddGift: no room item list; the gift goes without an item");
  SetRoomItemAsGifted(item);
  SavedData::SetInt(HandoverKeys::MINIGAME_LEVEL, SavedData::GetInt(HandoverKeys::MINIGAME_LEVEL, 0) + 1);
  giftCollected = true;
}

void JumperControllerV2::SetRoomItemAsGifted(const RoomItem* item) { AppendGiftRecord(item ? item->name : ""); }

void JumperControllerV2::AddCoinBag() {
  engine::Vector3 at = animal ? animal->transform()->position() : engine::Vector3{};
  if (coinsBar) coinsBar->AddCoins(coinsFromCoinBag, at);
  else CoinsBar::AddCoins(coinsFromCoinBag, true);
  // Counted apart from MINIGAME_LEVEL, which advances only when a gift is given.
  SavedData::SetInt(HandoverKeys::MINIGAME_JUMPER_NOT_GIFT_LEVEL,
                    SavedData::GetInt(HandoverKeys::MINIGAME_JUMPER_NOT_GIFT_LEVEL, 0) + 1);
  coinBagCollected = true;
}

// A resting coin is destroyed on pick-up, while a flying one decides through TryCollect whether it
// may be taken. A refusal pays nothing, and an object without a coin component is ignored.
void JumperControllerV2::CollectCoin(engine::GameObject* coinObject) {
  JumperCoinV2* coin = coinObject ? coinObject->GetComponent<JumperCoinV2>() : nullptr;
  if (!coin) return;
  if (!coin->isFlying) engine::Destroy(coinObject);
  else if (!coin->TryCollect()) return;
  AddCoin();
  coinsCollected += 1;
  Play(Sounds::CoinPickUp);
}

void JumperControllerV2::AddCoin() {
  engine::Vector3 at = animal ? animal->transform()->position() : engine::Vector3{};
  if (coinsBar) coinsBar->AddCoins(1, at);
  else CoinsBar::AddCoins(1, true);
}

// Searches upwards from the row of the failure for the leftmost path platform, generating a row
// for each row it moves up. With a grid height of 10 it tries 20 rows.
void JumperControllerV2::SetPetBack() {
  if (animal) animal->transform()->SetPosition(jumpEnd);
  // The row the pet failed in holds a path platform up to the gift row; past the level's end a few rows
  // more are tried before giving up.
  for (int tries = 0; tries < 2 * std::max(level.gridHeight, 1); ++tries) {
    int r = level.RingRow(animalY);
    for (int column = 0; column < level.gridWidth; ++column) {
      JumperPlatformV2* platform = PlatformAt(r, column);
      if (!platform || !platform->isCorrectPath) continue;
      // Done before ResetToPlatform puts the pet on it, since a platform that had run out of time
      // would otherwise collapse again at once.
      if (platform->isCollapsing) {
        platform->ChangePlatformToStable(stableSprite);
        if (starBurst) engine::Content::Instantiate(starBurst, platform->transform()->position());
      }
      ResetToPlatform(platform, column);
      return;
    }
    animalY += 1;
    level.GenerateRow(*this);
  }
  engine::Log::Error("JumperControllerV2::SetPetBack: no path platform to set the pet back on");
  state = JumperState::GAMEPLAY;
  if (backButton) backButton->SetActive(true);
}

// Clears what the failed run left behind and starts the fade-in on `platform`. `animalY` must
// already hold the platform's row, because the landing position is worked out from it.
void JumperControllerV2::ResetToPlatform(JumperPlatformV2* platform, int column) {
  ReleaseAllObstacles();
  currentPlatform = platform;
  falling = false;
  fell = false;
  if (backButton) backButton->SetActive(true);
  isGameOverComplete = false;
  gameOverTimer = 0;
  jumpTime = 0;
  state = JumperState::CONTINUE;
  continueFadeTimer = CONTINUE_FADE_TIME;
  SetPetAlpha(0);
  SetJumpButtonStatus(true);
  animalX = column;
  jumping = false;
  jumpEnd = level.CellPosition(column, animalY);
  if (animal) animal->transform()->SetPosition(jumpEnd);
  PlayAnimation("InTheAir", true);
  queuedInput = 0;
  // Comes last because a gift here calls Failed, which would return at once if the state were
  // still FAILED, and whose hiding of the arrows must not be undone.
  if (platform) ArriveOn(platform);
}

// Fades the pet in: with a quarter of the time left its alpha is 0.75. StepPlay reads no touches
// in this state, so jumping is possible again only after the switch to GAMEPLAY.
void JumperControllerV2::StepContinue() {
  continueFadeTimer -= FrameTime();
  if (continueFadeTimer > 0) {
    SetPetAlpha(1 - continueFadeTimer / CONTINUE_FADE_TIME);
    return;
  }
  continueFadeTimer = 0;
  SetPetAlpha(1);
  PlayAnimation("Idle", true);
  state = JumperState::GAMEPLAY;
}

void JumperControllerV2::SetJumpButtonStatus(bool on) {
  if (btnLeft) btnLeft->SetActive(on);
  if (btnRight) btnRight->SetActive(on);
}

void JumperControllerV2::DebugEndLevel() {
  if (state != JumperState::GAMEPLAY) return;
  TakeGift();
  // Sets `isGameOverComplete`, so StepFailed does not show the result a second time.
  ShowGameOverUI();  // won at once, without the second after the gift
}

// A looping animation that is already playing is left alone, as restarting it would make it skip;
// a single-shot one starts afresh on each call.
void JumperControllerV2::PlayAnimation(const std::string& name, bool loop) {
  if (!skelAnim || !skelAnim->valid()) return;
  if (!loop || skelAnim->AnimationName() != name) skelAnim->state()->SetAnimation(0, name, loop);
}

void JumperControllerV2::SetPetAlpha(float alpha) {
  if (skelAnim && skelAnim->skeleton()) skelAnim->skeleton()->color.a = alpha;
}
