#include "platform/kidoz/simulated_kidoz.h"

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/testing/engine_fixture.h"

namespace platform::kidoz {
namespace {

const char* Name(KidozEvent e) {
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
      Sdk().On(e).Add([this, e](std::string) {
        events.push_back(Name(e));
        if (engine::Engine::State().paused) events.back() += " (paused)";
      });
    }
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  std::vector<std::string> events;
};

TEST_F(SimulatedKidozTest, ALoadIsAnsweredAfterTheLoadTime) {
  Sdk().Init("dev", "token");
  Sdk().LoadInterstitialAd(false);
  EXPECT_FALSE(Sdk().GetIsInterstitialLoaded());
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
    EXPECT_FALSE(Sdk().GetIsInterstitialLoaded() || Sdk().GetIsRewardedLoaded());
  }
}

TEST_F(SimulatedKidozTest, WithoutTokenEveryLoadFails) {
  Sdk().Init("dev", "");
  EXPECT_FALSE(SimulatedKidoz::Seen().initialized);
  Sdk().LoadRewardedAd(false);
  StepSeconds(SimulatedKidoz::LOAD_SECONDS);
  EXPECT_EQ(Take(), std::vector<std::string>{"RewardedLoadFailed"});
}

TEST_F(SimulatedKidozTest, ALoadUnderWayIgnoresASecondRequest) {
  Sdk().Init("dev", "token");
  Sdk().LoadRewardedAd(false);
  StepSeconds(1);
  Sdk().LoadRewardedAd(false);
  StepSeconds(SimulatedKidoz::LOAD_SECONDS * 2);
  EXPECT_EQ(Take(), std::vector<std::string>{"RewardedReady"});
}

TEST_F(SimulatedKidozTest, AWatchedRewardedVideoPausesTheAppAndReportsDoneBeforeClosed) {
  Sdk().Init("dev", "token");
  Sdk().LoadRewardedAd(false);
  StepSeconds(SimulatedKidoz::LOAD_SECONDS);
  Take();
  auto before = engine::WallClock::UtcNow();
  Sdk().ShowRewarded();
  EXPECT_FALSE(Sdk().GetIsRewardedLoaded()) << "the held ad is used";
  EXPECT_TRUE(Take().empty()) << "nothing inside the call";
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"RewardedOpened", "RewardedVideoStarted"}));
  EXPECT_TRUE(engine::Engine::State().paused);
  EXPECT_FALSE(engine::Engine::State().focused);
  EXPECT_TRUE(SimulatedKidoz::Seen().adOnScreen);
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"RewardedDone", "RewardedClosed"})) << "delivered after the resume";
  EXPECT_FALSE(engine::Engine::State().paused);
  EXPECT_TRUE(engine::Engine::State().focused);
  EXPECT_GE(engine::WallClock::UtcNow().SecondsSince(before), SimulatedKidoz::REWARDED_SECONDS);
}

TEST_F(SimulatedKidozTest, ARewardedVideoClosedEarlyIsNotDone) {
  Sdk().Init("dev", "token");
  Sdk().LoadRewardedAd(false);
  StepSeconds(SimulatedKidoz::LOAD_SECONDS);
  Take();
  SimulatedKidoz::QueueShow({AdEnding::ClosedEarly, 3});
  auto before = engine::WallClock::UtcNow();
  Sdk().ShowRewarded();
  Step(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"RewardedOpened", "RewardedVideoStarted", "RewardedClosed"}));
  EXPECT_LT(engine::WallClock::UtcNow().SecondsSince(before), 4);
}

TEST_F(SimulatedKidozTest, AShowWithoutAHeldAdDoesNothing) {
  Sdk().Init("dev", "token");
  Sdk().ShowInterstitial();
  Sdk().LoadInterstitialAd(false);
  StepSeconds(SimulatedKidoz::LOAD_SECONDS);
  Take();
  SimulatedKidoz::ExpireAd(SimulatedKidoz::Format::Interstitial);
  EXPECT_FALSE(Sdk().GetIsInterstitialLoaded());
  Sdk().ShowInterstitial();
  Step(3);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(engine::Engine::State().paused);
  EXPECT_EQ(SimulatedKidoz::Seen().shows, 0);
}

TEST_F(SimulatedKidozTest, AnAdThatStaysOpenEndsWhenTheTestFinishesIt) {
  Sdk().Init("dev", "token");
  Sdk().LoadInterstitialAd(true);
  SimulatedKidoz::QueueShow({AdEnding::StaysOpen});
  StepSeconds(SimulatedKidoz::LOAD_SECONDS);
  EXPECT_EQ(Take(), std::vector<std::string>{"InterstitialReady"}) << "autoShow shows it on the next frame";
  StepSeconds(10);
  EXPECT_EQ(Take(), std::vector<std::string>{"InterstitialOpened"});
  EXPECT_TRUE(engine::Engine::State().paused);
  SimulatedKidoz::FinishAd(AdEnding::Watched);
  EXPECT_EQ(Take(), std::vector<std::string>{"InterstitialClosed"});
  EXPECT_FALSE(engine::Engine::State().paused);
}

TEST_F(SimulatedKidozTest, AnAdWhoseCloseIsLostResumesTheAppSilently) {
  Sdk().Init("dev", "token");
  Sdk().LoadInterstitialAd(false);
  StepSeconds(SimulatedKidoz::LOAD_SECONDS);
  Take();
  SimulatedKidoz::QueueShow({AdEnding::NoCloseEvent});
  Sdk().ShowInterstitial();
  Step(3);
  EXPECT_EQ(Take(), std::vector<std::string>{"InterstitialOpened"});
  EXPECT_FALSE(engine::Engine::State().paused);
}

TEST_F(SimulatedKidozTest, WithoutItsNativeSideEveryCallThrows) {
  SimulatedKidoz::SetUnavailable(true);
  EXPECT_THROW(Sdk().Init("dev", "token"), std::exception);
  EXPECT_THROW(Sdk().LoadInterstitialAd(false), std::exception);
  EXPECT_THROW(Sdk().ShowRewarded(), std::exception);
}

}  // namespace
}  // namespace platform::kidoz
