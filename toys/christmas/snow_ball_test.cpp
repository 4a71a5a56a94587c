/*
 * Follows one ball from the "SnowBall" prefab through its life: unarmed, armed, landed and
 * destroyed. The random drift is replaced by a fixed one so that the depth limit is reached before
 * the floor.
 */
#include "toys/christmas/snow_ball.h"

#include <gtest/gtest.h>

#include "engine/time.h"
#include "toys/testing/toy_fixture.h"

namespace {

using engine::Vector3;

class SnowBallTest : public toys::testing::ToyFixture {};

TEST_F(SnowBallTest, AnArmedBallDriftsNoNearerThanDepthMinusThreeHitsTheFloorOnceAndIsGoneInItsTime) {
  engine::GameObject* go = engine::Content::Instantiate(engine::Prefab::Load("SnowBall"), Vector3{2, 4, -2.5f});
  ASSERT_NE(go, nullptr);
  // The reference turns false when the object is destroyed, which makes the end of the ball
  // observable.
  engine::Ref<engine::GameObject> ref(go);
  auto* ball = go->GetComponent<SnowBall>();
  EXPECT_FLOAT_EQ(ball->offset, 0.25f) << "its collider's radius";
  EXPECT_GE(ball->sideForce, -1.5f);
  EXPECT_LE(ball->sideForce, 1.0f);
  // The fastest drift toward the viewer needs a third of a second to cover the 0.5 from -2.5 to
  // -3.
  ball->sideForce = -1.5f;
  ball->rb->SetSimulated(true);
  Step(8);
  EXPECT_FLOAT_EQ(go->transform()->position().z, -2.5f) << "not armed: no drift";
  ball->EnableCollision();
  double hitAt = -1;
  float lowestDepth = 0;
  // The frame limit keeps a ball that never lands from hanging the test.
  for (int i = 0; i < 256 && hitAt < 0; ++i) {
    Step();
    lowestDepth = std::min(lowestDepth, go->transform()->position().z);
    if (ball->hasHitGround()) hitAt = engine::Time::time();
  }
  ASSERT_GE(hitAt, 0);
  EXPECT_FLOAT_EQ(lowestDepth, SnowBall::MIN_DEPTH);
  Vector3 at = go->transform()->position();
  EXPECT_FLOAT_EQ(at.z, -3);
  EXPECT_NEAR(at.y - ball->offset, World::FloorY(-3), 0.2f) << "on the floor of its depth";
  EXPECT_EQ(ball->spriteRend->sprite, "SnowballBroken");
  EXPECT_FALSE(ball->rb->simulated());
  float life = ball->disappearAfter();
  EXPECT_GE(life, 1);
  EXPECT_LE(life, 3);
  // Two frames before the end the ball must still exist; the three frames stepped below carry it
  // one frame past the end.
  StepSeconds(life - 2 * FRAME);
  ASSERT_TRUE(ref) << "still fading";
  EXPECT_EQ(go->transform()->position(), at) << "lies still";
  EXPECT_GT(ball->spriteRend->color.a, 0);
  EXPECT_EQ(HeardSounds("SnowballHitGround_01").size(), 1u) << "one floor hit";
  StepSeconds(3 * FRAME);
  EXPECT_FALSE(ref) << "gone after its time";
}

}  // namespace
