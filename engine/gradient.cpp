/*
 * Samples a colour gradient and reads one from JSON content. Evaluate brings the time into [0, 1]
 * and blends the channels one by one, red, green and blue from the colour keys and alpha from the
 * separate alpha keys. The keys stay in the order they were given, since sorting happens on a copy
 * at sampling time. The reader collects the well-formed keys in a fresh gradient and replaces the
 * caller's only at the end.
 */
#include "engine/gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine {
namespace {

// The value of sorted keys at t: held outside, linear between neighbours.
template <class Key, class Get>
float Blend(std::vector<Key> keys, float t, Get get, float none) {
  if (keys.empty()) return none;
  // The keys are a by-value copy, so the caller's order survives. Stability matters for keys at
  // the same time, which form a step: at that time the first listed counts, just after it the last
  // listed.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      // With keys at 0.25 and 0.5, t = 0.375 gives 0.125 / 0.25 = 0.5, halfway between the two
      // values.
      float f = span > 0 ? (t - keys[i - 1].time) / span : 1;
      return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
    }
  }
  return get(keys.back());
}

}  // namespace

Color Gradient::Evaluate(float time) const {
  // NaN has to go first: it fails each comparison in Blend and would end up at the last key
  // instead of at 0.
  float t = std::isnan(time) ? 0.0f : Mathf::Clamp01(time);
  Color c;
  // Each channel copies and sorts its keys again, so one call costs four sorts.
  c.r = Blend(colorKeys, t, [](const ColorKey& k) { return k.color.r; }, 1);
  c.g = Blend(colorKeys, t, [](const ColorKey& k) { return k.color.g; }, 1);
  c.b = Blend(colorKeys, t, [](const ColorKey& k) { return k.color.b; }, 1);
  c.a = Blend(alphaKeys, t, [](const AlphaKey& k) { return k.alpha; }, 1);
  return c;
}

}  // namespace engine

namespace engine {

namespace {
bool Number(const nlohmann::json& j, const char* key, float& out) {
  // Tests for the key before indexing, because operator[] on a const json must not be given a
  // missing key. On failure `out` keeps its value.
  if (!j.contains(key) || !j[key].is_number()) return false;
  out = j[key].get<float>();
  return true;
}
}  // namespace

bool ReadContentValue(const nlohmann::json& j, Gradient& out) {
  if (!j.is_object()) {
    Log::Warning("Content: a gradient is not an object: " + j.dump());
    return false;
  }
  // Starting empty means old keys are replaced, not added to; an object without either list
  // succeeds and gives opaque white.
  Gradient g;
  if (j.contains("colorKeys") && j["colorKeys"].is_array()) {
    for (const auto& k : j["colorKeys"]) {
      Gradient::ColorKey key;
      const bool colour = k.is_object() && k.contains("color") && k["color"].is_array() &&
                          (k["color"].size() == 3 || k["color"].size() == 4) &&
                          std::all_of(k["color"].begin(), k["color"].end(), [](const auto& c) { return c.is_number(); });
      if (!colour || !Number(k, "time", key.time)) {
        Log::Warning("Content: gradient colour key skipped: " + k.dump());
        continue;
      }
      const auto& c = k["color"];
      // The fourth number is stored with the key, but Evaluate takes alpha from the alpha keys
      // alone.
      key.color = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c.size() == 4 ? c[3].get<float>() : 1.0f};
      g.colorKeys.push_back(key);
    }
  }
  if (j.contains("alphaKeys") && j["alphaKeys"].is_array()) {
    for (const auto& k : j["alphaKeys"]) {
      Gradient::AlphaKey key;
      if (!k.is_object() || !Number(k, "alpha", key.alpha) || !Number(k, "time", key.time)) {
        Log::Warning("Content: gradient alpha key skipped: " + k.dump());
        continue;
      }
      g.alphaKeys.push_back(key);
    }
  }
  out = std::move(g);
  return true;
}

}  // namespace engine
