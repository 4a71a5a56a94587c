/*
 * Runs the simulated SDK through the same `Sdk()` interface the game uses and compares the events
 * it reports, often to the exact frame. The fixture starts the SDK and gives both formats
 * callbacks that append strings such as "v5 shown" to one shared list, which tests empty with
 * `Take`. Fills and ad plans are set before the `Load` or `Play` that uses them. Time moves in two
 * ways: `Step` and `StepSeconds` run game frames, while `FullScreenActivity` moves the ad that
 * covers the paused game.
 */
#include "platform/superawesome/simulated_super_awesome.h"

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/testing/engine_fixture.h"
#include "platform/full_screen_activity.h"
#include "platform/simulated_ad_plan.h"

namespace platform::superawesome {
namespace {

using Sim = SimulatedSuperAwesome;

// The enum value is the index, so the names must keep the order of `SAEvent`: `AdShown` is 4 and
// gives "shown". A new enumerator needs its name at the same position.
std::string Name(SAEvent e) {
  static const char* names[] = {"loaded", "empty", "failed to load", "already loaded", "shown",
                                "failed to show", "clicked", "ended", "closed"};
  return names[static_cast<int>(e)];
}

class SimulatedSuperAwesomeTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Sdk().Init(true);
    // Both formats use the same placement numbers, so the "i" or "v" prefix is what tells their
    // events apart in the one list.
    Sdk().Interstitials().SetCallback([this](int id, SAEvent e) { events.push_back("i" + std::to_string(id) + " " + Name(e)); });
    Sdk().Videos().SetCallback([this](int id, SAEvent e) { events.push_back("v" + std::to_string(id) + " " + Name(e)); });
  }
  // Hands over the list and leaves it empty, so the next check sees only what was reported since
  // this one.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  // Waits out the whole load time and drops the load event, leaving a test with a held video and
  // an empty list.
  void LoadVideo(int id) {
    Sdk().Videos().Load(id);
    StepSeconds(Sim::LOAD_SECONDS);
    Take();
  }
  std::vector<std::string> events;
};

TEST_F(SimulatedSuperAwesomeTest, ConfigurationCallsAreRecorded) {
  auto& videos = Sdk().Videos();
  videos.SetConfigurationProduction();
  videos.DisableTestMode();
  videos.SetOrientationLandscape();
  videos.DisableCloseButton();
  auto seen = Sim::Seen();
  EXPECT_TRUE(seen.initialized && seen.loggingEnabled);
  EXPECT_TRUE(seen.videos.production);
  EXPECT_FALSE(seen.videos.testMode);
  EXPECT_EQ(seen.videos.orientation, Sim::Orientation::Landscape);
  EXPECT_EQ(seen.videoCloseButton, Sim::CloseButton::Disabled);
  EXPECT_EQ(seen.interstitials.orientation, Sim::Orientation::Any) << "each format has its own configuration";
}

TEST_F(SimulatedSuperAwesomeTest, LoadsAreAnsweredPerPlacementAfterTheLoadTime) {
  Sim::SetPlacementFill(2, AdFill::NoFill);
  Sim::SetPlacementFill(3, AdFill::Error);
  for (int id : {1, 2, 3, 0}) Sdk().Interstitials().Load(id);
  // Stops one frame short of the load time to show that nothing comes early; the next `Step`
  // brings all four answers in the order of the loads.
  StepSeconds(Sim::LOAD_SECONDS - FRAME);
  EXPECT_TRUE(Take().empty());
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"i1 loaded", "i2 empty", "i3 failed to load", "i0 failed to load"}));
  EXPECT_TRUE(Sdk().Interstitials().HasAdAvailable(1));
  EXPECT_FALSE(Sdk().Interstitials().HasAdAvailable(2));
  EXPECT_FALSE(Sdk().Videos().HasAdAvailable(1)) << "formats hold their own ads";
}

TEST_F(SimulatedSuperAwesomeTest, ALoadOfAHeldAdAnswersAlreadyLoaded) {
  LoadVideo(5);
  Sdk().Videos().Load(5);
  // One frame is enough here, since a held ad is answered without another load time.
  Step();
  EXPECT_EQ(Take(), std::vector<std::string>{"v5 already loaded"});
}

TEST_F(SimulatedSuperAwesomeTest, QueuedAnswersComeFirstAndTestModeAlwaysFills) {
  Sim::QueueFill(Sim::Format::Video, AdFill::NoFill);
  Sdk().Videos().Load(7);
  StepSeconds(Sim::LOAD_SECONDS);
  // The first load has used up the queued answer. With the default now `NoFill`, only test mode
  // can explain that the second load is filled.
  Sim::SetDefaultFill(AdFill::NoFill);
  Sdk().Videos().EnableTestMode();
  Sdk().Videos().Load(7);
  StepSeconds(Sim::LOAD_SECONDS);
  EXPECT_EQ(Take(), (std::vector<std::string>{"v7 empty", "v7 loaded"}));
}

TEST_F(SimulatedSuperAwesomeTest, AWatchedVideoCoversTheGameAndEndsBeforeItCloses) {
  LoadVideo(5);
  AdPlan plan;
  plan.seconds = 30;
  AdPlans::Queue(plan);
  auto before = engine::WallClock::UtcNow();
  Sdk().Videos().Play(5);
  // `Play` uses up the held ad at once, before the game has run another frame.
  EXPECT_FALSE(Sdk().Videos().HasAdAvailable(5));
  Step();
  EXPECT_TRUE(engine::Engine::State().paused);
  EXPECT_FALSE(engine::Engine::State().focused);
  const long frames = engine::Time::frameCount();
  EXPECT_DOUBLE_EQ(FullScreenActivity::RunUntilClosed(FRAME), 30);
  EXPECT_EQ(engine::Time::frameCount(), frames) << "no frame under the ad";
  // Closing the ad delivers nothing by itself. The three events arrive together in the step after
  // it, when the game runs again.
  EXPECT_TRUE(Take().empty());
  FullScreenActivity::Step(FRAME);
  EXPECT_EQ(Take(), (std::vector<std::string>{"v5 shown", "v5 ended", "v5 closed"}));
  EXPECT_FALSE(engine::Engine::State().paused);
  // The wall clock goes on under the ad: one frame before it covers the game, 30 seconds of ad and
  // one frame after it.
  EXPECT_DOUBLE_EQ(engine::WallClock::UtcNow().SecondsSince(before), 30 + 2 * FRAME);
}

TEST_F(SimulatedSuperAwesomeTest, ClosingAVideoEarlyNeedsItsCloseButton) {
  struct Case {
    Sim::CloseButton button;
    std::vector<std::string> events;
  };
  // Both cases use the same plan, a click and an early close after 3 seconds. Without a close
  // button the viewer cannot leave, so the video reaches its end and "ended" is reported as well.
  for (auto& c : std::vector<Case>{{Sim::CloseButton::EnabledWithWarning, {"v5 shown", "v5 clicked", "v5 closed"}},
                                  {Sim::CloseButton::Disabled, {"v5 shown", "v5 clicked", "v5 ended", "v5 closed"}}}) {
    if (c.button == Sim::CloseButton::Disabled) Sdk().Videos().DisableCloseButton();
    else Sdk().Videos().EnableCloseButtonWithWarning();
    LoadVideo(5);
    AdPlan plan;
    plan.ending = AdPlan::Ending::ClosedEarly;
    plan.seconds = 3;
    plan.click = true;
    AdPlans::Queue(plan);
    Sdk().Videos().Play(5);
    // Steps a fixed number of frames instead of stopping at the close, because the events come
    // only in a step after it.
    for (int i = 0; i < 2000; ++i) FullScreenActivity::Step(FRAME);
    EXPECT_EQ(Take(), c.events);
  }
}

TEST_F(SimulatedSuperAwesomeTest, PlansThatPutNoAdOnScreenAnswerOnTheNextFrame) {
  Sdk().Interstitials().Play(9);
  Step();
  EXPECT_EQ(Take(), std::vector<std::string>{"i9 failed to show"}) << "nothing held";
  for (auto [ending, event] : std::initializer_list<std::pair<AdPlan::Ending, const char*>>{
           {AdPlan::Ending::FailedToShow, "i9 failed to show"}, {AdPlan::Ending::ClosedUnopened, "i9 closed"}}) {
    AdPlan plan;
    plan.ending = ending;
    AdPlans::Queue(plan);
    // An ad is loaded first, so that the answer comes from the plan and not from having nothing to
    // show.
    Sdk().Interstitials().Load(9);
    StepSeconds(Sim::LOAD_SECONDS);
    Take();
    Sdk().Interstitials().Play(9);
    // The exact comparison after three frames, not one, also shows that no second event follows
    // the answer.
    Step(3);
    EXPECT_EQ(Take(), std::vector<std::string>{event});
    EXPECT_FALSE(engine::Engine::State().paused);
    EXPECT_EQ(Sim::Seen().shows, 0);
  }
}

TEST_F(SimulatedSuperAwesomeTest, WithoutItsNativeSideEveryCallThrows) {
  // `SetUp` has already started the SDK, so this covers a native side that goes missing later.
  // Even the availability query throws instead of answering false.
  Sim::SetUnavailable(true);
  EXPECT_THROW(Sdk().Init(true), std::exception);
  EXPECT_THROW(Sdk().Videos().Load(1), std::exception);
  EXPECT_THROW(Sdk().Interstitials().HasAdAvailable(1), std::exception);
}

}  // namespace
}  // namespace platform::superawesome
