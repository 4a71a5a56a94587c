/*
 * Compares three ways to end an object after a time, and checks that a tagged object outlives a
 * scene load while its copy does not. The `Ref` handles turn false once their object is destroyed.
 */
#include "shell/effects/destroy_object.h"

#include "shell/effects/destroy_self.h"
#include "shell/effects/destroy_timer.h"
#include "shell/effects/dont_destroy.h"
#include "shell/testing/shell_fixture.h"

namespace {

class DestroyObjectTest : public shell::testing::ShellFixture {};

TEST_F(DestroyObjectTest, EachDestroysItsObjectWhenItsTimeIsUp) {
  auto* a = engine::GameObject::Create("Poof");
  a->AddComponent<DestroyObject>()->DestroyAfter(0.25f);
  auto* b = engine::GameObject::Create("Spark");
  b->AddComponent<DestroySelf>()->timer = 0.25f;
  auto* c = engine::GameObject::Create("Label");
  auto* timer = c->AddComponent<DestroyTimer>();
  engine::Ref<engine::GameObject> ra(a), rb(b), rc(c);
  // Twice the time the other two need, so the third is shown to stay idle until it is told to
  // count.
  StepSeconds(0.5);
  EXPECT_TRUE(rc) << "a destroy timer waits for DestroyIn";
  timer->DestroyIn(0.25f);
  StepSeconds(0.125);
  EXPECT_TRUE(rc);
  StepSeconds(0.125);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  EXPECT_FALSE(rc);
}

TEST_F(DestroyObjectTest, DestroySelfEndsOnTheFrameItsTimerRunsOut) {
  auto* b = engine::GameObject::Create("Spark");
  b->AddComponent<DestroySelf>()->timer = 0.125f;
  engine::Ref<engine::GameObject> rb(b);
  // Frames last 1/64 s: seven leave 0.015625 on the timer, and the eighth brings it to exactly 0.
  Step(7);
  EXPECT_TRUE(rb);
  Step(1);
  EXPECT_FALSE(rb);
}

TEST_F(DestroyObjectTest, DontDestroyKeepsTheFirstAndDropsALaterCopyAtOnce) {
  const char* scene = R"({"objects": [{"name": "Music", "tag": "MusicPlayer", "components": [{"type": "DontDestroy"}]}]})";
  LoadScene(scene, "Start");
  engine::Ref<engine::GameObject> first(engine::GameObject::FindWithTag("MusicPlayer"));
  ASSERT_TRUE(first);
  LoadScene(scene, "Game");
  EXPECT_TRUE(first) << "survives the load";
  // The test steps no frame after the load, so a destruction put off until later would show up
  // here.
  EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("MusicPlayer").size(), 1u) << "the copy is gone at once";
  EXPECT_EQ(engine::GameObject::FindWithTag("MusicPlayer"), first.get());
}

}  // namespace
