#pragma once

namespace Pipwick {

class MathExtensions {
 public:
  /// `x` mapped linearly from x1..x2 onto y1..y2, without clamping. x1 == x2 divides by zero.
  static float Remap(float x, float x1, float x2, float y1, float y2);
};

}  // namespace Pipwick
