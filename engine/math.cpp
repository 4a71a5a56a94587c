/*
 * Implements the quaternion rotations: building them from angles, an axis or two directions,
 * blending, combining, applying to vectors and converting back to angles. The vector product and
 * `Inverse` assume unit length, so the builders and the blend normalise where their inputs could
 * break it. `Euler` and `EulerAngles` must keep the same axis order to stay inverses.
 */
#include "engine/math.h"

namespace engine {

Quaternion Quaternion::Euler(Vector3 d) {
  // q = qy * qx * qz (z applied first, then x, then y).
  auto axis = [](float deg, float ax, float ay, float az) {
    // A quaternion holds the sine and cosine of half the angle: 90 degrees about y gives y and w
    // of about 0.707.
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return Quaternion{ax * s, ay * s, az * s, std::cos(h)};
  };
  return axis(d.y, 0, 1, 0) * axis(d.x, 1, 0, 0) * axis(d.z, 0, 0, 1);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 a) {
  float m = a.Magnitude();
  // A zero axis has no direction to normalise, so the result is no rotation.
  if (m == 0) return {};
  a = a / m;
  float h = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  float mf = from.Magnitude(), mt = to.Magnitude();
  if (mf == 0 || mt == 0) return {};
  from = from / mf;
  to = to / mt;
  float d = Vector3::Dot(from, to);
  // Near opposite directions both the cross product and 1 + d approach zero, leaving nothing
  // reliable to normalise below.
  if (d < -0.999999f) {
    // Opposite: half a turn about any axis square to `from`.
    Vector3 axis = Vector3::Cross({1, 0, 0}, from);
    // The cross product with x vanishes when `from` lies along x; y is then square to it.
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross({0, 1, 0}, from);
    return AngleAxis(180, axis);
  }
  Vector3 c = Vector3::Cross(from, to);
  // The cross product has length sin θ and w is 1 + cos θ, which normalise to the half-angle form
  // without trigonometry. At 90 degrees both are 1, so dividing by √2 gives 0.707 each.
  Quaternion q{c.x, c.y, c.z, 1 + d};
  float m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (d < 0) {  // the shorter way round
    // Negating all four components leaves the rotation the same and changes just the path taken to
    // it.
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float ka, kb;
  // For nearly equal rotations sin θ is close to zero and the division below would be unstable, so
  // the weights become linear; the final normalisation restores unit length.
  if (d > 0.9995f) {
    ka = 1 - t;
    kb = t;
  } else {
    float theta = std::acos(Mathf::Clamp(d, -1.0f, 1.0f));
    float s = std::sin(theta);
    ka = std::sin((1 - t) * theta) / s;
    kb = std::sin(t * theta) / s;
  }
  Quaternion q{a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb, a.w * ka + b.w * kb};
  float m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return m > 0 ? Quaternion{q.x / m, q.y / m, q.z / m, q.w / m} : Quaternion{};
}

// In a * b, the rotation b acts on a vector first, then a.
Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

// Different angles may come back for the same rotation, since asin keeps the pitch within 90
// degrees of zero: Euler(100, 0, 0) reads back as about (80, 180, 180).
Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): rotation matrix elements of q, decomposed as Ry * Rx * Rz.
  float m12 = 2 * (y * z - w * x);  // row 1, column 2
  float sx = -m12;
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  sx = Mathf::Clamp(sx, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    float m02 = 2 * (x * z + w * y);
    float m22 = 1 - 2 * (x * x + y * y);
    float m10 = 2 * (x * y + w * z);
    float m11 = 1 - 2 * (x * x + z * z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    float m01 = 2 * (x * y - w * z);
    float m00 = 1 - 2 * (y * y + z * z);
    ey = 0;  // gimbal lock: put the whole turn on z
    // With the pitch at 90 degrees, yaw and roll turn about the same line and only their
    // difference remains: Euler(90, 30, 0) reads back as about (90, 0, 330).
    ez = std::atan2(-m01, m00);
  }
  auto wrap = [](float deg) {
    // `fmod` keeps the sign, so a negative angle needs the extra turn: -30 becomes 330.
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
}

}  // namespace engine
