#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// One key of an animation curve: a value at a time, with the slopes of the curve arriving at it and leaving
/// it. An infinite slope makes the curve hold the previous key's value up to the next key (a step).
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  bool operator==(const Keyframe&) const = default;
};

/// A curve through keyframes, evaluated with cubic Hermite interpolation between neighbouring keys. Times
/// before the first key read the first value, times after the last read the last value.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// An S-shaped curve from (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  /// Reads {"keys": [KEY, ...]} or a bare array of keys, where KEY is [time, value, inTangent, outTangent]
  /// (the slopes may be left out: 0) or {"time": ..., "value": ..., "inTangent": ..., "outTangent": ...}.
  /// False (and `out` unchanged) for any other shape.
  static bool FromJson(const nlohmann::json& j, AnimationCurve& out);

  /// The curve's value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;

  /// Adds a key in time order; returns its index.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;  // ascending by time
};

}  // namespace engine
