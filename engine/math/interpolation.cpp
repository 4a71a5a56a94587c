/*
 * Computes blends, wraps, rounding and spring-like damping for floats, angles, vectors and
 * colours. The clamped blends limit t and then apply the same formula as the unclamped ones, while
 * the angle functions reduce to Repeat and the scalar SmoothDamp. Damping keeps no state here: the
 * caller owns the velocity and must pass the same variable on each step of one motion.
 */
#include "engine/math/interpolation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace Mathf {

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
  // Avoids dividing by zero. A descending range works too: a = 4, b = 2, value = 3 gives 0.5.
  if (a == b) return 0;
  return Clamp01((value - a) / (b - a));
}

// floor rounds towards negative infinity, so negative input wraps upwards: t = -0.01 with length 1
// gives 0.99.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
  t = Repeat(t, length * 2);
  // Folds a wrap of twice the length about its middle: t = 3.5 with length 2 stays 3.5 after
  // Repeat, then gives 2 - 1.5 = 0.5.
  return length - std::fabs(t - length);
}

float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself avoids stepping past it and makes arrival exact. A negative
  // maxDelta fails this test and moves away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

bool Approximately(float a, float b) {
  constexpr float epsilon = std::numeric_limits<float>::denorm_min();
  // The relative tolerance vanishes when both values are 0; the tiny positive floor keeps the
  // strict comparison true there.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), epsilon * 8);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // Also catches NaN, and keeps deltaTime from being a zero divisor below; the velocity is left as
  // it was.
  if (!(deltaTime > 0)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // A rational approximation of e^-x, the decay over this step.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  // The speed limit works by pulling the target closer: a gap of 100 with maxSpeed 2 and
  // smoothTime 1 aims only 2 units ahead. The overshoot test still uses the real target.
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never past the target.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    // The output now equals the target, so this stores a velocity of 0 and the next step starts at
    // rest.
    velocity = (output - originalTo) / deltaTime;
  }
  return output;
}

int RoundToInt(float f) {
  if (std::isnan(f)) return 0;
  // Range checks come before the cast because converting an out-of-range value to int is
  // undefined.
  if (f >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
  double down = std::floor(static_cast<double>(f));
  double rest = static_cast<double>(f) - down;
  // fmod keeps the sign of `down`, hence the comparison with 0 and not 1: -2.5 has floor -3 and
  // remainder -1, so it goes up to -2.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0)) down += 1;
  return static_cast<int>(down);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // Exactly 180 is kept, so a half turn comes out positive whichever way it is asked for.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
  // Replaces the target by its equivalent nearest to `current`, so 350 towards 0 heads for 360.
  // Results can therefore leave 0..360.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace Mathf

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
  t = Mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color LerpUnclamped(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Approximately(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
bool Approximately(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }

namespace {
// The vector form shared by both sizes: the limit acts on the change's length, the overshoot test on the
// direction of travel.
template <class V>
V SmoothDampVector(V current, V target, V& velocity, float smoothTime, float deltaTime, float maxSpeed,
                   float (*dot)(V, V)) {
  if (!(deltaTime > 0)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  V change = current - target;
  V originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  float sqr = dot(change, change);
  // Scaling the whole vector limits its length without changing its direction. With an infinite
  // limit the comparison is false, so nothing is multiplied by infinity.
  if (sqr > maxChange * maxChange) change = change / std::sqrt(sqr) * maxChange;
  target = current - change;
  V temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * exp;
  V output = target + (change + temp) * exp;
  // A positive product means the output lies beyond the target along the direction of travel.
  if (dot(originalTo - current, output - originalTo) > 0) {
    output = originalTo;
    velocity = (output - originalTo) / deltaTime;
  }
  return output;
}
float Dot2(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Dot3(Vector3 a, Vector3 b) { return Vector3::Dot(a, b); }
}  // namespace

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  return SmoothDampVector(current, target, velocity, smoothTime, deltaTime, maxSpeed, Dot2);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  return SmoothDampVector(current, target, velocity, smoothTime, deltaTime, maxSpeed, Dot3);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
  Vector3 d = target - current;
  float m = d.Magnitude();
  // The zero test matters for a negative maxDistance, where the first test fails and d / m would
  // divide by zero.
  if (m <= maxDistance || m == 0) return target;
  return current + d / m * maxDistance;
}

}  // namespace engine
