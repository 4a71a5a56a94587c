/*
 * Follows the line through (x1, y1) and (x2, y2), so either range may run downwards.
 */
#include "foundation/math_extensions.h"

namespace Pipwick {

float MathExtensions::Remap(float x, float x1, float x2, float y1, float y2) {
  float slope = (y2 - y1) / (x2 - x1);
  return slope * x + (y1 - slope * x1);
}

}  // namespace Pipwick
