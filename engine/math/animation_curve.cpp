/*
 * Builds keyframe curves from code or JSON and samples them as cubic Hermite segments. The
 * constructor sorts the keys by time and AddKey inserts in place, because Evaluate depends on
 * ascending times for both its end checks and its binary search.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // A stable sort leaves keys with equal times in the order given; AddKey matches this by
  // inserting after its equals.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0, 0}});
  float slope = (v1 - v0) / (t1 - t0);
  // Only the tangents facing the segment count, since outside it Evaluate returns the end values.
  // From (0, 0) to (1, 2) both are 2.
  return AnimationCurve({Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0, 0}});
  return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

bool AnimationCurve::FromJson(const nlohmann::json& j, AnimationCurve& out) {
  const nlohmann::json* list = &j;
  if (j.is_object()) {
    auto it = j.find("keys");
    if (it == j.end()) return false;
    list = &*it;
  }
  if (!list->is_array()) return false;
  std::vector<Keyframe> keys;
  for (auto& k : *list) {
    Keyframe key;
    if (k.is_array()) {
      if (k.size() < 2 || k.size() > 4) return false;
      for (auto& n : k)
        if (!n.is_number()) return false;
      key.time = k[0].get<float>();
      key.value = k[1].get<float>();
      if (k.size() > 2) key.inTangent = k[2].get<float>();
      if (k.size() > 3) key.outTangent = k[3].get<float>();
    } else if (k.is_object()) {
      // An absent optional field passes and keeps its default of 0, but a field that is not a
      // number fails even when optional.
      auto num = [&k](const char* name, float& field, bool required) {
        auto it = k.find(name);
        if (it == k.end()) return !required;
        if (!it->is_number()) return false;
        field = it->get<float>();
        return true;
      };
      if (!num("time", key.time, true) || !num("value", key.value, true) || !num("inTangent", key.inTangent, false) ||
          !num("outTangent", key.outTangent, false))
        return false;
    } else {
      return false;
    }
    keys.push_back(key);
  }
  // Assigned only once every key has been read, so a bad key midway cannot leave a partial curve.
  // An empty list succeeds and gives a curve without keys.
  out = AnimationCurve(std::move(keys));
  return true;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The segment [k0, k1] holding `time`.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  // For a time strictly between the end keys, `next` is neither the first key nor the end, so both
  // neighbours exist.
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  // Must come before the blend, where an infinite slope times a zero weight would give NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float s = (time - k0.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs from 0 to 1, so dt scales them to the
  // segment.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  // The insertion may reallocate, so the index is taken from the iterator it returns.
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

}  // namespace engine
