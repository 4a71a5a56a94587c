#include "minigames/football/football_rules.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random.h"

namespace {

using engine::Vector2;
using engine::Vector3;

football::LevelChoice Choose(int levels, int wins, std::optional<int> last) {
  return football::ChooseLevel(levels, wins, last ? &*last : nullptr);
}

// The campaign plays the level at the win count; its start is announced only when the previous visit played
// another level (a never-saved last level counts as −1), and a damaged negative count plays the first level.
TEST(FootballLevelChoice, TheCampaignPlaysTheLevelAtTheWinCount) {
  struct Case {
    int wins;
    std::optional<int> last;
    int index;
    bool started;
  } cases[] = {
      {12, std::nullopt, 12, true},  // first visit of this level
      {12, 11, 12, true},            // the previous visit won level 11
      {12, 12, 12, false},           // the previous visit lost level 12
      {0, std::nullopt, 0, true},    // a fresh install
      {0, 0, 0, false},
      {-3, std::nullopt, 0, true},   // a negative count reads as 0
      {-3, 0, 0, false},
      {29, 28, 29, true},            // the campaign's last level
  };
  for (const Case& c : cases) {
    football::LevelChoice choice = Choose(30, c.wins, c.last);
    std::string at = "wins " + std::to_string(c.wins) + " last " + (c.last ? std::to_string(*c.last) : "none");
    EXPECT_TRUE(choice.campaign) << at;
    EXPECT_EQ(choice.index, c.index) << at;
    EXPECT_EQ(choice.started, c.started) << at;
  }
}

// After the campaign every visit draws from the last 15 levels (15 to 29 of 30), never the previous one;
// every other level of the pool can come. A never-saved last level counts as 0, outside the pool.
TEST(FootballLevelChoice, AfterTheCampaignADrawFromTheLastFifteenNeverThePreviousOne) {
  for (int wins : {30, 31, 500}) {
    for (std::optional<int> last : std::vector<std::optional<int>>{15, 22, 29, std::nullopt, 3}) {
      std::set<int> seen;
      for (uint64_t seed = 1; seed <= 400; seed++) {
        engine::Random::InitState(seed);
        football::LevelChoice choice = Choose(30, wins, last);
        ASSERT_FALSE(choice.campaign);
        ASSERT_FALSE(choice.started);
        ASSERT_GE(choice.index, 15);
        ASSERT_LE(choice.index, 29);
        if (last) {
          ASSERT_NE(choice.index, *last) << "wins " << wins;
        }
        seen.insert(choice.index);
      }
      std::set<int> expected;
      for (int i = 15; i <= 29; i++)
        if (!last || i != *last) expected.insert(i);
      EXPECT_EQ(seen, expected) << "wins " << wins << " last " << (last ? std::to_string(*last) : "none");
    }
  }
}

// Fewer levels than the pool: the draw starts at 0; a single level is played again rather than drawn for
// ever; no levels at all give level 0.
TEST(FootballLevelChoice, ShortLevelListsStayInRangeAndEnd) {
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 200; seed++) {
    engine::Random::InitState(seed);
    seen.insert(Choose(4, 4, 2).index);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 3}));
  EXPECT_EQ(Choose(1, 1, 0).index, 0);
  EXPECT_EQ(Choose(0, 0, std::nullopt).index, 0);
  EXPECT_FALSE(Choose(0, 0, std::nullopt).campaign);
}

TEST(FootballLevelChoice, EventNamesCarryTheVersionTextAndTheLevel) {
  EXPECT_EQ(football::LevelEventName(1002003, 12, "started"), "v1_2_3_football_lvl_12_started");
  EXPECT_EQ(football::LevelEventName(2000010, 0, "won"), "v2_0_10_football_lvl_0_won");
}

// A shot flies to the tapped height inside the mouth, to the corner beyond it, along the slanted mouth.
TEST(FootballShot, TheTargetIsClampedToTheGoalMouth) {
  const Vector3 bottom{10, -1, 0}, top{11, 3, 0};
  struct Case {
    float y;
    Vector3 target;
  } cases[] = {
      {5, {11, 3, 90}},      // above the mouth: the top corner
      {-4, {10, -1, 90}},    // below it: the bottom corner
      {1, {10.5f, 1, 90}},   // halfway up: halfway across the slant
      {3, {11, 3, 90}},
      {-1, {10, -1, 90}},
  };
  for (const Case& c : cases) {
    Vector3 t = football::ShotTarget({12, c.y}, bottom, top, 90);
    EXPECT_FLOAT_EQ(t.x, c.target.x) << c.y;
    EXPECT_FLOAT_EQ(t.y, c.target.y) << c.y;
    EXPECT_FLOAT_EQ(t.z, c.target.z) << c.y;
  }
}

TEST(FootballCamera, TheHalfHeightFollowsTheAspectUnclamped) {
  struct Case {
    float aspect, size;
  } cases[] = {{1.3f, 10.5f}, {2, 8}, {2.5f, 6.2142857f}, {1, 11.571428f}};
  for (const Case& c : cases) EXPECT_NEAR(football::CameraHalfHeight(c.aspect), c.size, 1e-4) << c.aspect;
}

// The ball of a continue starts at the icon just lost: the first hidden one after the shown ones.
TEST(FootballContinue, TheBallStartsAtTheIconJustLost) {
  struct Case {
    std::vector<bool> shown;
    int icon;
  } cases[] = {
      {{true, true, false}, 2},
      {{true, false, false}, 1},
      {{false, false, false}, 0},
      {{true, true, true}, 2},
      {{}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(football::BallStartIcon(c.shown), c.icon) << ::testing::PrintToString(c.shown);
}

// A level speed of 0 gives a whole speed from 3 to 8, each of them possible; any other speed stays.
TEST(FootballGnome, ASpawnedGnomeWithoutASpeedRunsAtThreeToEight) {
  std::set<float> seen;
  for (uint64_t seed = 1; seed <= 300; seed++) {
    engine::Random::InitState(seed);
    seen.insert(football::HorizontalGnomeSpeed(0));
  }
  EXPECT_EQ(seen, (std::set<float>{3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(football::HorizontalGnomeSpeed(4.5f), 4.5f);
}

// A quarter turn clockwise every 2 s: still for the first second of each cycle, eased over the second.
TEST(FootballObstacle, TheRotatingObstacleTurnsAQuarterEveryTwoSeconds) {
  struct Case {
    double t;
    float angle;
  } cases[] = {{0, 0}, {1, 0}, {1.5, -45}, {2, -90}, {3, -90}, {3.5, -135}, {4, -180}, {9, -360}};
  for (const Case& c : cases) EXPECT_NEAR(football::RotatingObstacleAngle(c.t), c.angle, 1e-3) << c.t;
}

}  // namespace

namespace {

// A sine gnome runs left at its speed along the curve, keeping to the curve's shape from where it started.
TEST(FootballGnome, ASineGnomeRunsLeftAlongItsCurveAtItsSpeed) {
  for (float phase : {0.0f, 0.5f}) {
    football::SineMotion motion;
    motion.phase = phase;
    const float dt = 1.0f / 64;
    engine::Vector3 at{0, 0, 0};
    for (int frame = 0; frame < 64 * 4; frame++) {
      engine::Vector3 step = motion.Step(dt);
      ASSERT_NEAR(step.Magnitude(), 5 * dt, 1e-4) << frame;
      ASSERT_LT(step.x, 0) << frame;
      at += step;
      ASSERT_NEAR(at.y, motion.Height(at.x) - motion.Height(0), 0.05) << "phase " << phase << " frame " << frame;
    }
    EXPECT_LT(at.x, -5) << "4 s at 5 units a second along a curve cover more than 5 units leftwards";
  }
}

}  // namespace

namespace {

TEST(FootballPlayer, TheIdleFollowsTheBallsSide) {
  using football::PlayerIdle;
  struct Case {
    float degrees;
    PlayerIdle idle;
  } cases[] = {{0, PlayerIdle::IdleRight},   {80, PlayerIdle::IdleRight}, {-80, PlayerIdle::IdleRight},
               {80.5f, PlayerIdle::Idle},    {95, PlayerIdle::Idle},      {-90, PlayerIdle::Idle},
               {95.5f, PlayerIdle::IdleLeft}, {180, PlayerIdle::IdleLeft}, {-120, PlayerIdle::IdleLeft}};
  for (const Case& c : cases) EXPECT_EQ(football::IdleTowards(c.degrees), c.idle) << c.degrees;
}

TEST(FootballGnome, TheAngleToTheBallIsUnsignedAndTheViewEdgeActivates) {
  EXPECT_NEAR(football::AngleTo({0, 0}, {1, 1}), 45, 1e-4);
  EXPECT_NEAR(football::AngleTo({0, 0}, {1, -1}), 45, 1e-4);
  EXPECT_NEAR(football::AngleTo({0, 0}, {-1, -1}), 135, 1e-4);
  // View right edge at 10 + 8 = 18: a gnome at 20 is exactly 2 beyond it and waits; at 19.9 it moves.
  EXPECT_FALSE(football::GnomeActive(10, 8, 20));
  EXPECT_TRUE(football::GnomeActive(10, 8, 19.9f));
  EXPECT_TRUE(football::GnomeActive(10, 8, -30));
}

// One cheer per approach of the flying ball; again only after it left the 2.5 units or stopped.
TEST(FootballGnome, TheCrowdCheersOncePerApproach) {
  struct Step {
    float distance;
    bool moving;
    bool cheer;
  } steps[] = {
      {5, true, false}, {2.4f, true, true}, {1, true, false}, {2.4f, true, false},  // one approach
      {2.5f, true, false}, {2, true, true},                                           // left, came back
      {2, false, false}, {2, true, true},                                             // stopped, flew again
      {1, false, false}, {1, false, false},                                           // a still ball never
  };
  football::CheerWatch watch;
  int at = 0;
  for (const Step& s : steps) EXPECT_EQ(watch.Step(s.distance, s.moving), s.cheer) << "step " << at++;
}

}  // namespace
