/*
 * Decides what each row of the climb holds and asks the scene to place it, keeping only handles,
 * kinds and heights. Setup must run first, as it sizes the ring, sets the end of the level and
 * makes the first rows. After that each GenerateRow call reuses the ring row at gridIndex, moves
 * the path one column and advances both counters.
 */
#include "minigames/jumper/jumper_level.h"

#include <algorithm>

#include "engine/culture.h"
#include "engine/log.h"
#include "engine/random.h"

using engine::Log;
using engine::Random;

namespace {

constexpr int NARROW_ROWS_END = 70;
constexpr int OBSTACLE_LEVEL = 13;
constexpr int HIGHEST_PLATFORM_KIND = 3;

int NotBelowZero(int value, const char* key) {
  if (value >= 0) return value;
  Log::Warning(std::string("JumperLevel::Setup: \"") + key + "\" is " + std::to_string(value) + ", read as 0");
  return 0;
}

}  // namespace

void JumperLevel::Setup(IJumperLevelScene& scene, int minigameLevel, int notGiftLevel, int jumperPlatforms) {
  jumperLevel = NotBelowZero(minigameLevel, "MinigameLevel");
  jumperNotGiftLevel = NotBelowZero(notGiftLevel, "MinigameJumperNotGiftLevel");
  introducedPlatforms = std::clamp(jumperPlatforms, 0, HIGHEST_PLATFORM_KIND);
  if (introducedPlatforms != jumperPlatforms)
    Log::Warning("JumperLevel::Setup: \"JumperPlatforms\" is " + std::to_string(jumperPlatforms) + ", read as " +
                 std::to_string(introducedPlatforms));

  // Past the table the end follows a formula: level 20 with 3 not-gift levels gives row 230. A
  // result of 0 means a level without an end.
  if (jumperLevel < static_cast<int>(levelDistances.size()))
    checkpointIndex = levelDistances[static_cast<size_t>(jumperLevel)];
  else
    checkpointIndex = (jumperLevel + jumperNotGiftLevel) * 10;

  gridPlatforms.assign(static_cast<size_t>(std::max(gridHeight, 1)),
                       std::vector<std::optional<Slot>>(static_cast<size_t>(std::max(gridWidth, 0))));

  // One table entry gives no range to fall over: the level keeps the starting factor.
  int steps = std::max(static_cast<int>(levelDistances.size()) - 1, 1);
  // Scales the loaded chance in place. With 15 table entries and a chance of 0.25, level 0 gives
  // 0.175, level 7 gives 0.1125 and level 14 gives 0.05.
  coinChance *= 0.7f - 0.5f * static_cast<float>(jumperLevel) / static_cast<float>(steps);
  Log::Info("Level: " + std::to_string(jumperLevel) + " Random coin chance: " +
            engine::Culture::FormatDouble(coinChance, engine::Culture::Invariant(), 7));

  gridIndex = 1;
  gridTotalIndex = 1;
  pathX = Random::Range(0, 2) == 0 ? 3 + 1 : 3 - 1;
  // With a height of 10 this makes six rows and leaves gridTotalIndex at 7, so the climbed count,
  // gridTotalIndex - 7, starts at 0.
  for (int i = 0; i < gridHeight - 4; ++i) GenerateRow(scene);
}

int JumperLevel::RingRow(int row) const {
  int height = std::max(gridHeight, 1);
  int r = row % height;
  return r < 0 ? r + height : r;
}

const JumperLevel::Slot* JumperLevel::At(int r, int column) const {
  if (r < 0 || r >= static_cast<int>(gridPlatforms.size())) return nullptr;
  const auto& row = gridPlatforms[static_cast<size_t>(r)];
  if (column < 0 || column >= static_cast<int>(row.size())) return nullptr;
  const auto& slot = row[static_cast<size_t>(column)];
  return slot ? &*slot : nullptr;
}

bool JumperLevel::ForgetPlatform(int handle) {
  for (auto& row : gridPlatforms)
    for (auto& slot : row)
      if (slot && slot->handle == handle) {
        slot.reset();
        return true;
      }
  return false;
}

void JumperLevel::ShiftDown(float distance) {
  for (auto& row : gridPlatforms)
    for (auto& slot : row)
      if (slot) slot->y -= distance;
  // Subtracting a whole ring height keeps RingRow(gridIndex) unchanged, so no slot moves. New rows
  // then come out gridHeight × platformSpacing lower, 60 for 10 rows of 6, which distance has to
  // match.
  gridIndex -= gridHeight;
}

int JumperLevel::GetRandomPlatformIndex(bool isGift, bool correctPath, bool difficultyIncrease) const {
  if (isGift) return 0;
  int count = platformKinds;
  if (!correctPath) return Random::Range(1, count);
  bool harder = difficultyIncrease ? Random::Range(0, 3) == 0 : Random::Range(0, 4) == 0;
  if (!harder) return 0;
  return Random::Range(difficultyIncrease ? 1 : 0, count - 1);
}

int JumperLevel::ObstacleStage() const {
  int climbed = gridTotalIndex - 7;
  if (climbed < 90) return 0;
  if (climbed < 170) return 1;
  return 2;
}

void JumperLevel::RecycleSlot(IJumperLevelScene& scene, int r, int column) {
  auto& slot = gridPlatforms[static_cast<size_t>(r)][static_cast<size_t>(column)];
  if (!slot) return;
  // The next ring row is the one above in the level, and its height marks which obstacles to
  // release. The last ring row has no such neighbour in the array, so it releases none.
  if (r < gridHeight - 1) {
    for (int c = 0; c < gridWidth; ++c)
      if (const Slot* above = At(r + 1, c)) {
        scene.ReleaseObstaclesBelow(above->y);
        break;
      }
  }
  int handle = slot->handle;
  slot.reset();
  scene.ReleasePlatform(handle);
}

void JumperLevel::GenerateRow(IJumperLevelScene& scene) {
  if (gridPlatforms.empty()) return;
  const bool narrow = gridTotalIndex < NARROW_ROWS_END;
  const int first = narrow ? 1 : 0;
  const int last = narrow ? gridWidth - 2 : gridWidth - 1;
  const int r = RingRow(gridIndex);
  const int previous = r == 0 ? gridHeight - 1 : r - 1;
  const bool giftRow = checkpointIndex > 0 && gridTotalIndex == checkpointIndex;
  const bool difficultyIncrease = gridTotalIndex - 7 > difficultyIncreaseThreshold;

  for (int i = first; i <= last; ++i) {
    if (gridTotalIndex >= gridHeight) RecycleSlot(scene, r, i);
    if (checkpointIndex > 0 && gridTotalIndex > checkpointIndex) break;

    // A jump moves one column aside, so a cell needs a platform diagonally below; row 1 counts
    // from the start column 3.
    bool reachable = Occupied(previous, i + 1) || Occupied(previous, i - 1) ||
                     (gridTotalIndex == 1 && (i == 2 || i == 4));
    if (!reachable) continue;

    const bool onPath = i == pathX;
    int kind = std::min(introducedPlatforms, GetRandomPlatformIndex(giftRow, onPath, difficultyIncrease));
    // The kind is drawn before a cell may be skipped, so moving this check would change the level
    // a seed gives. One in four reachable off-path cells stays empty, and the gift row keeps only
    // the path cell.
    if (!onPath && (giftRow || Random::Range(0, 4) == 0)) continue;

    engine::Vector3 at = CellPosition(i, gridIndex);
    int handle = scene.TakePlatform(kind, at, onPath);
    gridPlatforms[static_cast<size_t>(r)][static_cast<size_t>(i)] = Slot{handle, kind, onPath, at.y};

    if (giftRow && onPath) {
      scene.PlaceItem(handle, scene.HasClaimableGifts() ? JumperPlatformItem::GiftBox : JumperPlatformItem::CoinBag);
    } else if (kind != HIGHEST_PLATFORM_KIND && Random::value() < coinChance) {
      scene.PlaceItem(handle, JumperPlatformItem::Coin);
    }
  }

  const int n = narrow ? 1 : 0;
  // One column per row keeps the next path cell reachable from this one. At an edge the path turns
  // inward: in narrow rows of width 7, from 1 to 2 and from 5 to 4.
  if (n < pathX && pathX < gridWidth - n - 1)
    pathX += Random::Range(0, 2) == 0 ? 1 : -1;
  else if (pathX == n)
    pathX = n + 1;
  else
    pathX -= 1;

  const int row = gridTotalIndex;
  ++gridIndex;
  ++gridTotalIndex;
  IntroducePlatforms(scene, row);
  MaybeSpawnObstacle(scene);
}

void JumperLevel::IntroducePlatforms(IJumperLevelScene& scene, int row) const {
  if (levelDistances.size() < 10) return;
  struct Step {
    int from;
    size_t entry;
  };
  // Distance + 6 is the row that brings the climbed count to the distance: for 40, row 46 leaves
  // gridTotalIndex at 47. The new kind is only saved; introducedPlatforms keeps its value for this
  // run.
  for (Step step : {Step{0, 3}, Step{1, 6}, Step{2, 9}})
    if (introducedPlatforms == step.from && row == levelDistances[step.entry] + 6) {
      scene.SaveIntroducedPlatforms(step.from + 1);
      return;
    }
}

bool JumperLevel::LevelEndAhead() const { return checkpointIndex <= 0 || checkpointIndex - gridTotalIndex >= 1; }

void JumperLevel::MaybeSpawnObstacle(IJumperLevelScene& scene) {
  if (jumperLevel < OBSTACLE_LEVEL || !LevelEndAhead()) return;
  // One draw decides both chance and side: at 0.1, a value above 0.95 spawns on the left, one
  // above 0.9 up to 0.95 on the right, and a lower one nothing.
  float v = Random::Range(0.0f, 1.0f);
  if (!(v > 1 - obstacleSpawnChance)) return;

  float petX = scene.PetX();
  std::optional<JumperMoveSpeeds> speed;
  float x;
  if (v > 1 - obstacleSpawnChance / 2) {
    x = leftObstacleSpawn;
    if (petX > 5) speed = JumperMoveSpeeds::Fast;
    else if (petX < -5) speed = JumperMoveSpeeds::Slow;
  } else {
    x = rightObstacleSpawn;
    if (petX < -5) speed = JumperMoveSpeeds::Fast;
    else if (petX > 5) speed = JumperMoveSpeeds::Slow;
  }
  // gridIndex already points at the next row, so this is midway between it and the row just made:
  // with spacing 6 and index 8, 48 - 3 = 45.
  float y = platformSpacing * static_cast<float>(gridIndex) - platformSpacing * 0.5f;
  scene.SpawnObstacle(ObstacleStage(), x, y, speed);
}
