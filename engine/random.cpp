/*
 * Draws all its numbers from one shared 64-bit Mersenne Twister, seeded from the system's random
 * device on first use and again on a process reset.
 */
#include "engine/random.h"

#include <random>

#include "engine/process_state.h"

namespace engine {
namespace {
std::mt19937_64& Gen() {
  static std::mt19937_64 gen(std::random_device{}());
  return gen;
}
ProcessState::Registrar reset("engine::Random", [] { Gen().seed(std::random_device{}()); }, 200);
}  // namespace

void Random::InitState(uint64_t seed) { Gen().seed(seed); }

// Keeps the top 53 bits, as many as a double holds exactly, and scales by 2^-53, so 1 is not
// reached.
double Random::ValueDouble() { return static_cast<double>(Gen()() >> 11) * (1.0 / 9007199254740992.0); }

float Random::value() {
  float v = static_cast<float>(Gen()() >> 40) * (1.0f / 16777216.0f);
  return v;
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened first because hi - lo can overflow an int: -2000000000 to 2000000000 spans 4000000000.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<int64_t>(Gen()() % span));
}

float Random::Range(float lo, float hi) {
  float t = static_cast<float>(Gen()() >> 40) * (1.0f / 16777215.0f);  // [0, 1]
  return lo + (hi - lo) * t;
}

Vector2 Random::insideUnitCircle() {
  // Redraws points outside the circle, which keeps the accepted ones uniform.
  for (;;) {
    Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1) return p;
  }
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1) return p;
  }
}

}  // namespace engine
