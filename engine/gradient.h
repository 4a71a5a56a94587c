#pragma once

#include <vector>

#include <nlohmann/json.hpp>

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

/// Reads a gradient from content: {"colorKeys": [{"color": [r, g, b] or [r, g, b, a], "time": t}, ...],
/// "alphaKeys": [{"alpha": a, "time": t}, ...]}. A key that is not of that form is skipped with a warning;
/// false (the gradient unchanged) when the value is not an object.
bool ReadContentValue(const nlohmann::json& j, Gradient& out);

}  // namespace engine
