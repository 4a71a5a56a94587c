/*
 * Adds a parabola to a straight line between two points; at t = 0.25 it lifts y by 0.75 * height.
 */
#include "foundation/mathf_extensions.h"

#include <algorithm>

namespace Pipwick {

engine::Vector3 MathfExtensions::Parabola(engine::Vector3 start, engine::Vector3 end, float height, float t) {
  float c = std::clamp(t, 0.0f, 1.0f);
  float x = start.x + (end.x - start.x) * c;
  float z = start.z + (end.z - start.z) * c;
  // Past t = 1 the line part stays at `end` while the arc term turns against `height`: t = 1.5
  // adds -3 * height.
  float y = start.y + (end.y - start.y) * c + 4 * height * t - 4 * height * t * t;
  return {x, y, z};
}

}  // namespace Pipwick
