/*
 * Checks that the element stays inside its bounds, rests after its cycles, and leaves the delay by
 * itself only for a random move.
 */
#include "shell/effects/lerp_position.h"

#include "shell/testing/shell_fixture.h"

namespace {

class LerpPositionTest : public shell::testing::ShellFixture {};

TEST_F(LerpPositionTest, WandersInsideTheBoundsAndStopsAfterItsCycles) {
  auto* canvas = MakeCanvas();
  auto* area = MakeRect("Area", canvas, {500, 500}, {200, 100});
  auto* cloud = MakeRect("Cloud", area->gameObject(), {0, 0}, {10, 10});
  auto* lp = engine::GameObject::Create("Driver")->AddComponent<LerpPosition>();
  lp->obj = cloud;
  lp->bounds = area;
  lp->cycle.lerpCount = 3;
  lp->StartWithDelay(0.25f, LerpPositionState::Random);
  StepSeconds(0.125);
  EXPECT_EQ(lp->lerpState, LerpPositionState::Delay);
  StepSeconds(0.125);
  EXPECT_EQ(lp->lerpState, LerpPositionState::Random);
  bool moved = false;
  // At 64 frames a second and speed 5 a cycle takes 26 frames, so the third ends on frame 78 of
  // the 80.
  for (int i = 0; i < 80; ++i) {  // three cycles of 0.402 s
    Step();
    auto p = cloud->anchoredPosition;
    // Half of the 200 x 100 area: targets are drawn around 0, and blending from a `startPos` of 0
    // cannot go past them.
    EXPECT_LE(std::fabs(p.x), 100.0f);
    EXPECT_LE(std::fabs(p.y), 50.0f);
    if (p.x != 0 || p.y != 0) moved = true;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(lp->cycle.lerpCounter, 3);
  auto rest = cloud->anchoredPosition;
  Step(20);
  EXPECT_EQ(cloud->anchoredPosition, rest) << "stays where it is";
}

TEST_F(LerpPositionTest, DelayWithoutRandomNextStateWaitsForEver) {
  auto* lp = engine::GameObject::Create("Driver")->AddComponent<LerpPosition>();
  // A delay of 0 has passed on the first frame, yet with `Fixed` as the next state `Update` does
  // not leave `Delay`.
  lp->StartWithDelay(0, LerpPositionState::Fixed);
  Step(10);
  EXPECT_EQ(lp->lerpState, LerpPositionState::Delay);
  lp->nextLerpState = LerpPositionState::Random;
  lp->StartDelayedLerp();
  EXPECT_EQ(lp->lerpState, LerpPositionState::Random);
  EXPECT_TRUE(LogContains("LerpPosition: Driver has no bounds rectangle"));
}

}  // namespace
