/*
 * Follows an activity from `Start` through coming up to `Close`, checking it against the engine's
 * frame count and the messages a scene component receives. The fixture's `Step` runs frames, while
 * `RunUntilClosed` and `AdvanceTime` pass device time without any. The time spent away gathers
 * until `TakeTimeAway` collects it, and the test adds it to the next frame itself.
 */
#include "platform/full_screen_activity.h"

#include "engine/testing/engine_fixture.h"

namespace platform {
namespace {

// Records the application's focus and pause changes with the frame they came in.
class Lifecycle : public engine::Component {
 public:
  // The frame number is part of each entry, so comparing one list checks both the order of the
  // messages and the frame they came in.
  void OnApplicationFocus(bool focus) override { got.push_back(std::string(focus ? "focus" : "blur") + Frame()); }
  void OnApplicationPause(bool paused) override { got.push_back(std::string(paused ? "pause" : "resume") + Frame()); }
  static std::string Frame() { return "@" + std::to_string(engine::Time::frameCount()); }
  std::vector<std::string> got;
};

class FullScreenActivityTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene(R"({"objects": [{"name": "Game"}]})");
    lifecycle = engine::GameObject::Find("Game")->AddComponent<Lifecycle>();
    // Runs frame 1 here, which makes a test's first own step frame 2.
    Step(1);
  }
  Lifecycle* lifecycle = nullptr;
};

TEST_F(FullScreenActivityTest, TheGamePausesAtTheEndOfTheFrameAndResumesWhenTheActivityCloses) {
  double played = 0;
  ASSERT_TRUE(FullScreenActivity::Start("Ad", [&](double seconds) {
    played += seconds;
    if (played >= 2) FullScreenActivity::Close();
  }));
  EXPECT_TRUE(FullScreenActivity::IsPending());
  // A pending activity already holds the single slot, so a second request is refused before the
  // first has come up.
  EXPECT_FALSE(FullScreenActivity::Start("Second", [](double) {}));
  EXPECT_TRUE(lifecycle->got.empty());  // nothing happens during the call

  Step(1);  // frame 2: the activity comes up at its end
  EXPECT_TRUE(FullScreenActivity::IsOpen());
  EXPECT_EQ(lifecycle->got, (std::vector<std::string>{"blur@2", "pause@2"}));

  long frames = engine::Time::frameCount();
  double passed = FullScreenActivity::RunUntilClosed(0.25);
  // Eight steps of 0.25 bring `played` to 2, where the callback closes the activity and ends the
  // run.
  EXPECT_DOUBLE_EQ(passed, 2.0);
  EXPECT_EQ(engine::Time::frameCount(), frames);  // no frames while the game is covered
  EXPECT_FALSE(FullScreenActivity::IsOpen());
  EXPECT_EQ(lifecycle->got, (std::vector<std::string>{"blur@2", "pause@2", "resume@2", "focus@2"}));

  // The first frame after the resume carries the time spent away.
  double before = engine::Time::realtimeSinceStartup();
  EXPECT_DOUBLE_EQ(FullScreenActivity::PendingTimeAway(), 2.0);
  Step(1, FRAME + FullScreenActivity::TakeTimeAway());
  EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartup() - before, 2.0 + FRAME);
  // Taking the time empties it, so it cannot be added to two frames.
  EXPECT_DOUBLE_EQ(FullScreenActivity::TakeTimeAway(), 0.0);
}

TEST_F(FullScreenActivityTest, APendingActivityClosedBeforeItCameUpPausesNothing) {
  ASSERT_TRUE(FullScreenActivity::Start("Ad", [](double) {}));
  FullScreenActivity::Close();
  Step(2);
  EXPECT_FALSE(FullScreenActivity::IsOpen());
  EXPECT_TRUE(lifecycle->got.empty());
  EXPECT_TRUE(FullScreenActivity::Start("Next", [](double) {}));
}

TEST_F(FullScreenActivityTest, TimePassesOnlyUnderAnOpenActivity) {
  FullScreenActivity::AdvanceTime(5);
  EXPECT_DOUBLE_EQ(FullScreenActivity::PendingTimeAway(), 0.0);
  ASSERT_TRUE(FullScreenActivity::Start("Ad", [](double) {}));
  Step(1);
  EXPECT_DOUBLE_EQ(FullScreenActivity::RunUntilClosed(1, 10), 10.0);  // never closes by itself: the limit ends it
  EXPECT_TRUE(FullScreenActivity::IsOpen());
  EXPECT_DOUBLE_EQ(FullScreenActivity::OpenSeconds(), 10.0);
  FullScreenActivity::Close();
  // Closing sends the resume before the focus, so focus is the last entry.
  EXPECT_EQ(lifecycle->got.back(), "focus@" + std::to_string(engine::Time::frameCount()));
}

}  // namespace
}  // namespace platform
