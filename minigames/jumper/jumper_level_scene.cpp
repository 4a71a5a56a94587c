/*
 * Carries out what the level generator asks for: it takes platforms and obstacles from the pools,
 * sets them up for their new place and gives them back when told to. Platforms travel as int
 * handles that `Handle` turns back into objects, while obstacles are tracked in `spawnedObstacles`
 * and in the reposition list. Once the jumper has climbed `repositionDistance`, `ShiftDown` lowers
 * the scene and the level's own records together, so that they keep agreeing.
 */
#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/content.h"
#include "engine/log.h"
#include "foundation/saved_data.h"
#include "house/room_items/items_display.h"
#include "minigames/frame/handover_keys.h"
#include "minigames/jumper/jumper_controller_v2.h"
#include "minigames/jumper/jumper_obstacle.h"
#include "minigames/jumper/jumper_obstacle_pool.h"
#include "minigames/jumper/jumper_platform_pool.h"
#include "minigames/jumper/jumper_platform_v2.h"

// The controller's side of the level generator: the pools, the items on platforms, the obstacles and the
// downward shift. A platform's handle is its index in `platformHandles_`, given the first time the pool
// hands the object out; pooled objects are reused, so the list never outgrows the pools.

JumperPlatformV2* JumperControllerV2::Handle(int handle) const {
  // Out-of-range handles give null, so the -1 of a failed `TakePlatform` can be passed on and is
  // simply ignored by the methods here.
  if (handle < 0 || handle >= static_cast<int>(platformHandles_.size())) return nullptr;
  return platformHandles_[static_cast<size_t>(handle)].get();
}

JumperPlatformV2* JumperControllerV2::PlatformAt(int r, int column) const {
  const JumperLevel::Slot* slot = level.At(r, column);
  return slot ? Handle(slot->handle) : nullptr;
}

int JumperControllerV2::TakePlatform(int kind, engine::Vector3 at, bool correctPath) {
  JumperPlatformV2* platform = platformPool ? platformPool->Pool.Take(kind) : nullptr;
  if (!platform) {
    engine::Log::Error("JumperControllerV2: no platform of kind " + std::to_string(kind));
    return -1;
  }
  auto found = std::find(platformHandles_.begin(), platformHandles_.end(), platform);
  // For an object new to the list, `found` is the end, so this distance is the old size, the very
  // index `emplace_back` fills next: with 4 entries, handle 4.
  int handle = static_cast<int>(found - platformHandles_.begin());
  if (found == platformHandles_.end()) {
    platformHandles_.emplace_back(platform);
    engine::Ref<JumperControllerV2> self = this;
    // Set once per object, since a reused one is found in the list. `currentPlatform` is compared
    // at the moment of the collapse, so the run fails only for the platform the pet is on, and not
    // in mid-jump.
    platform->onCollapsed = [self](JumperPlatformV2& collapsed) {
      if (self && self->currentPlatform.get() == &collapsed && !self->jumping) self->Failed(true);
    };
  }
  platform->transform()->SetPosition(at);
  platform->transform()->SetRotation(engine::Quaternion::Identity());
  platform->ResetPlatform();
  platform->isCorrectPath = correctPath;
  platform->hasAnimal = false;
  return handle;
}

void JumperControllerV2::ReleasePlatform(int handle) {
  JumperPlatformV2* platform = Handle(handle);
  if (!platform) return;
  if (platform->gift) engine::Destroy(platform->gift.get());
  platform->gift = nullptr;
  // The object may be handed out again for another row; left set, this pointer would make that
  // platform count as the current one.
  if (currentPlatform.get() == platform) currentPlatform = nullptr;
  platform->ReleaseFromPool();
}

void JumperControllerV2::PlaceItem(int handle, JumperPlatformItem item) {
  JumperPlatformV2* platform = Handle(handle);
  if (!platform || item == JumperPlatformItem::None) return;
  engine::Vector3 at = platform->transform()->position();
  at.y += 0.5f;
  at.z = 0.01f;
  const engine::Prefab& prefab = item == JumperPlatformItem::GiftBox   ? giftBoxTemplate
                                 : item == JumperPlatformItem::CoinBag ? coinBagTemplate
                                                                       : platformCoinTemplate;
  engine::GameObject* object = engine::Content::Instantiate(prefab, at);
  if (!object) return;
  if (item == JumperPlatformItem::Coin) platform->coin = object;
  else platform->gift = object;
}

bool JumperControllerV2::HasClaimableGifts() const { return ItemsDisplay::hasClaimableGifts(); }

void JumperControllerV2::ReleaseObstaclesBelow(float y) {
  for (auto& obstacle : spawnedObstacles) {
    if (!obstacle || !obstacle->inPool) continue;
    // Strictly below: with y 12 an obstacle at 9 goes back and one at 12 stays.
    if (obstacle->transform()->position().y >= y) continue;
    RemoveFromReposition(obstacle->gameObject());
    obstacle->ReleaseFromPool();
  }
  // Erased after the loop so that the iteration stays valid; entries destroyed or given back
  // elsewhere go too.
  spawnedObstacles.erase(std::remove_if(spawnedObstacles.begin(), spawnedObstacles.end(),
                                        [](const auto& o) { return !o || !o->inPool; }),
                         spawnedObstacles.end());
}

void JumperControllerV2::ReleaseAllObstacles() {
  for (auto& obstacle : spawnedObstacles) {
    if (!obstacle) continue;
    RemoveFromReposition(obstacle->gameObject());
    obstacle->ReleaseFromPool();
  }
  spawnedObstacles.clear();
}

void JumperControllerV2::SpawnObstacle(int stage, float x, float y, std::optional<JumperMoveSpeeds> speed) {
  JumperObstacle* obstacle = obstaclePool ? obstaclePool->Pool.Take(stage) : nullptr;
  if (!obstacle) return;
  obstacle->transform()->SetPosition({x, y, 0});
  obstacle->transform()->SetRotation(engine::Quaternion::Identity());
  if (speed) obstacle->moveSpeed = *speed;
  obstacle->leftX = level.leftObstacleSpawn;
  obstacle->rightX = level.rightObstacleSpawn;
  // `ResetInfo` picks the side from the x position and builds the crossing from the speed and the
  // lane ends, so all of these must be set before it.
  obstacle->ResetInfo();
  AddToReposition(obstacle->gameObject());
  if (std::find(spawnedObstacles.begin(), spawnedObstacles.end(), obstacle) == spawnedObstacles.end())
    spawnedObstacles.emplace_back(obstacle);
}

float JumperControllerV2::PetX() const { return animal ? animal->transform()->position().x : 0; }

void JumperControllerV2::SaveIntroducedPlatforms(int kind) {
  Pipwick::SavedData::SetInt(HandoverKeys::JUMPER_PLATFORMS, kind);
}

void JumperControllerV2::ShiftDown() {
  // With a distance of 60 and `jumperY` at 63, things drop by 60 and `jumperY` becomes 3. A
  // distance of 0 or less turns the shift off.
  if (repositionDistance <= 0 || jumperY < repositionDistance) return;
  const engine::Vector3 down{0, -repositionDistance, 0};
  jumperY -= repositionDistance;
  if (engine::Camera* camera = engine::Camera::main()) camera->transform()->Translate(down);
  if (animal) animal->transform()->Translate(down);
  // Both ends of the jump move too, or a pet in mid-jump would head for the old height.
  jumpStart = jumpStart + down;
  jumpEnd = jumpEnd + down;
  for (const auto& row : level.gridPlatforms)
    for (const auto& slot : row)
      if (slot)
        if (JumperPlatformV2* platform = Handle(slot->handle)) platform->transform()->Translate(down);
  RemoveFromReposition(nullptr);  // drops destroyed entries
  for (auto& object : transformsToReposition)
    if (object && object->activeInHierarchy()) object->transform()->Translate(down);
  level.ShiftDown(repositionDistance);
  // `animalY` counts rows, not units, so `repositionDistance` has to span exactly `gridHeight`
  // rows: 60 units for 10 rows spaced 6 apart.
  animalY -= level.gridHeight;
  chunkIndex++;
}
