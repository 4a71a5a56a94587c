/*
 * Scales each clamped channel by 255 and rounds: 0.5 gives 127.5, stored as 128.
 */
#include "engine/color32.h"

#include <cmath>

namespace engine {

Color32 Color32::From(Color c) {
  auto channel = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace engine
