/*
 * Plays loads and shows against the simulated Kidoz SDK and compares the names of the events it
 * raises, in order. The fixture listens to every event and collects the names; a test takes them
 * out after each stage, so each comparison covers just what happened since the last one. Frames
 * are stepped by hand, and once an ad is open `FullScreenActivity` has to run it to its close
 * before the game's frames go on.
 */
#include "platform/kidoz/simulated_kidoz.h"

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/testing/engine_fixture.h"
#include "platform/full_screen_activity.h"
#include "platform/simulated_ad_plan.h"

namespace platform::kidoz {
namespace {

const char* Name(KidozEvent e) {
  // The order has to match the enum, whose value is the index.
  static const char* names[] = {"InterstitialOpened", "InterstitialClosed", "InterstitialReady",
                                "InterstitialLoadFailed", "InterstitialNoOffers", "RewardedDone",
                                "RewardedVideoStarted", "RewardedOpened", "RewardedClosed", "RewardedReady",
                                "RewardedLoadFailed", "RewardedNoOffers"};
  return names[static_cast<int>(e)];
}

class SimulatedKidozTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    for (int i = 0; i < KIDOZ_EVENT_COUNT; ++i) {
      auto e = static_cast<KidozEvent>(i);
      // `e` is captured by value, so each handler keeps the event it was added for.
      Sdk().On(e).Add([this, e](std::string) {
        events.push_back(Name(e));
        // The mark makes an event delivered while the game is paused differ from the expected
        // name, so every comparison also checks that events come outside the pause.
        if (engine::Engine::State().paused) events.back() += " (paused)";
      });
    }
  }
  // Hands over the names and leaves the list empty for the next stage.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  std::vector<std::string> events;
};

TEST_F(SimulatedKidozTest, ALoadIsAnsweredAfterTheLoadTime) {
  Sdk().Init("dev", "token");
  Sdk().LoadInterstitialAd(false);
  EXPECT_FALSE(Sdk().GetIsInterstitialLoaded());
  // Stops one frame short of the 2 seconds; the single step after it reaches the load time.
  StepSeconds(SimulatedKidoz::LOAD_SECONDS - FRAME);
  EXPECT_TRUE(Take().empty()) << "nothing before the load time";
  Step();
  EXPECT_EQ(Take(), std::vector<std::string>{"InterstitialReady"});
  EXPECT_TRUE(Sdk().GetIsInterstitialLoaded());
  EXPECT_FALSE(Sdk().GetIsRewardedLoaded());
}

TEST_F(SimulatedKidozTest, NoFillAndErrorsAreReportedPerFormat) {
  struct Case {
    SimulatedKidoz::Format format;
    AdFill fill;
    const char* event;
  };
  // The cases share one process, and each queues exactly one answer for its one load, so nothing
  // is left over for the next case.
  for (auto c : std::initializer_list<Case>{
           {SimulatedKidoz::Format::Interstitial, AdFill::NoFill, "InterstitialNoOffers"},
           {SimulatedKidoz::Format::Interstitial, AdFill::Error, "InterstitialLoadFailed"},
           {SimulatedKidoz::Format::Rewarded, AdFill::NoFill, "RewardedNoOffers"},
           {SimulatedKidoz::Format::Rewarded, AdFill::Error, "RewardedLoadFailed"}}) {
    Sdk().Init("dev", "token");
    SimulatedKidoz::QueueFill(c.format, c.fill);
    if (c.format == SimulatedKidoz::Format::Interstitial) Sdk().LoadInterstitialAd(false);
    else Sdk().LoadRewardedAd(false);
    StepSeconds(SimulatedKidoz::LOAD_SECONDS);
    EXPECT_EQ(Take(), std::vector<std::string>{c.event});
    // Neither kind of failed answer may leave an ad held, in either format.
    EXPECT_FALSE(Sdk().GetIsInterstitialLoaded() || Sdk().GetIsRewardedLoaded());
  }
}

TEST_F(SimulatedKidozTest, WithoutTokenEveryLoadFails) {
  // Fills are the default, so the failure below can come only from the missing token.
  Sdk().Init("dev", "");
  EXPECT_FALSE(SimulatedKidoz::Seen().initialized);
  Sdk().LoadRewardedAd(false);
  StepSeconds(SimulatedKidoz::LOAD_SECONDS);
  EXPECT_EQ(Take(), std::vector<std::string>{"RewardedLoadFailed"});
}

TEST_F(SimulatedKidozTest, ALoadUnderWayIgnoresASecondRequest) {
  Sdk().Init("dev", "token");
  Sdk().LoadRewardedAd(false);
  // The second request falls halfway into the first load. If it were accepted, its answer would
  // come at 3 seconds, well within the 4 seconds stepped afterwards, and a second "RewardedReady"
  // would appear.
  StepSeconds(1);
  Sdk().LoadRewardedAd(false);
  StepSeconds(SimulatedKidoz::LOAD_SECONDS * 2);
  EXPECT_EQ(Take(), std::vector<std::string>{"RewardedReady"});
}

TEST_F(SimulatedKidozTest, AWatchedRewardedVideoCoversTheGameAndReportsDoneBeforeClosed) {
  Sdk().Init("dev", "token");
  Sdk().LoadRewardedAd(false);
  StepSeconds(SimulatedKidoz::LOAD_SECONDS);
  Take();
  AdPlan plan;
  // The length is set so that the ad's running time and the device clock can be checked against a
  // known number.
  plan.seconds = 30;
  AdPlans::Queue(plan);
  auto before = engine::WallClock::UtcNow();
  Sdk().ShowRewarded();
  // The ad is used up at the request, before it is on screen.
  EXPECT_FALSE(Sdk().GetIsRewardedLoaded()) << "the held ad is used";
  EXPECT_TRUE(Take().empty()) << "nothing inside the call";
  Step();  // the ad comes up at the end of this frame
  EXPECT_TRUE(engine::Engine::State().paused);
  EXPECT_FALSE(engine::Engine::State().focused);
  EXPECT_TRUE(SimulatedKidoz::Seen().adOnScreen);
  const long frames = engine::Time::frameCount();
  EXPECT_DOUBLE_EQ(FullScreenActivity::RunUntilClosed(FRAME), 30);
  EXPECT_EQ(engine::Time::frameCount(), frames) << "no frame under the ad";
  EXPECT_FALSE(engine::Engine::State().paused);
  EXPECT_TRUE(Take().empty()) << "the events wait for the first frame after the ad";
  // This is the first frame after the ad; all four events arrive in it together.
  FullScreenActivity::Step(FRAME);
  EXPECT_EQ(Take(), (std::vector<std::string>{"RewardedOpened", "RewardedVideoStarted", "RewardedDone", "RewardedClosed"}));
  EXPECT_TRUE(engine::Engine::State().focused);
  // 30 seconds of ad plus two frames: the one at whose end the ad came up and the one after it
  // closed.
  EXPECT_DOUBLE_EQ(engine::WallClock::UtcNow().SecondsSince(before), 30 + 2 * FRAME) << "the device clock moved by the ad";
}

TEST_F(SimulatedKidozTest, ThePlanSaysHowAShowEnds) {
  struct Case {
    AdPlan::Ending ending;
    std::vector<std::string> events;
  };
  // A lost close still reports "done", since the video was watched; an unopened ad reports only
  // its close, and a failed show nothing at all.
  for (const auto& c : std::vector<Case>{
           {AdPlan::Ending::ClosedEarly, {"RewardedOpened", "RewardedVideoStarted", "RewardedClosed"}},
           {AdPlan::Ending::NoCloseEvent, {"RewardedOpened", "RewardedVideoStarted", "RewardedDone"}},
           {AdPlan::Ending::ClosedUnopened, {"RewardedClosed"}},
           {AdPlan::Ending::FailedToShow, {}}}) {
    Sdk().Init("dev", "token");
    Sdk().LoadRewardedAd(false);
    StepSeconds(SimulatedKidoz::LOAD_SECONDS);
    Take();
    AdPlan plan;
    plan.ending = c.ending;
    plan.seconds = 3;
    AdPlans::Queue(plan);
    Sdk().ShowRewarded();
    // Stepping through `FullScreenActivity` suits plans with and without an ad on screen, so all
    // cases share one loop.
    for (int i = 0; i < 400; ++i) FullScreenActivity::Step(FRAME);
    // The ending's number in the message tells which case failed.
    EXPECT_EQ(Take(), c.events) << int(c.ending);
    EXPECT_FALSE(engine::Engine::State().paused);
  }
}

TEST_F(SimulatedKidozTest, AShowWithoutAHeldAdDoesNothing) {
  Sdk().Init("dev", "token");
  // Asked before any load. The `Take` further down would drop its events, but the count of shows
  // at the end covers this request too.
  Sdk().ShowInterstitial();
  Sdk().LoadInterstitialAd(false);
  StepSeconds(SimulatedKidoz::LOAD_SECONDS);
  Take();
  // The ad was really loaded, so this covers an ad lost between "ready" and the show.
  SimulatedKidoz::ExpireAd(SimulatedKidoz::Format::Interstitial);
  EXPECT_FALSE(Sdk().GetIsInterstitialLoaded());
  Sdk().ShowInterstitial();
  Step(3);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(engine::Engine::State().paused);
  EXPECT_EQ(SimulatedKidoz::Seen().shows, 0);
}

TEST_F(SimulatedKidozTest, AnAutoShownAdComesUpWhenItIsReady) {
  Sdk().Init("dev", "token");
  Sdk().LoadInterstitialAd(true);
  StepSeconds(SimulatedKidoz::LOAD_SECONDS);
  EXPECT_EQ(Take(), std::vector<std::string>{"InterstitialReady"});
  // The ad opened in the frame that brought "ready", yet that event carries no pause mark, because
  // it was delivered before the ad came up.
  EXPECT_TRUE(FullScreenActivity::IsOpen()) << "shown as soon as it was ready";
  FullScreenActivity::RunUntilClosed(FRAME);
  FullScreenActivity::Step(FRAME);
  EXPECT_EQ(Take(), (std::vector<std::string>{"InterstitialOpened", "InterstitialClosed"}));
}

TEST_F(SimulatedKidozTest, WithoutItsNativeSideEveryCallThrows) {
  // Set after the fixture has subscribed, so only the calls below meet it.
  SimulatedKidoz::SetUnavailable(true);
  EXPECT_THROW(Sdk().Init("dev", "token"), std::exception);
  EXPECT_THROW(Sdk().LoadInterstitialAd(false), std::exception);
  // Throws although no ad is held: availability is checked before the show looks for one.
  EXPECT_THROW(Sdk().ShowRewarded(), std::exception);
}

}  // namespace
}  // namespace platform::kidoz
