#pragma once

#include "engine/math.h"

namespace Pipwick {

class MathfExtensions {
 public:
  /// A point of a jump arc from `start` to `end`: x and z move linearly with t (clamped to 0..1), y adds
  /// 4 * height * t * (1 - t) with t unclamped, so the arc is `height` above the line at t = 0.5.
  static engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t);
};

}  // namespace Pipwick
