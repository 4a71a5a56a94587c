#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {

/// A colour that changes along [0, 1]: colour keys and alpha keys, each at a time, blended linearly
/// between neighbouring keys and held beyond the first and the last. Keys may come in any order. Without
/// colour keys the colour is white; without alpha keys the alpha is 1.
struct Gradient {
  struct ColorKey {
    Color color;
    float time = 0;
  };
  struct AlphaKey {
    float alpha = 1;
    float time = 0;
  };
  std::vector<ColorKey> colorKeys;
  std::vector<AlphaKey> alphaKeys;

  /// The colour at `time` (clamped to [0, 1]; a time that is not a number reads as 0).
  Color Evaluate(float time) const;
};

}  // namespace engine
