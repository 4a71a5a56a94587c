/*
 * Does the aiming geometry without touching the scene: angles come from the finger and the cannon,
 * and `Trace` follows a direction through whatever cast the caller passes in.
 */
#include "minigames/bubble_shooter/cannon_aim.h"

#include <algorithm>
#include <cmath>

namespace BubbleShooter {
namespace {
constexpr float Rad2Deg = 57.29577951308232f;
constexpr float Deg2Rad = 0.017453292519943295f;
}  // namespace

float SignedAngle(engine::Vector2 from, engine::Vector2 to) {
  // Cross product over dot product, so neither vector needs unit length. From (0, 1) to (3, 3)
  // they are −3 and 3, giving −45°.
  return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y) * Rad2Deg;
}

float BarrelAngle(engine::Vector2 target, engine::Vector2 origin) {
  return std::clamp(SignedAngle({0, 1}, target - origin), -ANGLE_LIMIT, ANGLE_LIMIT);
}

float AimAngle(engine::Vector2 finger, engine::Vector2 origin) {
  return std::clamp(-SignedAngle({0, 1}, finger - origin), -ANGLE_LIMIT, ANGLE_LIMIT);
}

engine::Vector2 AimDirection(float thetaDegrees) {
  return {std::sin(thetaDegrees * Deg2Rad), std::cos(thetaDegrees * Deg2Rad)};
}

std::vector<engine::Vector2> Trajectory::Trace(engine::Vector2 muzzle, engine::Vector2 direction,
                                               const CircleCast& cast) {
  std::vector<engine::Vector2> points;
  engine::Vector2 origin = muzzle;
  for (int hits = 0; hits < MaxHits; ++hits) {
    const std::optional<CastHit> hit = cast(origin, direction);
    if (!hit) break;
    points.push_back(hit->centre);
    direction.x = -direction.x;
    if (!hit->bounds) break;
    // Starts slightly off the wall along the mirrored direction, so the next cast does not begin
    // in contact with the wall just hit.
    origin = hit->centre + direction * Step;
  }
  return points;
}

}  // namespace BubbleShooter
