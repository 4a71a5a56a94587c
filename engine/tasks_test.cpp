#include "engine/tasks.h"

#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

class TasksTest : public testing::EngineFixture {};

TEST_F(TasksTest, DelayIsDoneOnTheFrameThatReachesItsTimeAndContinuesInThatFrame) {
  Step(1);
  TaskHandle delay = TaskPool::Delay(0.5);
  long continuedOn = -1;
  delay->ContinueOnMain([&] { continuedOn = Time::frameCount(); });
  EXPECT_EQ(TaskPool::Pending(), 0);  // no worker waits for it

  Step(31, 1.0 / 64);  // 31/64 s: not yet
  EXPECT_FALSE(delay->IsDone());
  EXPECT_EQ(continuedOn, -1);
  Step(1, 1.0 / 64);  // 32/64 s = 0.5 s
  EXPECT_TRUE(delay->IsDone());
  EXPECT_EQ(continuedOn, Time::frameCount());
}

TEST_F(TasksTest, DelayOfNothingIsDoneAtOnce) {
  bool continued = false;
  TaskHandle delay = TaskPool::Delay(0);
  EXPECT_TRUE(delay->IsDone());
  delay->ContinueOnMain([&] { continued = true; });
  EXPECT_TRUE(continued);
}

TEST_F(TasksTest, ALongFrameCompletesTheDelayOnce) {
  int runs = 0;
  TaskPool::Delay(5)->ContinueOnMain([&] { ++runs; });
  Step(1, 30);
  Step(3);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace engine
