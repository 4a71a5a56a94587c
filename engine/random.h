#pragma once

#include <cstdint>

#include "engine/math.h"

namespace engine {

/// The game's random source: one seedable generator for all game code, so tests can fix it.
class Random {
 public:
  static void InitState(uint64_t seed);
  /// Uniform in [0, 1).
  static float value();
  static double ValueDouble();
  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
};

}  // namespace engine
