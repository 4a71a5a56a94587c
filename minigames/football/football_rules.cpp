/*
 * Works out the football game's choices and movements from plain numbers. ChooseLevel turns the
 * saved win count into a campaign level or a random one; that draw and the random gnome speed
 * depend on engine::Random's shared state. CheerWatch and SineMotion keep state between steps, so
 * each gnome needs its own instance, stepped in time order.
 */
#include "minigames/football/football_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/random.h"
#include "foundation/system_utils.h"

namespace football {

int WinsFromSave(int saved) { return std::max(saved, 0); }

LevelChoice ChooseLevel(int levelCount, int wins, const int* lastLevel) {
  LevelChoice choice;
  if (levelCount <= 0) return choice;
  wins = WinsFromSave(wins);
  if (wins < levelCount) {
    choice.index = wins;
    choice.campaign = true;
    choice.started = wins != (lastLevel ? *lastLevel : -1);
    return choice;
  }
  int previous = lastLevel ? *lastLevel : 0;
  // With 30 levels the pool is 15 to 29; with 4 the difference is negative and the pool starts at
  // 0.
  int start = std::max(levelCount - RANDOM_POOL, 0);
  int span = levelCount - start;
  bool previousInPool = previous >= start && previous < levelCount;
  if (span == 1) {
    choice.index = start;
    return choice;
  }
  // One draw over the pool without the previous level: uniform over the others, and it always ends.
  int draw = engine::Random::Range(start, previousInPool ? levelCount - 1 : levelCount);
  // Closes the gap left by the previous level: with a pool of 15 to 29 and previous 22 the draw is
  // 15 to 28, where 21 stays, 22 becomes 23 and 28 becomes 29.
  if (previousInPool && draw >= previous) draw++;
  choice.index = draw;
  return choice;
}

std::string LevelEventName(int versionCode, int levelIndex, const std::string& what) {
  return "v" + Pipwick::SystemUtils::ConvertVersionCodeToString(versionCode) + "_football_lvl_" +
         std::to_string(levelIndex) + "_" + what;
}

engine::Vector3 ShotTarget(engine::Vector2 point, engine::Vector3 bottom, engine::Vector3 top, float z) {
  float height = top.y - bottom.y;
  float t = height != 0 ? engine::Mathf::Clamp01((point.y - bottom.y) / height) : 0.0f;
  // The bounds swap when the top corner lies below the bottom one, because a clamp needs its lower
  // bound first.
  float y = height >= 0 ? engine::Mathf::Clamp(point.y, bottom.y, top.y) : engine::Mathf::Clamp(point.y, top.y, bottom.y);
  return {bottom.x + t * (top.x - bottom.x), y, z};
}

float CameraHalfHeight(float aspect) {
  constexpr float minSize = 8, maxSize = 10.5f, minAspect = 1.3f, maxAspect = 2;
  return maxSize + (aspect - minAspect) / (maxAspect - minAspect) * (minSize - maxSize);
}

int BallStartIcon(const std::vector<bool>& shown) {
  if (shown.empty()) return -1;
  int lastShown = -1;
  for (size_t i = 0; i < shown.size(); i++)
    if (shown[i]) lastShown = static_cast<int>(i);
  // With three icons all shown, lastShown + 1 is 3, past the end, so index 2 is used.
  return std::min(lastShown + 1, static_cast<int>(shown.size()) - 1);
}

float HorizontalGnomeSpeed(float levelSpeed) {
  if (levelSpeed != 0) return levelSpeed;
  return static_cast<float>(engine::Random::Range(3, 9));
}

float RotatingObstacleAngle(double seconds) {
  if (seconds <= 0) return 0;
  double turns = std::floor(seconds / 2);
  double inCycle = seconds - turns * 2;
  // At 3.5 s turns is 1, inCycle 1.5 and part 0.5, which eases to 0.5 and gives −135.
  double part = inCycle <= 1 ? 0 : inCycle - 1;
  double eased = -(std::cos(std::numbers::pi * part) - 1) / 2;
  return static_cast<float>(-90 * (turns + eased));
}

PlayerIdle IdleTowards(float degrees) {
  float a = std::fabs(degrees);
  if (a <= 80) return PlayerIdle::IdleRight;
  if (a > 95) return PlayerIdle::IdleLeft;
  return PlayerIdle::Idle;
}

float AngleTo(engine::Vector2 from, engine::Vector2 to) {
  engine::Vector2 d = to - from;
  return std::fabs(std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>);
}

bool GnomeActive(float cameraX, float halfWidth, float gnomeX, float activationOffset) {
  return cameraX + halfWidth > gnomeX - activationOffset;
}

bool CheerWatch::Step(float distanceToBall, bool ballMoving) {
  if (distanceToBall >= threshold || !ballMoving) {
    canPlaySound = true;
    return false;
  }
  if (!canPlaySound) return false;
  canPlaySound = false;
  return true;
}

float SineMotion::Height(float x) const {
  return amplitude * std::sin(frequency * x + phase * std::numbers::pi_v<float>);
}

engine::Vector3 SineMotion::Step(float dt) {
  float t = xDiff - speed * dt;
  engine::Vector3 point{t, Height(t), 0};
  if (!started) {
    // The run starts on the curve where it is, wherever the phase puts that.
    started = true;
    lastPos.y = Height(0);
  }
  engine::Vector3 d = point - lastPos;
  float length = d.Magnitude();
  // Coinciding points, possible when dt is 0, would make the next line divide by zero.
  if (length <= 0) return {};
  // On a slope the aimed point is farther than speed × dt, so the move is shortened to that
  // length. This can leave lastPos slightly off the curve; the next step aims at the curve again.
  engine::Vector3 step = d * (speed * dt / length);
  lastPos += step;
  xDiff += step.x;
  return step;
}

}  // namespace football
