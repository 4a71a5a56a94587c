#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

/// An obstacle's crossing speed.
enum class JumperMoveSpeeds { Slow = 0, Normal = 1, Fast = 2 };
/// What an obstacle looks like and how it moves: a balloon bobs, a meteor spins.
enum class JumperObstacleType { Balloon = 0, Meteor = 1 };

/// What stands on a platform when it is placed.
enum class JumperPlatformItem { None = 0, Coin = 1, GiftBox = 2, CoinBag = 3 };

/// The live objects the generator places and recycles. The controller implements it with its pools and
/// scene objects; the generator keeps only the handles and the heights it needs.
class IJumperLevelScene {
 public:
  virtual ~IJumperLevelScene() = default;
  /// Takes a platform of `kind` from its pool, places it at `at` (no rotation) and resets it; `correctPath`
  /// marks it as the guaranteed path. Returns a handle that the generator hands back on release.
  virtual int TakePlatform(int kind, engine::Vector3 at, bool correctPath) = 0;
  /// Returns a platform to its pool (once: a platform already back is only hidden).
  virtual void ReleasePlatform(int handle) = 0;
  /// Puts an item on a platform just taken, at its x, its y + 0.5 and z 0.01.
  virtual void PlaceItem(int handle, JumperPlatformItem item) = 0;
  /// True while a room item can still be won in the Jumper (else the gift row carries a coin bag).
  virtual bool HasClaimableGifts() const = 0;
  /// Releases every spawned obstacle whose y is below `y`.
  virtual void ReleaseObstaclesBelow(float y) = 0;
  /// Takes an obstacle of `stage` (0, 1, 2) from its pool and starts it at (`x`, `y`, 0) with `speed`, or
  /// with the speed it had when `speed` is empty; then resets it and registers it for the shift.
  virtual void SpawnObstacle(int stage, float x, float y, std::optional<JumperMoveSpeeds> speed) = 0;
  /// The pet's world x (the obstacle speed depends on the side the pet is on).
  virtual float PetX() const = 0;
  /// Saves the highest platform kind for the next run ("JumperPlatforms").
  virtual void SaveIntroducedPlatforms(int kind) = 0;
};

/// The Jumper's level: a ring of `gridHeight` rows of `gridWidth` platform slots, filled one row at a time
/// at the top as the pet climbs, with a guaranteed path that moves one column per row, platform kinds drawn
/// per cell and capped by the kinds introduced so far, coins, the gift row that ends the level and the
/// obstacles of the late levels. All draws come from `engine::Random`, in a fixed order per row, so a seed
/// fixes the level.
///
/// Rows are counted twice: `gridIndex` is the row in shifted coordinates (row y = `platformSpacing` ×
/// `gridIndex`; `ShiftDown` lowers it by `gridHeight`), `gridTotalIndex` counts from the start of the run.
class JumperLevel {
 public:
  /// An occupied slot of the ring: the scene's handle, the kind and the platform's height.
  struct Slot {
    int handle = -1;
    int kind = 0;
    bool correctPath = false;
    float y = 0;
  };

  // Scene values.
  int gridWidth = 7;
  int gridHeight = 5;
  float platformWidth = 3;
  float platformSpacing = 6;
  std::vector<int> levelDistances;
  /// Number of platform templates (kinds 0 .. count − 1).
  int platformKinds = 4;
  float coinChance = 0.25f;
  float obstacleSpawnChance = 0.1f;
  int difficultyIncreaseThreshold = 100;
  float leftObstacleSpawn = -20;
  float rightObstacleSpawn = 20;

  // The run.
  std::vector<std::vector<std::optional<Slot>>> gridPlatforms;
  int gridIndex = 0;
  int gridTotalIndex = 0;
  int pathX = 3;
  int checkpointIndex = 0;
  int jumperLevel = 0;
  int jumperNotGiftLevel = 0;
  int introducedPlatforms = 0;

  /// Level set-up when the game starts: the saved level, not-gift level and introduced kinds (a level below
  /// 0 reads as 0 and kinds are clamped to 0..3, each with a log line), the checkpoint, the ring, the coin
  /// chance for the level (logged as "Level: N Random coin chance: C"), the first path column (2 or 4) and
  /// the first `gridHeight` − 4 rows.
  void Setup(IJumperLevelScene& scene, int minigameLevel, int notGiftLevel, int jumperPlatforms);

  /// Generates the row at `gridIndex` and advances the counters (see the class comment).
  void GenerateRow(IJumperLevelScene& scene);

  /// The kind of a new platform: 0 on the gift row; off the path a draw from 1 to kinds − 1; on the path a
  /// draw from 0 to kinds − 2 (1 to kinds − 2 once `difficultyIncrease`) with chance 1 in 4 (1 in 3 once
  /// `difficultyIncrease`), else 0.
  int GetRandomPlatformIndex(bool isGift, bool correctPath, bool difficultyIncrease) const;

  /// The obstacle stage for the rows climbed so far: 0 below 90, 1 below 170, else 2.
  int ObstacleStage() const;

  /// The ring slot of shifted row `row`: a true modulo of `gridHeight`, also for rows below 0.
  int RingRow(int row) const;

  /// The slot at ring row `r`, column `column`; null when empty or outside the ring.
  const Slot* At(int r, int column) const;

  /// Empties the slot holding `handle` (a platform that went back to its pool early, so that the slot
  /// never releases it again from under a newer row). False when no slot holds it.
  bool ForgetPlatform(int handle);

  /// The downward shift: every slot's height falls by `distance` and `gridIndex` by `gridHeight`.
  void ShiftDown(float distance);

  /// The world position of a cell of shifted row `row`.
  engine::Vector3 CellPosition(int column, int row) const {
    return {platformWidth * static_cast<float>(column - 3), platformSpacing * static_cast<float>(row), 0};
  }

 private:
  bool Occupied(int r, int column) const { return At(r, column) != nullptr; }
  void RecycleSlot(IJumperLevelScene& scene, int r, int column);
  void IntroducePlatforms(IJumperLevelScene& scene, int row) const;
  void MaybeSpawnObstacle(IJumperLevelScene& scene);
  bool LevelEndAhead() const;
};
