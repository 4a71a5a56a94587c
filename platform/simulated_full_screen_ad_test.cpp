/*
 * Steps ads through their time on screen and compares the handler calls, in order, with an
 * expected list. It also checks the frame count and clocks around an ad, and the plans that Show
 * refuses.
 */
#include "platform/simulated_full_screen_ad.h"

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/testing/engine_fixture.h"
#include "platform/full_screen_activity.h"

namespace platform {
namespace {

class SimulatedFullScreenAdTest : public engine::testing::EngineFixture {
 protected:
  // The handlers write to the fixture's list through its pointer, so they must not run after the
  // test ends. The opening entry also tells whether the game was already paused at that moment.
  SimulatedFullScreenAd::Handlers Recording() {
    SimulatedFullScreenAd::Handlers h;
    h.opened = [this] { got.push_back(std::string("opened") + (engine::Engine::State().paused ? " over the paused game" : "")); };
    h.clicked = [this] { got.push_back("clicked at " + std::to_string(FullScreenActivity::OpenSeconds())); };
    h.closing = [this](bool watched) { got.push_back(watched ? "watched" : "closed early"); };
    return h;
  }
  std::vector<std::string> got;
};

TEST_F(SimulatedFullScreenAdTest, TheAdCoversTheGameForItsSecondsAndTheNextFrameCarriesThem) {
  AdPlan plan;
  plan.seconds = 4;
  plan.click = true;
  ASSERT_TRUE(SimulatedFullScreenAd::Show("Test video", plan, Recording()));
  EXPECT_TRUE(got.empty()) << "nothing during the call";
  // The first ad is still pending here, and that already blocks another.
  EXPECT_FALSE(SimulatedFullScreenAd::Show("Second", plan, Recording())) << "one ad at a time";
  const auto before = engine::WallClock::UtcNow();
  Step();  // it comes up at the end of this frame
  EXPECT_EQ(got, std::vector<std::string>{"opened over the paused game"});
  const long frames = engine::Time::frameCount();
  // Ends when Step reports the close; by then the first frame after the ad has run as well, as the
  // frame count below confirms.
  while (!FullScreenActivity::Step(FRAME)) {
  }
  EXPECT_EQ(engine::Time::frameCount(), frames + 1) << "no frame under the ad, then the one after it";
  EXPECT_DOUBLE_EQ(engine::Time::unscaledDeltaTime(), 4 + FRAME);
  // One frame for the step that brought the ad up, 4 s of ad, and one frame after it. The delta
  // above lacks the first of these because it covers only the frame after the ad.
  EXPECT_DOUBLE_EQ(engine::WallClock::UtcNow().SecondsSince(before), 4 + 2 * FRAME);
  EXPECT_EQ(got, (std::vector<std::string>{"opened over the paused game", "clicked at 2.000000", "watched"}));
  EXPECT_FALSE(SimulatedFullScreenAd::Showing());
  EXPECT_FALSE(engine::Engine::State().paused);
}

TEST_F(SimulatedFullScreenAdTest, PlansThatPutNoAdOnScreenAreTheNetworksToReport) {
  for (AdPlan::Ending ending : {AdPlan::Ending::FailedToShow, AdPlan::Ending::ClosedUnopened}) {
    AdPlan plan;
    plan.ending = ending;
    EXPECT_FALSE(SimulatedFullScreenAd::PutsAdOnScreen(plan));
    EXPECT_FALSE(SimulatedFullScreenAd::Show("Test", plan, Recording()));
  }
  // A refused plan must leave nothing pending that could come up in later frames.
  Step(2);
  EXPECT_TRUE(got.empty());
  EXPECT_FALSE(engine::Engine::State().paused);
  // A close before the end takes the same path with watched false. The plan has no click, so only
  // two entries are expected.
  AdPlan closed;
  closed.ending = AdPlan::Ending::ClosedEarly;
  closed.seconds = 1;
  ASSERT_TRUE(SimulatedFullScreenAd::Show("Test", closed, Recording()));
  Step();
  FullScreenActivity::RunUntilClosed(FRAME);
  EXPECT_EQ(got, (std::vector<std::string>{"opened over the paused game", "closed early"}));
}

}  // namespace
}  // namespace platform
