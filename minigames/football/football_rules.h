#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

/// The football game's rules that need no scene: the level choice, the shot's target in the goal mouth, the
/// camera's size, where a continued ball starts among the life icons, a spawned gnome's speed and the
/// rotating obstacle's turn.
namespace football {

/// The number of levels at the end of the campaign that the visits after it draw from.
inline constexpr int RANDOM_POOL = 15;

/// The saved win count as the level choice reads it: a negative count (a damaged save) counts as 0.
int WinsFromSave(int saved);

/// The level a visit plays.
struct LevelChoice {
  int index = 0;
  /// The index comes from the campaign (the win count), not from the random draw.
  bool campaign = false;
  /// The visit starts a campaign level the previous visit did not play: its "_started" event is due.
  bool started = false;
};

/// Chooses the level of a visit among `levelCount` levels after `wins` wins. `lastLevel` is the saved
/// "LastFootballRandomLevel", or nothing when it was never saved.
///
/// While `wins` < `levelCount` the campaign plays the level at `wins`; `started` when that differs from the
/// last level (a never-saved one counts as −1). After the campaign an index is drawn uniformly from the last
/// 15 levels (from 0 when there are fewer), never the last level (a never-saved one counts as 0); when the
/// pool holds that level alone it is played again. No levels give index 0, not from the campaign.
LevelChoice ChooseLevel(int levelCount, int wins, const int* lastLevel);

/// The analytics event of a level's start, win or loss: "v" + the version text of `versionCode` +
/// "_football_lvl_" + index + "_" + `what` (as in "v1_2_3_football_lvl_12_started").
std::string LevelEventName(int versionCode, int levelIndex, const std::string& what);

/// The target of a shot tapped at `point` in the goal mouth from `bottom` to `top`: y clamped to the mouth,
/// x on the line between the corners at that height (the mouth may slant), z the kicker's.
engine::Vector3 ShotTarget(engine::Vector2 point, engine::Vector3 bottom, engine::Vector3 top, float z);

/// The camera's orthographic half-height for a screen of `aspect` (width / height): 10.5 at 1.3 and 8 at 2,
/// on the same line beyond them (not clamped).
float CameraHalfHeight(float aspect);

/// The life icon a continued ball starts at, given which icons show (in order): the last shown icon or the
/// hidden one directly after it (the icon just lost); with none shown, the first icon. −1 without icons.
int BallStartIcon(const std::vector<bool>& shown);

/// A spawned horizontal gnome's speed: the level's speed, or a random whole speed from 3 to 8 when it is 0.
float HorizontalGnomeSpeed(float levelSpeed);

/// The rotating obstacle's turn in degrees about the depth axis, `seconds` after it started: each 2 s cycle
/// waits 1 s, then adds −90° over 1 s with sine ease-in-out (−90 at 2 s, −180 at 4 s).
float RotatingObstacleAngle(double seconds);

/// The idle a field player turns to for the ball at `degrees` (atan2 of the ball's offset): right within
/// 80° of straight right, left beyond 95°, straight ahead between.
enum class PlayerIdle { Idle, IdleRight, IdleLeft };
PlayerIdle IdleTowards(float degrees);

/// The angle in degrees, 0 to 180, between straight right and the direction from `from` to `to`; a gnome
/// faces right below 90.
float AngleTo(engine::Vector2 from, engine::Vector2 to);

/// A gnome moves once it is less than `activationOffset` (2) beyond the view's right edge.
bool GnomeActive(float cameraX, float halfWidth, float gnomeX, float activationOffset = 2);

/// The crowd's cheer for one gnome: once per approach of the flying ball within `threshold` (2.5); it can
/// cheer again only after the ball has left that distance or stopped.
struct CheerWatch {
  float threshold = 2.5f;
  bool canPlaySound = true;
  /// One physics step: true when the crowd cheers now.
  bool Step(float distanceToBall, bool ballMoving);
};

/// A sine gnome's run: leftwards along y = `amplitude` × sin(`frequency` × x + `phase` × π) (x, y relative
/// to where it started), `speed` units per second along the curve. Each step aims from the last point at the
/// curve point `speed` × dt further left and moves `speed` × dt that way.
struct SineMotion {
  float speed = 5;
  float frequency = 0.5f;
  float amplitude = 3;
  float phase = 0;
  /// The curve's progress along x (negative: leftwards).
  float xDiff = 0;
  /// The point reached on the curve's frame.
  engine::Vector3 lastPos;
  bool started = false;

  /// The movement of one step of `dt` seconds.
  engine::Vector3 Step(float dt);
  /// The curve's height at x.
  float Height(float x) const;
};

}  // namespace football
