#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.h"
#include "house/catalogue/animal_types.h"

// The basketball game's level table and the figures its controller, progress bar and cannon work with:
// the basket's place and motion, the trophies and the best score in the save store, the pets' kinds, the
// cannon's aim, jump and predicted flight. The components keep their state; these functions hold the rules.

/// Only chooses the reward marker's sprite.
enum class RewardType { Coin = 0, Gift = 1 };
/// The basket frame's target local height: 0, −1, −2.
enum class BasketPosition { Top = 0, Middle = 1, Bottom = 2 };
/// Which of the three baskets shows.
enum class BasketSize { Small = 0, Medium = 1, Large = 2 };
enum class BasketMovement { None = 0, VerticalSlow = 1, VerticalFast = 2, HorizontalSlow = 3, HorizontalFast = 4 };

/// One level of the table (index = level number from 0). Content keys: "level", "coinValue", "rewardType",
/// "basketPosition", "basketSize", "basketMovement" (enumerations by member name or number).
struct LevelData {
  /// As entered in the table; not read by the game.
  int level = 0;
  /// Coins on offer at the basket, 1 to 5.
  int coinValue = 1;
  RewardType rewardType = RewardType::Coin;
  BasketPosition basketPosition = BasketPosition::Top;
  BasketSize basketSize = BasketSize::Large;
  BasketMovement basketMovement = BasketMovement::None;
};
/// Reads one level record; a coin value outside 1 to 5 is clamped into it with one log line.
bool ReadContentValue(const nlohmann::json& j, LevelData& out);

namespace Basketball {

// The basket.
inline constexpr float SLOW_SPEED = 2;
inline constexpr float FAST_SPEED = 4;
inline constexpr float AMPLITUDE = 1.6f;
inline constexpr float LEVEL_TRANSITION_TIME = 0.8f;

/// The frame's target local y: 0, −1 or −2.
float FrameOffset(BasketPosition position);
/// The basket motion's speed: 0 still, 2 slow, 4 fast.
float MotionSpeed(BasketMovement movement);
bool IsVertical(BasketMovement movement);
bool IsHorizontal(BasketMovement movement);
/// Where a new level's basket slides to in x: 0 on the scene's first level (no basket was active) and for
/// the horizontal movements, else −r (r drawn from [2, 4] by the caller).
float SlideTargetX(bool firstLevel, BasketMovement movement, float r);
/// The ping-pong phase of the basket motion for `lerpTimer` (advanced by frame time × speed × 0.5).
float MotionPhase(float lerpTimer);
/// The moving coordinate at phase p: the frame's y for vertical movements (from e down by 1.6), the
/// basket's x for horizontal ones (from e left by 2.4).
float MotionCoordinate(BasketMovement movement, float e, float p);

// Trophies and the best score.
/// "trophieLevel", clamped into 0 to `trophyCount` (a value outside it is logged once).
int ReadTrophyLevel(int trophyCount);
/// "BasketballHighscore"; 0 when absent or not a number.
int ReadHighscore();
/// The trophy step: for the first trophy level equal to `level` that is not yet owned, saves its owned key
/// = 1, "scrollToTrophy" = 1 and "trophieLevel" + 1 (never above the number of trophy levels): true.
/// Otherwise false, nothing saved.
bool AwardTrophy(const std::vector<int>& trophyLevels, int level);
/// Resets the best score, the trophy count, "AllTrophiesCollected" and every owned key of `trophyLevels` to 0.
void ClearSavedData(const std::vector<int>& trophyLevels);

// The pets.
/// The owned adult kinds but the hamster, in kind order: a kind is owned when its pet record reads 3.
std::vector<AnimalTypes> AvailableSkins();
/// The three kinds the pets wear: the hamster first, then, with fewer than two available kinds, cats; else
/// distinct kinds drawn by `pick(count)` (an index below count) from `available`.
std::vector<AnimalTypes> PickSkins(const std::vector<AnimalTypes>& available, const std::function<int(int)>& pick);

// The progress bar.
inline constexpr float PROGRESS_BAR_WIDTH = 977;
inline constexpr float DEFAULT_TROPHY_HEIGHT = 83;
/// The x offsets of the N − 1 step markers from the template's position: 977 × i / N for i = 1 to N − 1.
std::vector<float> StepMarkerOffsets(int n);

// The cannon.
inline constexpr float SHOOT_FORCE = 10;
inline constexpr float JUMP_HEIGHT = 2;
inline constexpr float SWING_PERIOD = 8;
/// A negative angle gets +360; above 180 it becomes max(angle, from + 360), else min(angle, to).
float ClampAngle(float angle, float from, float to);
/// x and z lerp from start to end by clamp01(t); y lerps by t and rises by 4 × height × t × (1 − t).
engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t);
/// The swing mode's barrel angle at `lerpTimer` (0 to 8 s): 40 × pingpong(t / 4, 1) − 50, from −50° to −10°
/// and back.
float SwingAngle(float lerpTimer);
/// The angle fired: exactly 0 becomes 0.5°.
float FiredAngle(float angle);
/// One dot of the predicted flight.
struct TrajectoryDot {
  int index;
  engine::Vector3 position;
};
/// The predicted flight from the pivot at `pivot` with up axis `up`: p starts 0.6 along up from the pivot
/// (z −2), v = up × 10; for 60 steps of `h`, p += v h, then at steps i ≥ 5 that are multiples of 3 dot
/// i / 3 is placed at p, then v += gravity × h. Dots 2 to 19.
std::vector<TrajectoryDot> Trajectory(engine::Vector3 pivot, engine::Vector3 up, engine::Vector3 gravity, float h);

}  // namespace Basketball
