#include "engine/gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The value of sorted keys at t: held outside, linear between neighbours.
template <class Key, class Get>
float Blend(std::vector<Key> keys, float t, Get get, float none) {
  if (keys.empty()) return none;
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
      return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
    }
  }
  return get(keys.back());
}

}  // namespace

Color Gradient::Evaluate(float time) const {
  float t = std::isnan(time) ? 0.0f : Mathf::Clamp01(time);
  Color c;
  c.r = Blend(colorKeys, t, [](const ColorKey& k) { return k.color.r; }, 1);
  c.g = Blend(colorKeys, t, [](const ColorKey& k) { return k.color.g; }, 1);
  c.b = Blend(colorKeys, t, [](const ColorKey& k) { return k.color.b; }, 1);
  c.a = Blend(alphaKeys, t, [](const AlphaKey& k) { return k.alpha; }, 1);
  return c;
}

}  // namespace engine
