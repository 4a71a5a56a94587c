/*
 * Runs an attempt at a football level from loading to its win, loss, continue or reload. A tap
 * becomes a ball flight plus a step forward of the active player and the camera, and the ball
 * calls back when it enters its target's zone or the attempt ends. canControl is off while a pass
 * flies, and `state` decides whether contacts and queued taps count. Flights, delayed spawns and
 * the lists of players and gnomes belong to one attempt or level instance, so continue and reload
 * stop the old ones before starting anything new.
 */
#include <algorithm>
#include <string>

#include "ads/ad_services.h"
#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/rect_transform.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/saved_data.h"
#include "foundation/system_utils.h"
#include "minigames/football/football_camera.h"
#include "minigames/football/football_controller.h"
#include "minigames/football/football_enemy.h"
#include "minigames/football/football_music_handler.h"
#include "minigames/football/football_pitch.h"
#include "minigames/football/football_rules.h"
#include "minigames/frame/continue_offer.h"
#include "minigames/frame/life_icons.h"

using Pipwick::AdServices;
using Pipwick::SavedData;

namespace {
// The level instance's root carries the copy suffix, which its shown name drops.
constexpr size_t COPY_SUFFIX = 7;

// Without a camera the origin stands in, so the offset arithmetic below still works.
engine::Vector3 CameraPosition(FootballCamera* camera) {
  return camera ? camera->transform()->position() : engine::Vector3{};
}
}  // namespace

void FootballController::LoadLevel() {
  if (!levelToPlay) return;
  levelRoot = engine::Content::InstantiateCopy(levelToPlay);
  if (!levelRoot) return;
  auto* level = levelRoot->GetComponent<FootballLevel>();
  // Both start as the same player, so a loss before any pass has a player to continue from.
  activePlayer = lastPlayer = level ? level->player.get() : nullptr;
  const std::string& name = levelRoot->name();
  // "Pitch00(Clone)" has 14 characters and becomes "Pitch00"; a name of 7 characters or fewer is
  // kept whole, which also keeps the subtraction from wrapping.
  levelName = name.size() > COPY_SUFFIX ? name.substr(0, name.size() - COPY_SUFFIX) : name;
  if (levelText) levelText->text = levelName;
  mainCam = FootballCamera::instance();
  engine::Vector3 cam = CameraPosition(mainCam.get());
  engine::Vector3 first = activePlayer ? activePlayer->transform()->position() : cam;
  // The gap between camera and first player is held for the whole level: with the camera at x 0
  // and the player at -8 it is 8, so a pass to a player at -2 sends the camera to 6.
  camOffset = cam - first;
  state = FootballGameState::Playing;
  canControl = true;
  // This comes to zero at load, as the offset was just taken from the same two positions.
  moveDistance = {camOffset.x + first.x - cam.x, camOffset.y + first.y - cam.y};
  engine::Log::Info("Current level id: " + std::to_string(levelIndex) + " | name: " + levelName);
}

void FootballController::FindEnemies() {
  enemies.clear();
  if (!levelRoot) return;
  for (auto* holder : levelRoot->transform()->children()) {
    // Holders count only as direct children of the level root, while the gnomes inside them are
    // found at any depth, inactive ones included.
    if (!holder->gameObject()->CompareTag("EnemyHolder")) continue;
    for (auto* enemy : holder->gameObject()->GetComponentsInChildren<Enemy>(true)) enemies.emplace_back(enemy);
  }
}

void FootballController::FindPlayers() {
  players.clear();
  if (!levelRoot) return;
  if (engine::Transform* holder = levelRoot->transform()->Find("Players"))
    for (auto* player : holder->gameObject()->GetComponentsInChildren<Player>(true)) players.emplace_back(player);
}

void FootballController::SetAnimalSkins() {
  // The early return also protects the modulo below from a zero size. With 3 names and 5 players
  // the skins go 0, 1, 2, 0, 1.
  if (animalSkinNames.empty()) return;
  for (size_t j = 0; j < players.size(); j++)
    if (players[j]) players[j]->SetSkin(animalSkinNames[j % animalSkinNames.size()]);
}

void FootballController::CheckForMainInput(engine::Vector2 point) {
  engine::Camera* camera = mainCam && mainCam->cam ? mainCam->cam.get() : engine::Camera::main();
  if (!camera) return;
  engine::Vector3 w = camera->ScreenToWorldPoint({point.x, point.y, 0});
  for (auto* collider : engine::Physics2D::OverlapPointAll({w.x, w.y})) {
    if (!collider || !collider->gameObject()) continue;
    auto* player = collider->gameObject()->GetComponent<Player>();
    // A tap on the active player is skipped rather than ending the search, so another player under
    // the same point can still be chosen.
    if (!player || player == activePlayer.get()) continue;
    if (player->last)
      PassBall({w.x, w.y}, player);
    else
      PassBall(player);
    // This follows PassBall because a shot reads the kicker's depth from activePlayer, which
    // MoveForward replaces with the receiver.
    MoveForward(player);
    return;  // one tap, one pass
  }
}

void FootballController::CheckForAditionalInput() {
  if (state != FootballGameState::Playing) return;
  if (engine::Input::touchCount() == 0 || engine::Input::GetTouch(0).phase != engine::TouchPhase::Began) return;
  engine::Camera* camera = mainCam && mainCam->cam ? mainCam->cam.get() : engine::Camera::main();
  if (!camera) return;
  engine::Vector2 s = engine::Input::GetTouch(0).position;
  engine::Vector3 w = camera->ScreenToWorldPoint({s.x, s.y, 0});
  for (auto* collider : engine::Physics2D::OverlapPointAll({w.x, w.y})) {
    if (!collider || !collider->gameObject()) continue;
    auto* player = collider->gameObject()->GetComponent<Player>();
    // There is one queue place: a later tap replaces an earlier one, and with several players
    // under the finger the last one found stays.
    if (player && player != activePlayer.get()) nextPlayer = player;
  }
}

void FootballController::PassBall(Player* player) {
  Ball* ball = Ball::instance();
  if (!player || !ball) return;
  // Control stays off until the ball enters the target's zone. The null checks come first, so a
  // pass that cannot start does not lock the input.
  canControl = false;
  ball->MoveTowards(player);
}

void FootballController::PassBall(engine::Vector2 point, Player* goal) {
  Ball* ball = Ball::instance();
  auto* g = dynamic_cast<Goal*>(goal);
  if (!g || !ball) return;
  // A missing mouth marker falls back to the goal's own position. With a mouth from (10, -1) to
  // (11, 3), a tap at (10.5, 5) sends the ball to the corner (11, 3).
  engine::Vector3 bottom = g->minBotPos ? g->minBotPos->transform()->position() : g->transform()->position();
  engine::Vector3 top = g->maxTopPos ? g->maxTopPos->transform()->position() : g->transform()->position();
  float z = activePlayer ? activePlayer->transform()->position().z : ball->transform()->position().z;
  canControl = false;
  ball->MoveTowards(football::ShotTarget(point, bottom, top, z), g);
}

void FootballController::MoveForward(Player* player) {
  if (!player) return;
  if (player->hasEnemy) {
    DelayedEnemySpawn(player, player->enemyDelay, player->enemySpeed);
    // The flag is cleared on the level instance, so passing to this player again after a continue
    // brings no second gnome; a reload starts with fresh flags.
    player->hasEnemy = false;
    if (Player* next = player->nextPlayerWithEnemy.get()) {
      // The linked player's gnome is scheduled now, with its own delay and speed, and clearing its
      // flag stops a repeat when the ball gets there.
      DelayedEnemySpawn(next, next->enemyDelay, next->enemySpeed);
      next->hasEnemy = false;
    }
  }
  // The kicker is kept as the player a continue returns the ball to.
  lastPlayer = activePlayer;
  activePlayer = player;
  engine::Vector3 cam = CameraPosition(mainCam.get());
  engine::Vector3 p = player->transform()->position();
  // Measured from where the camera is now, so an interrupted slide still ends right: offset 8,
  // player at 4 and camera at 3 give 9, and 3 + 9 is 12, the same as 4 + 8.
  moveDistance = {camOffset.x + p.x - cam.x, camOffset.y + p.y - cam.y};
  // A shot at the goal starts no new slide and leaves a running one alone.
  if (player->last || !mainCam) return;
  cameraMove_.Kill();
  cameraMove_ = engine::Tweens::MoveX(mainCam->transform(), cam.x + moveDistance.x, cameraSpeed)
                    .SetSpeedBased()
                    .SetEase(cameraEaseType);
}

void FootballController::DelayedEnemySpawn(Player* target, float delay, float speed) {
  if (!target) return;
  engine::Ref<FootballController> self = this;
  engine::Ref<Player> at = target;
  // Finished calls are dropped here, so the list does not grow with each spawn.
  spawns_.erase(std::remove_if(spawns_.begin(), spawns_.end(), [](const engine::Tween& t) { return !t.IsActive(); }),
                spawns_.end());
  spawns_.push_back(engine::Tweens::DelayedCall(this, delay, [self, at, speed] {
    // The controller, the player or the template may be gone when the delay ends, so all three are
    // checked at that moment.
    if (!self || !at || !self->enemyTemplate) return;
    engine::Camera* camera = engine::Camera::main();
    float size = camera ? camera->orthographicSize : 0;
    engine::Vector3 p = at->transform()->position();
    // orthographicSize is half the view's height, so a size of 5 puts the gnome 15 units to the
    // right of the player and half a unit below.
    engine::GameObject* gnome = engine::Content::Instantiate(self->enemyTemplate, {p.x + 3 * size, p.y - 0.5f, p.z});
    auto* enemy = gnome ? gnome->GetComponent<Enemy>() : nullptr;
    if (!enemy) return;
    enemy->SetUpHorizontal(speed);
    // Kept apart from `enemies`, since these gnomes have no place in the level to return to and
    // are removed on a continue.
    self->spawnedEnemies.emplace_back(enemy);
  }));
}

int FootballController::pendingSpawns() const {
  // Calls that have fired stay in the list until the next spawn is scheduled, so the active ones
  // are counted instead of using the size.
  return static_cast<int>(std::count_if(spawns_.begin(), spawns_.end(), [](const engine::Tween& t) { return t.IsActive(); }));
}

void FootballController::CancelPendingSpawns() {
  // Killing the calls keeps a gnome from the lost attempt from appearing in the next one.
  for (auto& spawn : spawns_) spawn.Kill();
  spawns_.clear();
}

void FootballController::CheckForQueuedPass() {
  if (!nextPlayer) return;
  Player* next = nextPlayer.get();
  // Emptied before the pass starts, so one queued tap gives one pass.
  nextPlayer = nullptr;
  if (next->last)
    PassBall(engine::Vector2{next->transform()->position().x, next->transform()->position().y}, next);
  else
    PassBall(next);
  MoveForward(next);
}

void FootballController::SetCollisionObstacle(engine::GameObject* obstacle) {
  collisionObstacle = obstacle;
  engine::Log::Info("Set collision obstacle: " + (obstacle ? obstacle->name() : std::string("none")));
  obstacleWasHit = true;
}

void FootballController::StopFlights() {
  if (Ball* ball = Ball::instance()) ball->StopFlight();
  cameraMove_.Kill();
}

void FootballController::EndGame(bool win) {
  if (ExitBegun()) return;
  if (mainCam) mainCam->FadeOutCrowdNoise(0.25f);
  if (auto* music = FootballMusicHandler::instance()) music->StartFadeOut();
  int code = SavedData::first_launch_version_code;
  // Events are sent while the wins are below the number of levels and a first-launch version code
  // is known. This is worked out before LevelWon runs, so it reflects the count before this win.
  bool campaign = playerWins < static_cast<int>(allLevels.size()) && code > 0;
  std::string version = campaign ? Pipwick::SystemUtils::ConvertVersionCodeToString(code) : std::string();
  std::string index = std::to_string(levelIndex);
  if (win) {
    if (campaign) {
      Pipwick::FirebaseWrapper::TrackGenericEvent(football::LevelEventName(code, levelIndex, "won"));
      engine::Log::Info("PawlingsTesting - football_lvl_" + index + "_won_" + version);
    }
    if (winParticles) winParticles->PlayParticlesWithDelay();
    engine::Log::Info("Won football level " + index);
    Play(Sounds::FootballGoal);
    LevelWon();
  } else {
    // Must come before LevelLost, which can start a continue at once; stopping flights afterwards
    // would kill the ball's return flight. It also keeps the lost pass from completing and running
    // CheckForEnd.
    StopFlights();
    engine::Log::Info("Lost football level " + index);
    if (campaign) {
      Pipwick::FirebaseWrapper::TrackGenericEvent(football::LevelEventName(code, levelIndex, "lost"));
      engine::Log::Info("PawlingsTesting - football_lvl_" + index + "_lost_" + version);
    }
    LevelLost();
  }
  // Harmless to a continue begun inside LevelLost, as its return flight gives control back on
  // landing.
  canControl = false;
}

void FootballController::DestroySpawnedEnemies() {
  for (auto& enemy : spawnedEnemies)
    if (enemy) enemy->DestroyGnome();
  spawnedEnemies.clear();
}

void FootballController::ContinueLevel() {
  if (state != FootballGameState::Lost || ExitBegun()) return;
  if (mainCam) mainCam->FadeInCrowdNoise();
  if (auto* music = FootballMusicHandler::instance()) music->StartFadeIn();
  StopFlights();
  CancelPendingSpawns();
  Ball* ball = Ball::instance();
  if (ball) {
    ball->SetAsFree();
    ball->SetTrailShown(false);
    // A gnome may be carrying the ball as its child. From here on the ball is outside the level
    // instance too, which is why Reload destroys it separately.
    ball->transform()->SetParent(nullptr);
    ball->ResetSorting();
  }
  state = FootballGameState::Continue;
  canControl = false;
  activePlayer = lastPlayer;
  nextPlayer = nullptr;
  engine::Vector3 cam = CameraPosition(mainCam.get());
  engine::Vector3 target = cam;
  // Just x is aimed at: a player at -8 with an offset of 8 brings the camera back to 0, while y
  // and z stay.
  if (lastPlayer) target.x = lastPlayer->transform()->position().x + camOffset.x;
  if (ball) {
    // The collider is off for the return flight, so obstacles and zones on the way do not react;
    // the completion turns it on again.
    if (ball->circleCollider) ball->circleCollider->SetEnabled(false);
    std::vector<bool> shown;
    for (auto& icon : lives) shown.push_back(icon && icon->gameObject()->activeSelf());
    int at = football::BallStartIcon(shown);
    engine::Camera* camera = mainCam && mainCam->cam ? mainCam->cam.get() : engine::Camera::main();
    engine::Vector3 start = ball->transform()->position();
    // The ball enters from the chosen life icon, whose screen position is converted to world space
    // while the ball keeps its depth. A negative index means no icon was chosen.
    if (camera && at >= 0 && lives[static_cast<size_t>(at)]) {
      engine::Vector2 s = engine::RectTransform::FrameOf(lives[static_cast<size_t>(at)]->gameObject()).origin;
      engine::Vector3 w = camera->ScreenToWorldPoint({s.x, s.y, 0});
      start = {w.x, w.y, start.z};
    } else if (camera) {
      // Viewport (0, 1) is the top left corner, so the ball starts 2 units above it, out of view.
      engine::Vector3 w = camera->ViewportToWorldPoint({0, 1, 0});
      start = {w.x, w.y + 2, start.z};
    }
    ball->transform()->SetPosition(start);
    engine::Ref<FootballController> self = this;
    engine::Ref<Ball> flying = ball;
    // This completion takes the place of CheckForEnd: play resumes on landing, not when the
    // continue begins.
    if (activePlayer)
      ball->MoveTowards(activePlayer.get(), [self, flying] {
        if (!self || !flying) return;
        self->canControl = true;
        if (flying->circleCollider) flying->circleCollider->SetEnabled(true);
        self->state = FootballGameState::Playing;
        flying->isMoving = false;
        flying->SetTrailShown(true);
      });
  }
  if (mainCam)
    cameraMove_ = engine::Tweens::Move(mainCam->transform(), target, 10).SetSpeedBased().SetEase(engine::Ease::OutQuad);
  float halfWidth = mainCam ? mainCam->halfWidth : 0;
  for (auto& enemy : enemies) {
    if (!enemy) continue;
    float x = enemy->GetStartPos().x;
    // The test uses the gnome's start position and the camera's place before it moves back. With
    // the camera at 0 and a half width of 9, a gnome that started at -6 goes, while one from 60 or
    // a vertical one returns to its start.
    if (x > cam.x - halfWidth && x < cam.x + halfWidth && enemy->type != FootballEnemyType::Vertical)
      enemy->DestroyGnome();
    else
      enemy->ReturnToStartPos();
  }
  if (collisionObstacle) engine::Tweens::Resume(collisionObstacle.get());
  collisionObstacle = nullptr;
  obstacleWasHit = false;
  DestroySpawnedEnemies();
}

void FootballController::Reload() {
  if (ExitBegun()) return;
  Play(Sounds::ButtonClick);
  HidePopup(losePopUp.get());
  StopFlights();
  CancelPendingSpawns();
  // The camera must be back before LoadLevel, which measures camOffset from its current position;
  // from x 12 with the first player at -8 the offset would be 20 instead of 8.
  if (mainCam) mainCam->ReturnToStartPos();
  if (Ball* ball = Ball::instance()) engine::Destroy(ball->gameObject());
  if (levelRoot) engine::Destroy(levelRoot.get());
  if (auto* music = FootballMusicHandler::instance()) music->StartFadeIn();
  DestroySpawnedEnemies();
  nextPlayer = nullptr;
  collisionObstacle = nullptr;
  obstacleWasHit = false;
  LoadLevel();
  // Both searches look under the new levelRoot, so they follow LoadLevel, and the skins need the
  // player list.
  FindEnemies();
  FindPlayers();
  SetAnimalSkins();
  if (Ball* ball = Ball::instance()) ball->ResetSorting();
  // With rewarded ads off the icons are the lives, so a reload shows them all again and the count
  // returns to their number, for example 3.
  if (!AdServices::RewardedAdsEnabled()) {
    for (auto& icon : lives)
      if (icon) icon->gameObject()->SetActive(true);
    livesRemaining = static_cast<int>(lives.size());
  }
}
