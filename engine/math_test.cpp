#include "engine/math.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/game_object.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

/// The angle about z of a rotation that turns about z only, in (−180, 180].
float ZAngle(Quaternion q) {
  float z = q.EulerAngles().z;
  return z > 180 ? z - 360 : z;
}

TEST(QuaternionTest, SlerpMovesAlongTheShorterArcAtAnEvenPace) {
  struct Case {
    float from, to, t, expected;  // z angles in degrees
  };
  for (const Case& c : std::initializer_list<Case>{
           {0, 90, 0.5f, 45},      // halfway
           {0, 90, 0.25f, 22.5f},  // an even pace, not a blend of the two
           {0, 360, 0.5f, 0},      // a full turn is no turn: nothing to go through
           {170, -170, 0.5f, 180}, // the short way round through 180, not back through 0
           {0, 90, 2, 90},         // t is clamped
           {0, 90, -1, 0}}) {
    Quaternion q = Quaternion::Slerp(Quaternion::Euler(0, 0, c.from), Quaternion::Euler(0, 0, c.to), c.t);
    float got = ZAngle(q);
    if (c.expected == 180 && got < 0) got += 360;
    EXPECT_NEAR(got, c.expected, 1e-3) << c.from << " -> " << c.to << " at " << c.t;
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-5) << "stays a unit quaternion";
  }
}

TEST(QuaternionTest, FromToRotationTakesOneDirectionOntoTheOther) {
  struct Case {
    Vector3 from, to;
  };
  for (const Case& c : std::initializer_list<Case>{{{0, 1, 0}, {1, 0, 0}},
                                                   {{0, 1, 0}, {-1, 1, 0}},
                                                   {{0, 1, 0}, {0, -1, 0}},  // opposite: a half turn
                                                   {{1, 0, 0}, {0, 0, 3}},   // lengths do not matter
                                                   {{0, 1, 0}, {0, 1, 0}}}) {
    Vector3 got = Quaternion::FromToRotation(c.from, c.to) * c.from;
    Vector3 want = c.to / c.to.Magnitude() * c.from.Magnitude();
    EXPECT_NEAR(got.x, want.x, 1e-5);
    EXPECT_NEAR(got.y, want.y, 1e-5);
    EXPECT_NEAR(got.z, want.z, 1e-5);
  }
  EXPECT_EQ(Quaternion::FromToRotation({0, 0, 0}, {1, 0, 0}), Quaternion::Identity());
}

class TransformUpTest : public testing::EngineFixture {};

TEST_F(TransformUpTest, SettingTheUpDirectionTurnsAboutTheViewingAxisForAnAimInThePlane) {
  GameObject* go = GameObject::Create("Pivot");
  Transform* t = go->transform();
  t->SetUp({-1, 1, 0});
  EXPECT_NEAR(t->eulerAngles().z, 45, 1e-3) << "up leaning left is a turn of +45 degrees about z";
  EXPECT_NEAR(t->eulerAngles().x, 0, 1e-3);
  EXPECT_NEAR(t->eulerAngles().y, 0, 1e-3);
  Vector3 up = t->up();
  EXPECT_NEAR(up.x, -0.70710678f, 1e-5);
  EXPECT_NEAR(up.y, 0.70710678f, 1e-5);
  Vector3 right = t->right();
  EXPECT_NEAR(right.x, 0.70710678f, 1e-5);
  EXPECT_NEAR(right.y, 0.70710678f, 1e-5);
  t->SetUp({0, 0, 0});
  EXPECT_NEAR(t->eulerAngles().z, 45, 1e-3) << "a zero direction leaves the rotation";
}

}  // namespace
}  // namespace engine
