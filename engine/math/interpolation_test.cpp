/*
 * Checks the interpolation helpers and animation curves against tables of worked values, formulas
 * written out again in the tests, and long runs of small steps. The damping tests carry one
 * velocity variable from call to call, as a caller would, and use a fresh or reset one wherever a
 * separate motion begins.
 */
#include "engine/math/interpolation.h"

#include <initializer_list>
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/animation_curve.h"
#include <nlohmann/json.hpp>

namespace engine {
namespace {

TEST(Interpolation, PingPongAndRepeatFollowTheStandardFormulas) {
  struct Case {
    float t, length, pingPong, repeat;
  };
  // The rows cover the turning points, where PingPong peaks and Repeat drops to 0, as well as a
  // negative time and a length other than 1.
  for (auto c : std::initializer_list<Case>{{0, 1, 0, 0},
                                            {0.25f, 1, 0.25f, 0.25f},
                                            {1, 1, 1, 0},
                                            {1.5f, 1, 0.5f, 0.5f},
                                            {2, 1, 0, 0},
                                            {-0.01f, 1, 0.01f, 0.99f},
                                            {3.5f, 2, 0.5f, 1.5f}}) {
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
  }
}

TEST(Interpolation, RoundToIntTakesHalvesToTheEvenNumber) {
  struct Case {
    float f;
    int expected;
  };
  // Halves on both sides of zero are paired with near misses such as 2.4999 and 2.5001, which must
  // round normally. The lowest int is written as a subtraction because 2147483648 does not fit an
  // int before the minus applies.
  for (auto c : std::initializer_list<Case>{{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2},
                                            {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.6f, -3}, {11.18034f, 11}, {7, 7},
                                            {3e9f, 2147483647}, {-3e9f, -2147483647 - 1}})
    EXPECT_EQ(Mathf::RoundToInt(c.f), c.expected) << c.f;
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Interpolation, LerpClampsAndColourLerpBlendsEveryChannel) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.5f), 3);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  // A negative t must clamp to the start instead of extrapolating to (-2, -4, -6).
  EXPECT_EQ(Lerp(Vector3(0, 0, 0), Vector3(2, 4, 6), -1), Vector3(0, 0, 0));
  // Red is 1 at both ends and stays put; the other channels, alpha included, fall a quarter of the
  // way from 1 to 0.
  Color c = Lerp(Color::white(), Color{1, 0, 0, 0}, 0.25f);
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 0.75f);
  EXPECT_FLOAT_EQ(c.b, 0.75f);
  EXPECT_FLOAT_EQ(c.a, 0.75f);
}

TEST(Interpolation, VectorEqualityToleratesTinyDifferences) {
  // The gaps of 0.000005 and 0.00002 lie on either side of the 0.00001 distance limit.
  EXPECT_TRUE(Approximately(Vector3(1, 1, 1), Vector3(1.000005f, 1, 1)));
  EXPECT_FALSE(Approximately(Vector3(1, 1, 1), Vector3(1.00002f, 1, 1)));
  // Near 1 the scalar tolerance is about 1e-6, so a gap of 1e-7 passes and one of 1e-5 fails.
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
}

TEST(Interpolation, SmoothDampMatchesTheClosedFormStep) {
  // One step from 0 towards 1 with smoothing 0.5 s and dt 0.125: omega = 4, x = 0.5.
  float velocity = 0;
  float v = Mathf::SmoothDamp(0, 1, velocity, 0.5f, 0.125f);
  float x = 0.5f;
  float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  // change is current minus target, hence negative. The step yields a value of about 0.091 and a
  // velocity of about 1.21, well short of the overshoot branch.
  float change = -1;
  float temp = (0 + 4 * change) * 0.125f;
  EXPECT_NEAR(v, 1 + (change + temp) * exp, 1e-6f);
  EXPECT_NEAR(velocity, (0 - 4 * temp) * exp, 1e-6f);
}

TEST(Interpolation, SmoothDampSettlesWithoutOvershootAndHonoursTheSpeedLimit) {
  float value = 0, velocity = 0, highest = 0;
  // 200 steps of 1/64 s make about 3.1 s, some 31 smoothing times, so the value has long settled.
  for (int i = 0; i < 200; ++i) {
    value = Mathf::SmoothDamp(value, 1, velocity, 0.1f, 1.0f / 64);
    highest = std::max(highest, value);
  }
  EXPECT_LE(highest, 1.0f);
  EXPECT_NEAR(value, 1, 1e-4f);

  Vector3 pos, vel;
  pos = SmoothDamp(pos, Vector3(100, 0, 0), vel, 1, 0.25f, 2);  // at most 2 units/s x 1 s of change
  // The limit moves the aimed-for point to x = 2, and one step covers only part of that way, to
  // about 0.18.
  EXPECT_LT(pos.x, 2.0f);
  Vector3 p2, v2;
  // Three unequal components check that the shared vector form settles on all axes together.
  for (int i = 0; i < 400; ++i) p2 = SmoothDamp(p2, Vector3(1, 2, 3), v2, 0.05f, 1.0f / 64);
  EXPECT_TRUE(Approximately(p2, Vector3(1, 2, 3)));
  float still = 0, sv = 0;
  EXPECT_EQ(Mathf::SmoothDamp(0.5f, 1, sv, 0.1f, 0), 0.5f) << "no time, no move";
  (void)still;
}

TEST(Interpolation, DeltaAngleIsTheSignedShortestTurn) {
  struct Case {
    float current, target, expected;
  };
  // Includes both directions of a half turn, which give +180, the first angle past it (181 becomes
  // -179), and starting angles several turns out.
  for (auto [current, target, expected] : std::initializer_list<Case>{
           {0, 10, 10}, {10, 0, -10}, {350, 0, 10}, {0, 350, -10}, {20, 0, -20}, {-20, 0, 20}, {0, 180, 180},
           {180, 0, 180}, {0, 181, -179}, {720, 30, 30}, {1080, -30, -30}})
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(current, target), expected) << current << " to " << target;
}

TEST(Interpolation, SmoothDampAngleTurnsTheShortWayAndSettles) {
  // From 350 towards 0 it turns up through 360, never down through 180.
  float v = 0;
  float a = 350;
  float first = Mathf::SmoothDampAngle(a, 0, v, 0.3f, 0.02f);
  EXPECT_GT(first, 350);
  // A separate velocity is needed because `v` was already changed by the first step; both calls
  // must start from rest to compare equal.
  float plain = 0;
  EXPECT_FLOAT_EQ(first, Mathf::SmoothDamp(350, 360, plain, 0.3f, 0.02f));
  a = first;
  for (int i = 0; i < 300; ++i) a = Mathf::SmoothDampAngle(a, 0, v, 0.3f, 0.02f);
  // The angle settles at 360 and is not wrapped to 0, though the remaining turn to 0 is nil.
  EXPECT_NEAR(a, 360, 1e-3f);
  EXPECT_NEAR(Mathf::DeltaAngle(a, 0), 0, 1e-3f);
  // Speed left over from the previous motion would otherwise carry into this one.
  v = 0;
  EXPECT_LT(Mathf::SmoothDampAngle(10, 0, v, 0.3f, 0.02f), 10);
}

TEST(AnimationCurve, EvaluatesWithHermiteInterpolationAndClampsOutside) {
  AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
  EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(line.Evaluate(3), 2);

  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // Works out to 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(ease.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-6f);  // 3s^2 - 2s^3

  // Slopes: h10 and h11 terms.
  AnimationCurve bump({Keyframe{0, 0, 0, 4}, Keyframe{1, 0, -4, 0}});
  float s = 0.5f;
  float expected = (s * s * s - 2 * s * s + s) * 4 + (s * s * s - s * s) * -4;
  EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), expected);

  AnimationCurve step({Keyframe{0, 1, 0, INFINITY}, Keyframe{1, 3, 0, 0}});
  // Just before the next key the step still reads 1, with no blend towards 3.
  EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 1);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0);
}

TEST(AnimationCurve, ReadsBothKeyShapesAndRejectsOthers) {
  AnimationCurve c;
  // The keys arrive out of order and with different lengths, so one input covers both sorting and
  // omitted slopes.
  ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys": [[1, 2], [0, 0, 0, 1]]})"), c));
  ASSERT_EQ(c.length(), 2);
  EXPECT_FLOAT_EQ(c.keys()[0].time, 0) << "sorted by time";
  EXPECT_FLOAT_EQ(c.keys()[0].outTangent, 1);
  ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(R"([{"time": 0, "value": 5}])"), c));
  // With a single key every time reads its value; this also shows that the second read replaced
  // the earlier two keys.
  EXPECT_FLOAT_EQ(c.Evaluate(10), 5);
  // In turn: no "keys" member, too few numbers, a non-numeric time, a missing required time, and a
  // value that is neither object nor array.
  for (const char* bad : {R"({"nokeys": 1})", R"([[1]])", R"([["a", 1]])", R"([{"value": 1}])", R"(3)"}) {
    // Starts with two keys so that a failed read which touched the curve would show in its length.
    AnimationCurve keep = AnimationCurve::Linear(0, 0, 1, 1);
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(bad), keep)) << bad;
    EXPECT_EQ(keep.length(), 2) << bad;
  }
}

}  // namespace
}  // namespace engine
