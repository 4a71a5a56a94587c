/*
 * Checks when a routine that awaits the end of a frame is resumed, relative to the frame's own
 * steps. A waiter component logs each hook and each resume with the frame number, and the tests
 * compare that log after stepping the engine. They cover a single wait, repeated waits, a wait
 * begun between frames, and a waiter that is stopped or destroyed while it waits.
 */
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/routine.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

// Notes its frame hooks and its routine's resumes with the frame number, and the post-frame work as "Post".
class EndOfFrameWaiter : public Component {
 public:
  std::vector<std::string> log;
  int waits = 1;
  bool startInUpdate = true;
  RoutineHandle handle;

  void Update() override {
    Note("Update");
    // The flag is cleared before the start, so later frames do not launch a second routine and the
    // log holds the resumes of one run.
    if (startInUpdate) {
      startInUpdate = false;
      handle = StartCoroutine(Run());
    }
  }
  void LateUpdate() override { Note("Late"); }
  Routine Run() {
    for (int i = 0; i < waits; ++i) {
      co_await WaitForEndOfFrame{};
      Note("Resumed");
    }
  }
  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

class EndOfFrameTest : public testing::EngineFixture {
 protected:
  EndOfFrameWaiter* Make(int waits, bool startInUpdate = true) {
    auto* w = GameObject::Create("W")->AddComponent<EndOfFrameWaiter>();
    w->waits = waits;
    w->startInUpdate = startInUpdate;
    // Subscribed through the engine rather than called by a hook, so the log shows where
    // post-frame work falls between "Late" and "Resumed".
    post_ = Engine::postFrame().Subscribe([w] { if (w) w->Note("Post"); });
    return w;
  }
  void TearDown() override {
    // The callback captures a raw pointer to the waiter, so it is dropped before the fixture tears
    // down.
    post_.Reset();
    EngineFixture::TearDown();
  }
  Subscription post_;
};

TEST_F(EndOfFrameTest, TheRoutineResumesInItsOwnFrameAfterTheLateStepsAndThePostFrameWork) {
  EndOfFrameWaiter* w = Make(1);
  Step();
  EXPECT_EQ(w->log, (std::vector<std::string>{"Update@1", "Late@1", "Post@1", "Resumed@1"}));
  EXPECT_FALSE(w->handle.IsRunning());
  Step();
  EXPECT_EQ(w->log.back(), "Post@2") << "it ended: nothing more is resumed";
  // Four entries from frame 1 plus Update, Late and Post of frame 2 make seven; an eighth would be
  // a stray resume.
  EXPECT_EQ(w->log.size(), 7u);
}

// The second wait starts while frame 1's end-of-frame work is running. It must not be served in
// that same pass, or all three resumes would carry "@1".
TEST_F(EndOfFrameTest, WaitingAgainFromTheEndOfTheFrameWaitsForTheNextFramesEnd) {
  EndOfFrameWaiter* w = Make(3);
  Step(3);
  EXPECT_EQ(w->log, (std::vector<std::string>{"Update@1", "Late@1", "Post@1", "Resumed@1",  //
                                              "Update@2", "Late@2", "Post@2", "Resumed@2",  //
                                              "Update@3", "Late@3", "Post@3", "Resumed@3"}));
  EXPECT_FALSE(w->handle.IsRunning());
}

TEST_F(EndOfFrameTest, AWaitBegunOutsideAFrameEndsWithTheNextFrame) {
  EndOfFrameWaiter* w = Make(1, false);
  RoutineHandle h = w->StartCoroutine(w->Run());
  // Starting the routine between frames logs nothing: it is parked at its wait until a frame has
  // run.
  EXPECT_TRUE(w->log.empty());
  Step();
  EXPECT_EQ(w->log, (std::vector<std::string>{"Update@1", "Late@1", "Post@1", "Resumed@1"}));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(EndOfFrameTest, AStoppedOrDestroyedWaiterIsNotResumed) {
  // Stopped in its late step: the queued resume finds it stopped.
  struct Stopper : EndOfFrameWaiter {
    // The base hook runs first so that "Late" is still logged before the routine is stopped.
    void LateUpdate() override {
      EndOfFrameWaiter::LateUpdate();
      StopCoroutine(handle);
    }
  };
  auto* s = GameObject::Create("S")->AddComponent<Stopper>();
  Step(2);
  // No "Post" appears because this waiter is not built by Make, which adds that subscription. The
  // missing "Resumed" is what is being tested.
  EXPECT_EQ(s->log, (std::vector<std::string>{"Update@1", "Late@1", "Update@2", "Late@2"}));
  Destroy(s->gameObject());

  // Destroyed in the frame it waits: the destruction runs before the end-of-frame work.
  static int doomedResumes;
  // A local class cannot use the function's automatic variables, hence a static counter. It is set
  // to zero here because a static keeps its value if the test runs again in the same process.
  doomedResumes = 0;
  struct Doomed : Component {
    RoutineHandle handle;
    void Update() override {
      if (!handle.IsRunning()) handle = StartCoroutine(Run());
    }
    void LateUpdate() override { Destroy(gameObject()); }
    Routine Run() {
      co_await WaitForEndOfFrame{};
      ++doomedResumes;
    }
  };
  auto* d = GameObject::Create("D")->AddComponent<Doomed>();
  Step();
  RoutineHandle h = d->handle;
  Step();
  EXPECT_EQ(doomedResumes, 0);
  EXPECT_FALSE(h.IsRunning());
}

}  // namespace
}  // namespace engine
