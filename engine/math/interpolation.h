#pragma once

#include <limits>

#include "engine/math.h"

namespace engine {

/// Interpolation and damping helpers with the formulas of conventional component engines, so effects
/// written against those engines move the same way here.
namespace Mathf {

inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// a + (b - a) * t with t clamped to 0..1.
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
/// Where `value` lies between a and b, clamped to 0..1 (0 when a == b).
float InverseLerp(float a, float b, float value);
/// t wrapped into [0, length): t - floor(t / length) * length.
float Repeat(float t, float length);
/// t bounced back and forth between 0 and `length`: length - |Repeat(t, 2 * length) - length|.
float PingPong(float t, float length);
/// Moves `current` towards `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
/// The nearest whole number, halves to the even one (0.5 → 0, 1.5 → 2, 2.5 → 2, −2.5 → −2); values beyond
/// the int range give its nearest end, NaN gives 0.
int RoundToInt(float f);
/// True when a and b differ by less than max(1e-6 * max(|a|, |b|), 8 * the smallest float).
bool Approximately(float a, float b);

/// Critically damped spring towards `target` (the closed-form approximation of Game Programming Gems 4,
/// ch. 1.10): reaches the target in about `smoothTime` seconds, never overshoots it, and keeps its speed in
/// `velocity` between calls. `smoothTime` is at least 0.0001; `maxSpeed` caps the change per second.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
/// The signed shortest turn from angle `current` to angle `target`, in degrees, in (−180, 180].
float DeltaAngle(float current, float target);
/// `SmoothDamp` of an angle in degrees along the shortest turn: the result lies near `current` (not
/// wrapped), heading for the nearest equivalent of `target`.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = Infinity);

}  // namespace Mathf

Vector2 Lerp(Vector2 a, Vector2 b, float t);
Vector3 Lerp(Vector3 a, Vector3 b, float t);
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
/// Per channel, t clamped to 0..1.
Color Lerp(Color a, Color b, float t);
Color LerpUnclamped(Color a, Color b, float t);

/// The engine's vector equality: the squared distance is below 1e-10 (distance below 1e-5).
bool Approximately(Vector2 a, Vector2 b);
bool Approximately(Vector3 a, Vector3 b);

/// `Mathf::SmoothDamp` for vectors, with the speed limit applied to the length of the change.
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = Mathf::Infinity);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = Mathf::Infinity);

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);

}  // namespace engine
