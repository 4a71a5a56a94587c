#include <gtest/gtest.h>

#include <cmath>

#include "minigames/bubble_shooter/cannon_aim.h"

namespace BubbleShooter {
namespace {

using engine::Vector2;

TEST(BubbleCannonAimTest, AnglesAreClampedAtEightyDegrees) {
  struct Case {
    Vector2 target;
    float barrel;
    float aim;
  };
  const Case cases[] = {
      {{0, 5}, 0, 0},
      {{3, 3}, -45, 45},     // to the right: the barrel turns clockwise, the aim is positive
      {{-3, 3}, 45, -45},
      {{5, 0}, -80, 80},     // straight to the side
      {{-5, 0}, 80, -80},
      {{1, -4}, -80, 80},    // below the cannon
  };
  const Vector2 origin{0, 0};
  for (const Case& c : cases) {
    EXPECT_NEAR(BarrelAngle(c.target + Vector2(2, -1), origin + Vector2(2, -1)), c.barrel, 1e-4f) << c.target.x;
    EXPECT_NEAR(AimAngle(c.target, origin), c.aim, 1e-4f) << c.target.x;
  }
  const Vector2 d = AimDirection(80);
  EXPECT_NEAR(d.x, std::sin(80 * 0.017453292f), 1e-6f);
  EXPECT_GT(d.y, 0);
}

/// Side walls at x = ±2 and, optionally, a bubble row at `ceiling`; the cast point lies on the line.
struct Box {
  float ceiling = 1e9f;
  int casts = 0;
  std::optional<CastHit> operator()(Vector2 o, Vector2 d) {
    ++casts;
    const float wall = d.x > 0 ? 2.0f : -2.0f;
    const float tWall = d.x != 0 ? (wall - o.x) / d.x : 1e9f;
    const float tTop = (ceiling - o.y) / d.y;
    if (tTop <= tWall) return CastHit{o + d * tTop, false};
    if (o.y + d.y * tWall > 100) return std::nullopt;
    return CastHit{o + d * tWall, true};
  }
};

TEST(BubbleCannonAimTest, TrajectoryBouncesAtMostFourTimesAndStopsAtTheFirstBubble) {
  Box open;
  const auto bounced = Trajectory::Trace({0, 0}, AimDirection(60), std::ref(open));
  ASSERT_EQ(bounced.size(), 4u);
  EXPECT_EQ(open.casts, 4);
  EXPECT_NEAR(bounced[0].x, 2.0f, 1e-4f);
  EXPECT_NEAR(bounced[1].x, -2.0f, 1e-4f);
  EXPECT_NEAR(bounced[3].x, -2.0f, 1e-4f);

  Box field{3.0f};
  const auto stopped = Trajectory::Trace({0, 0}, AimDirection(60), std::ref(field));
  ASSERT_EQ(stopped.size(), 2u);  // one wall, then the bubbles
  EXPECT_NEAR(stopped[1].y, 3.0f, 1e-4f);
  EXPECT_EQ(field.casts, 2);

  const auto nothing = Trajectory::Trace({0, 0}, {0, 1}, [](Vector2, Vector2) { return std::optional<CastHit>(); });
  EXPECT_TRUE(nothing.empty());
}

}  // namespace
}  // namespace BubbleShooter
