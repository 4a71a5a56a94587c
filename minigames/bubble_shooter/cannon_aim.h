#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/math.h"

namespace BubbleShooter {

constexpr float ANGLE_LIMIT = 80.0f;

/// The signed angle in degrees from `from` to `to`, counter-clockwise positive, in (−180, 180].
float SignedAngle(engine::Vector2 from, engine::Vector2 to);

/// The barrel's rotation about the view axis to face `target` from `origin`: the signed angle from straight
/// up, clamped to ±`ANGLE_LIMIT` (positive turns it to the left).
float BarrelAngle(engine::Vector2 target, engine::Vector2 origin);

/// The trajectory's aim angle θ toward `finger` from `origin` (positive to the right), clamped to
/// ±`ANGLE_LIMIT`, and its direction (sin θ, cos θ).
float AimAngle(engine::Vector2 finger, engine::Vector2 origin);
engine::Vector2 AimDirection(float thetaDegrees);

/// A circle cast's hit: the centre of the cast circle where it touched, and whether the collider is a side
/// wall (tagged "Bounds").
struct CastHit {
  engine::Vector2 centre;
  bool bounds = false;
};
using CircleCast = std::function<std::optional<CastHit>(engine::Vector2 origin, engine::Vector2 direction)>;

/// The trajectory's points after the muzzle: each hit adds its centre and mirrors the direction's x; the
/// cast goes on from `Step` past the point only after a side wall, and at most `MaxHits` hits are taken.
struct Trajectory {
  static constexpr int MaxHits = 4;
  static constexpr float Step = 0.01f;
  static std::vector<engine::Vector2> Trace(engine::Vector2 muzzle, engine::Vector2 direction, const CircleCast& cast);
};

}  // namespace BubbleShooter
