#pragma once

#include <cstdint>

#include "engine/math.h"

namespace engine {

/// A colour of 8 bits a channel (RGBA); a new one is transparent black.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
  /// The nearest 8-bit colour of a float colour, each channel clamped to 0..1.
  static Color32 From(Color c);
};

}  // namespace engine
