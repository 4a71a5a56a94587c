#include "engine/tasks.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/process_state.h"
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

// At the end of a process every task still queued runs before the workers go (a write may still queue the
// next one), and nothing is taken after: a late task is refused with a log line, done and faulted, and never
// runs. A fresh process has a working pool again.
TEST_F(TasksTest, StopRunsEveryQueuedTaskThenRefusesWork) {
  std::atomic<int> ran{0};
  std::atomic<bool> chainedRan{false};
  for (int i = 0; i < 12; ++i)
    TaskPool::Run([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      ++ran;
    });
  TaskPool::Run([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    TaskPool::Run([&] { chainedRan = true; });
  });
  TaskPool::Stop();
  EXPECT_EQ(ran.load(), 12);
  EXPECT_TRUE(chainedRan.load());
  EXPECT_EQ(TaskPool::Pending(), 0);
  EXPECT_TRUE(TaskPool::Stopped());

  bool lateRan = false, continued = false;
  TaskHandle late = TaskPool::Run([&] { lateRan = true; });
  EXPECT_TRUE(late->IsDone());
  EXPECT_TRUE(late->IsFaulted());
  EXPECT_EQ(late->Error(), "the task pool is stopped");
  EXPECT_TRUE(LogContains("TaskPool: stopped, task refused"));
  late->ContinueOnMain([&] { continued = true; });
  EXPECT_TRUE(continued) << "whoever waits on a refused task is not left waiting";
  TaskPool::WaitIdle();
  EXPECT_FALSE(lateRan);
  EXPECT_EQ(TaskPool::Pending(), 0);

  ProcessState::ResetAll();
  EXPECT_FALSE(TaskPool::Stopped());
  std::atomic<bool> freshRan{false};
  TaskHandle fresh = TaskPool::Run([&] { freshRan = true; });
  TaskPool::WaitIdle();
  EXPECT_TRUE(freshRan.load());
  EXPECT_FALSE(fresh->IsFaulted());
}

// The end of a process as the host makes it: the run's services are torn down and the pool stops with
// nothing left to run.
TEST_F(TasksTest, EndProcessLeavesNoTaskToRun) {
  std::atomic<int> ran{0};
  for (int i = 0; i < 4; ++i)
    TaskPool::Run([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      ++ran;
    });
  ProcessState::EndProcess();
  EXPECT_EQ(ran.load(), 4);
  EXPECT_TRUE(TaskPool::Stopped());
  EXPECT_TRUE(TaskPool::Run([] {})->IsFaulted());
}

}  // namespace
}  // namespace engine
