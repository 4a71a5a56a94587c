/*
 * Runs one pet through a state machine driven by the frame step, the physics step and contact
 * callbacks. The controller parks the pet and sends it walking, and FixedUpdate carries it to its
 * spot; once fired, trigger and collision callbacks decide between a score, a miss and leaving by
 * a wall. The state field decides which callbacks act, while clearShot, the rest timers and
 * canSwitchState carry progress between them. The endings report to the controller, whose
 * gamePlayAnimals list is edited here directly.
 */
#include "minigames/basketball/basketball_animal.h"

#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/math/interpolation.h"
#include "engine/time.h"
#include "minigames/basketball/basket_net_anim_control.h"
#include "minigames/basketball/basketball_coin_reward.h"
#include "minigames/basketball/basketball_game_controller.h"
#include "shell/audio/sound_controller.h"
#include "shell/effects/lerp_scale.h"

namespace {

void PlaySound(Sounds sound) {
  if (auto* sounds = SoundController::instance()) sounds->PlaySound(sound);
}

// A missing collider or object yields an empty name, which matches none of the names tested below,
// so the callbacks then do not dereference the collider.
std::string NameOf(const engine::Collider* c) { return c && c->gameObject() ? c->gameObject()->name() : std::string(); }

bool IsMouth(const std::string& name) {
  return name == "basketLarge" || name == "basketMedium" || name == "basketSmall";
}

}  // namespace

void BasketballAnimal::Load(const engine::Values& v) {
  v.Get("rb", rb);
  v.Get("myCollider", myCollider);
  v.Get("shadow", shadow);
  v.Get("skeleton", skeleton);
  v.Get("animList", animList);
}

void BasketballAnimal::Start() {
  if (!rb) rb = GetComponent<engine::Rigidbody>();
  if (!myCollider) myCollider = GetComponent<engine::Collider>();
  if (!animList) animList = GetComponent<BasketballAnimalAnimationList>();
}

void BasketballAnimal::Update() {
  // Once per scene: the pet stands ready where it was placed as soon as its animation set is built.
  if (built_) return;
  if (animList) {
    if (!animList->isReady || animList->isInitialized) return;
    // Init comes before Play: it creates the controller that Play needs and fills in Idle.
    animController = animList->Init();
    Play(animList->Idle, true);
  }
  built_ = true;
  state = BasketballAnimalState::Ready;
}

engine::TrackEntryPtr BasketballAnimal::Play(const SpineAni& ani, bool loop) {
  if (!animController) return nullptr;
  return animController->PlayAni(ani, loop);
}

void BasketballAnimal::SetMovementSpeed(float timeScale) {
  if (animList && animList->TrackMovement) animList->TrackMovement->setTimeScale(timeScale);
}

// Gravity is switched opposite to kinematic mode, so StepWalk alone places a walking pet, while
// one released by ReadyForCannon is left to physics.
void BasketballAnimal::SetKinematic(bool kinematic) {
  if (!rb) return;
  rb->SetIsKinematic(kinematic);
  rb->SetUseGravity(!kinematic);
}

void BasketballAnimal::InitOffSreenPosition(int index) {
  state = BasketballAnimalState::Init;
  clearShot = false;
  float h = 5, aspect = 16.0f / 9.0f;
  if (engine::Camera* camera = engine::Camera::main()) {
    h = camera->orthographicSize;
    aspect = camera->aspect();
  }
  engine::Vector3 at = transform()->position();
  // Edges are measured from x = 0. With size 5 and aspect 16/9 the half width is about 8.89, so
  // index 0 parks at -9.89 and index 2 at -13.49; the right exit lies at 10.89.
  screenLeftPos = {-1 - h * aspect - 1.8f * static_cast<float>(index), at.y, 0};
  screenRightPos = {h * aspect + 2, at.y, at.z};
  transform()->SetPosition(screenLeftPos);
  beginPos = screenLeftPos;
  if (rb) rb->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
}

// Copies the spot's position once, so later moves of the spot are not followed; a null spot leaves
// the old targetPos. This only prepares the walk: GoToTarget reads targetPos, so it has to be
// called afterwards.
void BasketballAnimal::SetTarget(engine::GameObject* spot) {
  target = spot;
  if (spot) targetPos = spot->transform()->position();
  SetAnimalMaterial();
  WalkMode();
}

void BasketballAnimal::SetMaterial(const std::shared_ptr<engine::PhysicsMaterial>& material) {
  if (myCollider) myCollider->SetSharedMaterial(material);
}

void BasketballAnimal::SetAnimalMaterial() { SetMaterial(animal); }

void BasketballAnimal::SetBallMaterial() { SetMaterial(ball); }

void BasketballAnimal::WalkMode() {
  if (rb) rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ | engine::RigidbodyConstraints::FreezeRotation);
}

void BasketballAnimal::CannonMode() {
  if (rb)
    rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ | engine::RigidbodyConstraints::FreezeRotationX |
                       engine::RigidbodyConstraints::FreezeRotationY);
}

void BasketballAnimal::SetShadowShown(bool shown) {
  if (shadow) shadow->SetActive(shown);
}

void BasketballAnimal::ShootFromCannon() {
  state = BasketballAnimalState::InAir;
  if (animList) Play(animList->InTheAir, true);
  SetShadowShown(true);
}

void BasketballAnimal::Stop() {
  canSwitchState = false;
  if (!rb) return;
  rb->SetVelocity({});
  rb->SetAngularVelocity({});
}

void BasketballAnimal::OnTriggerEnter(engine::Collider* other) {
  if (state != BasketballAnimalState::InAir) return;
  std::string name = NameOf(other);
  if (IsMouth(name)) {
    // Remembered because "reward" counts only after a mouth; touching "reward" first gives
    // nothing.
    clearShot = true;
  } else if (name == "bone2") {
    // The scale pulse needs a clear shot, but the net sways for any pet passing it in flight.
    if (clearShot)
      if (auto* pulse = other->GetComponent<LerpScale>()) pulse->StartLerp();
    if (auto* net = other->GetComponent<BasketNetAnimControl>()) {
      engine::Vector3 v = rb ? rb->velocity() : engine::Vector3{};
      float m = v.Magnitude();
      // Direction gets a unit vector: (3, -4, 0) becomes (0.6, -0.8, 0). A motionless pet passes
      // zero instead of dividing by zero.
      net->Direction(m > 0 ? v / m : v);
    }
  } else if (name == "reward" && clearShot) {
    PlaySound(Sounds::BoxOpen);
    PlaySound(Sounds::BasketBallNet);
    if (auto* coins = BasketballCoinReward::instance()) coins->DoRewarding();
    // Leaving InAir makes both trigger callbacks ignore the pet until its next flight, so one
    // flight pays once and a wall can no longer remove it.
    state = BasketballAnimalState::AddToRow;
    clearShot = false;
  }
}

void BasketballAnimal::OnTriggerExit(engine::Collider* other) {
  if (state != BasketballAnimalState::InAir) return;
  std::string name = NameOf(other);
  if (name == "Cannon") {
    engine::Vector3 at = transform()->localPosition();
    transform()->SetLocalPosition({at.x, at.y, -0.1f});
  } else if (name == "LeftWallTrigger" || name == "RightWallTrigger") {
    // Takes the pet out of the list before the next mount, so the controller mounts without it.
    RemovedFromStage();
    if (auto* game = BasketballGameController::instance()) game->MountNextAnimal();
  }
}

void BasketballAnimal::OnCollisionEnter(const engine::Collision& collision) {
  // Each new contact restarts both rest timers, so a bouncing pet does not add up its short
  // touches.
  collisionStayTimer = 0;
  stuckStayTimer = 0;
  std::string name = NameOf(collision.collider);
  if (state == BasketballAnimalState::InAir) {
    if (name == "board") PlaySound(Sounds::WoodBoardhit);
    else if (name == "rim") PlaySound(Sounds::BasketballHitRim);
  }
  if (state == BasketballAnimalState::InAir || state == BasketballAnimalState::RemoveFromScreen ||
      state == BasketballAnimalState::AddToRow)
    PlaySound(Sounds::BallHit);
  // Only a pet still in flight misses here; one that has scored is already in AddToRow when it
  // lands.
  if (name == "Ground" && state == BasketballAnimalState::InAir) RemoveFromStage();
}

void BasketballAnimal::OnCollisionStay(const engine::Collision& collision) {
  float dt = static_cast<float>(engine::Time::fixedDeltaTime());
  if (NameOf(collision.collider) == "Ground") {
    collisionStayTimer += dt;
    if (collisionStayTimer >= GROUND_REST_TIME) {
      canSwitchState = true;
      collisionStayTimer = 0;
    }
  } else {
    stuckStayTimer += dt;
    // Contact with anything but the ground, such as the rim, needs 1.5 s to count as rest, against
    // 0.5 s on the ground.
    if (stuckStayTimer >= STUCK_REST_TIME) {
      canSwitchState = true;
      stuckStayTimer = 0;
    }
  }
  if (!canSwitchState) return;
  if (state == BasketballAnimalState::AddToRow) {
    Stop();
    LevelWon();
  } else if (state == BasketballAnimalState::RemoveFromScreen) {
    Stop();
    MoveFromScreen();
    if (auto* game = BasketballGameController::instance()) game->CheckGameState();
  }
}

void BasketballAnimal::MoveFromScreen() {
  SetKinematic(true);
  transform()->SetRotation(engine::Quaternion::Identity());
  engine::Vector3 at = transform()->position();
  moveTime = std::fabs(at.x - screenRightPos.x) / WALK_SPEED;
  moveTimer = 0;
  startPos = at;
  if (animList) Play(animList->WalkRight, true);
  SetMovementSpeed(MOVE_FORCE / 10);
  state = BasketballAnimalState::MoveOffScreen;
}

void BasketballAnimal::GoToTarget(float) {
  transform()->SetRotation(engine::Quaternion::Identity());
  SetKinematic(true);
  engine::Vector3 at = transform()->position();
  startPos = {at.x, at.y, -0.1f};
  if (animList) Play(targetPos.x < at.x ? animList->WalkLeft : animList->WalkRight, true);
  // The time follows from the horizontal distance alone: 12 units at 6 per second take 2 s.
  moveTime = std::fabs(targetPos.x - at.x) / WALK_SPEED;
  moveTimer = 0;
  // 40 / 10 runs the movement track at four times its normal rate; ReadyForCannon sets it back to
  // 1.
  SetMovementSpeed(MOVE_FORCE / 10);
  state = BasketballAnimalState::MoveToTarget;
}

void BasketballAnimal::StepWalk(engine::Vector3 to) {
  moveTimer += static_cast<float>(engine::Time::fixedDeltaTime());
  // A walk of no length has moveTime 0 and jumps to its end instead of dividing by zero. Otherwise
  // t is capped at 1, so a late last step does not overshoot.
  float t = moveTime > 0 ? engine::Mathf::Clamp01(moveTimer / moveTime) : 1;
  transform()->SetPosition(engine::Lerp(startPos, to, t));
}

void BasketballAnimal::FixedUpdate() {
  switch (state) {
    case BasketballAnimalState::MoveToTarget:
      StepWalk(targetPos);
      if (moveTimer >= moveTime) {
        moveTimer = 0;
        transform()->SetPosition(targetPos);
        ReadyForCannon();
      }
      break;
    case BasketballAnimalState::MoveOffScreen:
      StepWalk(screenRightPos);
      if (moveTimer >= moveTime) {
        moveTimer = 0;
        transform()->SetPosition(beginPos);
        RemovedFromStage();
      }
      break;
    case BasketballAnimalState::RemoveFromScreen: {
      engine::Vector3 at = transform()->position();
      // An unchanged position between two physics steps counts as rest on its own, without waiting
      // for the contact timers.
      if (at == lastPosStuckCheck) {
        canSwitchState = true;
        stuckStayTimer = 0;
        MoveFromScreen();
      }
      lastPosStuckCheck = at;
      break;
    }
    case BasketballAnimalState::AddToRow: {
      engine::Vector3 at = transform()->position();
      bool still = at == lastPosStuckCheck;
      lastPosStuckCheck = at;
      if (still) {
        Stop();
        LevelWon();
      }
      break;
    }
    default: break;
  }
}

void BasketballAnimal::ReadyForCannon() {
  SetKinematic(false);
  if (animList && animController) {
    Play(animList->Idle, true);
    if (!animList->emotionAni.empty()) {
      // One random emotion plays once on track 1 and Neutral follows it there, while Idle goes on
      // looping on track 0.
      animController->PlayRandomAni(animList->emotionAni, false);
      animController->AddToPlaySequence(animList->Neutral, true, 0, 1);
    }
  }
  state = BasketballAnimalState::Ready;
  SetMovementSpeed(1);
}

bool BasketballAnimal::IsReadyOrRemoved() const {
  return state == BasketballAnimalState::Ready || state == BasketballAnimalState::RemoveFromScreen ||
         state == BasketballAnimalState::Removed || state == BasketballAnimalState::MoveOffScreen;
}

// The state changes before the controller call, so the controller finds the pet already marked as
// missed. This method does not itself erase the pet from gamePlayAnimals; RemovedFromStage does
// that.
void BasketballAnimal::RemoveFromStage() {
  state = BasketballAnimalState::RemoveFromScreen;
  if (auto* game = BasketballGameController::instance()) game->MountNextAnimal();
}

void BasketballAnimal::RemovedFromStage() {
  state = BasketballAnimalState::Removed;
  auto* game = BasketballGameController::instance();
  if (game) std::erase_if(game->gamePlayAnimals, [this](const engine::Ref<BasketballAnimal>& pet) { return pet.get() == this; });
  if (rb) {
    rb->SetInterpolation(engine::RigidbodyInterpolation::None);
    SetKinematic(true);
    rb->SetVelocity({});
  }
  transform()->SetPosition(beginPos);
  // Comes last, so the controller checks a list without this pet and finds it already parked.
  if (game) game->CheckGameState();
}

// Without a controller nothing happens and the pet stays in AddToRow. Otherwise the level is
// advanced and set up first, so the mount inside AddToQue comes after InitLevel.
void BasketballAnimal::LevelWon() {
  auto* game = BasketballGameController::instance();
  if (!game) return;
  game->IncreaseLevel();
  game->MoveProgress();
  game->InitLevel();
  AddToQue();
}

void BasketballAnimal::AddToQue() {
  clearShot = false;
  auto* game = BasketballGameController::instance();
  if (!game) return;
  auto& queue = game->gamePlayAnimals;
  // Erasing first keeps the pet from standing in the list twice: when A scores in [A, B, C], the
  // list becomes [B, C, A].
  std::erase_if(queue, [this](const engine::Ref<BasketballAnimal>& pet) { return pet.get() == this; });
  queue.push_back(this);
  game->MountNextAnimal();
}
