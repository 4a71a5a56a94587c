#include "minigames/basketball/basketball_animal.h"

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/math/interpolation.h"
#include "engine/time.h"
#include "minigames/basketball/basketball_game_controller.h"

void BasketballAnimal::Load(const engine::Values& v) { v.Get("rb", rb); }

void BasketballAnimal::Start() {
  if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void BasketballAnimal::Update() {
  // Once per scene, on the first frame step: the pet stands ready where it was placed.
  if (built_) return;
  built_ = true;
  state = BasketballAnimalState::Ready;
}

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
  screenLeftPos = {-1 - h * aspect - 1.8f * static_cast<float>(index), at.y, 0};
  screenRightPos = {h * aspect + 2, at.y, at.z};
  transform()->SetPosition(screenLeftPos);
  beginPos = screenLeftPos;
  if (rb) rb->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
}

void BasketballAnimal::SetTarget(engine::GameObject* spot) {
  target = spot;
  if (spot) targetPos = spot->transform()->position();
}

void BasketballAnimal::GoToTarget(float) {
  transform()->SetRotation(engine::Quaternion::Identity());
  SetKinematic(true);
  engine::Vector3 at = transform()->position();
  startPos = {at.x, at.y, -0.1f};
  moveTime = std::fabs(targetPos.x - at.x) / WALK_SPEED;
  moveTimer = 0;
  state = BasketballAnimalState::MoveToTarget;
}

void BasketballAnimal::FixedUpdate() {
  if (state != BasketballAnimalState::MoveToTarget) return;
  moveTimer += static_cast<float>(engine::Time::fixedDeltaTime());
  float t = moveTime > 0 ? engine::Mathf::Clamp01(moveTimer / moveTime) : 1;
  transform()->SetPosition(engine::Lerp(startPos, targetPos, t));
  if (moveTimer >= moveTime) {
    moveTimer = 0;
    transform()->SetPosition(targetPos);
    ReadyForCannon();
  }
}

void BasketballAnimal::ReadyForCannon() {
  SetKinematic(false);
  state = BasketballAnimalState::Ready;
}

bool BasketballAnimal::IsReadyOrRemoved() const {
  return state == BasketballAnimalState::Ready || state == BasketballAnimalState::RemoveFromScreen ||
         state == BasketballAnimalState::Removed || state == BasketballAnimalState::MoveOffScreen;
}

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
  if (game) game->CheckGameState();
}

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
  std::erase_if(queue, [this](const engine::Ref<BasketballAnimal>& pet) { return pet.get() == this; });
  queue.push_back(this);
  game->MountNextAnimal();
}
