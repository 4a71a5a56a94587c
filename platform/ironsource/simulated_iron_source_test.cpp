/*
 * Drives the simulated ironSource SDK through the public agent, one frame or a stretch of seconds
 * at a time, and compares what reaches the game with an exact, ordered list of strings. SDK events
 * and the engine's pause and resume callbacks go into one shared trace, so each comparison also
 * fixes their order relative to each other. Tests about shows load an ad, queue a plan where the
 * default will not do, ask for the show and let the ad run to its close. Plans have to be queued
 * before the show that is meant to use them.
 */
#include "platform/ironsource/simulated_iron_source.h"

#include "engine/testing/engine_fixture.h"
#include "platform/full_screen_activity.h"
#include "platform/simulated_ad_plan.h"

namespace platform::ironsource {
namespace {

// Writes the engine's pauses into the same list as the SDK events. `trace` has to be set right
// after the component is added, since the callback dereferences it without a check.
class Lifecycle : public engine::Component {
 public:
  void OnApplicationPause(bool paused) override { (*trace).push_back(paused ? "app paused" : "app resumed"); }
  std::vector<std::string>* trace = nullptr;
};

// Runs the simulated SDK with a recorder on every event.
class SimulatedIronSourceTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The scene comes first because the recorder component needs the "Game" object to sit on.
    LoadScene(R"({"objects": [{"name": "Game"}]})");
    engine::GameObject::Find("Game")->AddComponent<Lifecycle>()->trace = &trace;
    IronSourceEvents& e = IronSource::Events();
    // The returned handler keeps its own copy of the text, because the parameter is gone by the
    // time the event fires.
    auto note = [this](std::string text) { return [this, text] { trace.push_back(text); }; };
    // Appending the code lets a test tell the failures apart: 508 for a load before `Init`, 509
    // for no ad, 520 for a show that its plan makes fail.
    auto noteError = [this](std::string text) {
      return [this, text](const IronSourceError& error) { trace.push_back(text + " " + std::to_string(error.code)); };
    };
    e.onInterstitialAdReady.Add(note("interstitial ready"));
    e.onInterstitialAdLoadFailed.Add(noteError("interstitial load failed"));
    e.onInterstitialAdOpened.Add(note("interstitial opened"));
    e.onInterstitialAdShowSucceeded.Add(note("interstitial shown"));
    e.onInterstitialAdShowFailed.Add(noteError("interstitial show failed"));
    e.onInterstitialAdClicked.Add(note("interstitial clicked"));
    e.onInterstitialAdClosed.Add(note("interstitial closed"));
    e.onRewardedVideoAdOpened.Add(note("video opened"));
    e.onRewardedVideoAdStarted.Add(note("video started"));
    e.onRewardedVideoAdEnded.Add(note("video ended"));
    e.onRewardedVideoAdRewarded.Add([this](const IronSourcePlacement& p) { trace.push_back("video rewarded " + p.placementName); });
    e.onRewardedVideoAdClosed.Add(note("video closed"));
    e.onRewardedVideoAdShowFailed.Add(noteError("video show failed"));
    e.onRewardedVideoAdLoadFailed.Add(noteError("video load failed"));
    e.onRewardedVideoAvailabilityChanged.Add([this](bool available) { trace.push_back(available ? "video available" : "video unavailable"); });
    e.onBannerAdLoaded.Add(note("banner loaded"));
    e.onBannerAdLoadFailed.Add(noteError("banner load failed"));
    e.onBannerAdClicked.Add(note("banner clicked"));
    e.onImpressionSuccess.Add([this](const IronSourceImpressionData& d) { trace.push_back("impression " + d.adUnit); impressions.push_back(d); });
    e.onSegmentReceived.Add([this](const std::string& name) { trace.push_back("segment " + name); });
    Step(1);
  }

  SimulatedIronSource& Sdk() { return SimulatedIronSource::Get(); }
  IronSourceAgent& Agent() { return IronSource::Agent(); }

  // The second of stepping lets the segment event that follows `Init` arrive, and the clear then
  // drops it, so tests that begin here do not have to list "segment Default".
  void StartSdk() {
    Agent().Init("app-key");
    StepSeconds(1);
    trace.clear();
  }
  // The ad comes up at the end of the next frame, plays to its plan's end, and the game resumes.
  void PlayAd() {
    Step(1);
    // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
    ASSERT_TRUE(FullScreenActivity::IsOpen());
    FullScreenActivity::RunUntilClosed();
    // The ad's events are delivered in this frame, which is lengthened by the time `TakeTimeAway`
    // hands back.
    Step(1, FRAME + FullScreenActivity::TakeTimeAway());
  }

  std::vector<std::string> trace;
  std::vector<IronSourceImpressionData> impressions;
};

TEST_F(SimulatedIronSourceTest, LoadsAnswerAfterTheirDelayWithFillOrNoFill) {
  Agent().Init("app-key");
  // Only the first interstitial load gets this answer. The one further down finds the queue empty
  // and falls back to the general setting, which fills.
  Sdk().QueueFill(SimulatedIronSource::Format::Interstitial, false);
  Agent().LoadInterstitial();
  // Half of the default 1 second delay: no answer may be there yet. The next half second completes
  // it.
  StepSeconds(0.5);
  EXPECT_TRUE(std::find(trace.begin(), trace.end(), "interstitial load failed 509") == trace.end());
  StepSeconds(0.5);
  EXPECT_EQ(trace, (std::vector<std::string>{"segment Default", "interstitial load failed 509"}));
  EXPECT_FALSE(Agent().IsInterstitialReady());

  trace.clear();
  // Both loads are asked in the same frame with the same delay, and their answers are expected in
  // the order of the requests.
  Agent().LoadInterstitial();
  Agent().LoadRewardedVideo();
  StepSeconds(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"interstitial ready", "video available"}));
  EXPECT_TRUE(Agent().IsInterstitialReady());
  EXPECT_TRUE(Agent().IsRewardedVideoAvailable());
  // Loads are counted when asked, whatever their answer: one without fill plus one with fill makes
  // 2.
  EXPECT_EQ(Sdk().Seen().interstitialLoads, 2);
}

TEST_F(SimulatedIronSourceTest, LoadsBeforeTheStartFail) {
  // `StartSdk` is left out on purpose. A single frame is enough here, so a refusal for a missing
  // start does not wait for the load delay.
  Agent().LoadRewardedVideo();
  Agent().LoadBanner(BannerSize::BANNER, BannerPosition::BOTTOM);
  Step(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"video load failed 508", "banner load failed 508"}));
}

TEST_F(SimulatedIronSourceTest, AWatchedRewardedVideoPausesTheGameAndReportsEverythingAfterTheResume) {
  StartSdk();
  Agent().LoadRewardedVideo();
  StepSeconds(1);
  trace.clear();

  Agent().ShowRewardedVideo("DefaultRewardedVideo");
  // The show call itself reports nothing; even the pause comes only with the next frame.
  EXPECT_TRUE(trace.empty());
  Step(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"app paused"}));
  // The frame count is taken around the ad to prove that no game frame runs while it is open.
  long frames = engine::Time::frameCount();
  EXPECT_DOUBLE_EQ(FullScreenActivity::RunUntilClosed(), AdPlans::Default().seconds);
  EXPECT_EQ(engine::Time::frameCount(), frames);
  // The game has resumed, yet no ad event is in the trace: they wait for the next frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"app paused", "app resumed"}));
  Step(1, FRAME + FullScreenActivity::TakeTimeAway());
  // The video turns unavailable between "opened" and "started", because the show has used up the
  // loaded ad. The reward comes before the close.
  EXPECT_EQ(trace, (std::vector<std::string>{"app paused", "app resumed", "video opened", "video unavailable",
                                             "video started", "impression rewarded_video", "video ended",
                                             "video rewarded DefaultRewardedVideo", "video closed"}));
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(impressions[0].placement, "DefaultRewardedVideo");
  EXPECT_EQ(impressions[0].adNetwork, "ironSource");
  EXPECT_EQ(impressions[0].revenue, 0.0125);
  EXPECT_FALSE(Agent().IsRewardedVideoAvailable());
  EXPECT_EQ(Sdk().Seen().shownPlacements, (std::vector<std::string>{"DefaultRewardedVideo"}));
}

TEST_F(SimulatedIronSourceTest, AnAdClosedEarlyGrantsNoReward) {
  StartSdk();
  Agent().LoadRewardedVideo();
  StepSeconds(1);
  AdPlan plan;
  // Compared with a watched video, both "video ended" and "video rewarded" are missing, while the
  // impression is still reported.
  plan.ending = AdPlan::Ending::ClosedEarly;
  plan.seconds = 4;
  AdPlans::Queue(plan);
  trace.clear();
  Agent().ShowRewardedVideo("p");
  PlayAd();
  EXPECT_EQ(trace, (std::vector<std::string>{"app paused", "app resumed", "video opened", "video unavailable",
                                             "video started", "impression rewarded_video", "video closed"}));
}

TEST_F(SimulatedIronSourceTest, TheRewardMayFollowTheCloseByFramesOrNeverCome) {
  StartSdk();
  // Each round loads again, since the show before it used up the video.
  for (AdPlan::Reward reward : {AdPlan::Reward::AfterClose, AdPlan::Reward::Never}) {
    Agent().LoadRewardedVideo();
    StepSeconds(1);
    AdPlan plan;
    plan.reward = reward;
    plan.reward_delay_frames = 2;
    // Without an impression, the close is the last event of the ad and nothing but the reward can
    // follow it.
    plan.impression = AdPlan::Impression::Never;
    AdPlans::Queue(plan);
    Agent().ShowRewardedVideo("p");
    PlayAd();
    // Only the last entry is compared, as the trace still holds this round's load answer.
    EXPECT_EQ(trace.back(), "video closed");
    trace.clear();
    // With a delay of 2 frames, the first frame after the close brings nothing and the second
    // brings the reward. For `Never` both stay empty.
    Step(1);
    EXPECT_TRUE(trace.empty());
    Step(1);
    EXPECT_EQ(trace, reward == AdPlan::Reward::Never ? std::vector<std::string>{}
                                                    : std::vector<std::string>{"video rewarded p"});
    // Gives a stray impression time to show up before its absence is checked.
    StepSeconds(5);
    EXPECT_TRUE(impressions.empty());
    trace.clear();
  }
}

TEST_F(SimulatedIronSourceTest, ALateImpressionArrivesItsDelayAfterTheResume) {
  StartSdk();
  Agent().LoadInterstitial();
  StepSeconds(1);
  AdPlan plan;
  plan.impression = AdPlan::Impression::Late;
  plan.impression_delay = 2;
  // An impression may come without a revenue. It must reach the game as an empty value, printed as
  // "null", and not as zero.
  plan.revenue.reset();
  AdPlans::Queue(plan);
  trace.clear();
  Agent().ShowInterstitial("DefaultInterstitial");
  PlayAd();
  EXPECT_EQ(trace, (std::vector<std::string>{"app paused", "app resumed", "interstitial opened", "interstitial shown",
                                             "interstitial closed"}));
  // 1.5 seconds is short of the 2 second delay; the following 0.5 reaches it exactly.
  StepSeconds(1.5);
  EXPECT_TRUE(impressions.empty());
  StepSeconds(0.5);
  ASSERT_EQ(impressions.size(), 1u);
  EXPECT_EQ(impressions[0].adUnit, "interstitial");
  EXPECT_FALSE(impressions[0].revenue.has_value());
  EXPECT_NE(impressions[0].ToString().find("revenue=null"), std::string::npos);
}

TEST_F(SimulatedIronSourceTest, ShowsFailWithoutAnAdOrByPlanAndPauseNothing) {
  StartSdk();
  Agent().ShowInterstitial("p");
  Step(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"interstitial show failed 509"}));

  Agent().LoadRewardedVideo();
  StepSeconds(1);
  AdPlan plan;
  plan.ending = AdPlan::Ending::FailedToShow;
  AdPlans::Queue(plan);
  trace.clear();
  Agent().ShowRewardedVideo("p");
  // Two frames would give an ad time to open, so the closed activity below means that the plan
  // really put none on screen.
  Step(2);
  EXPECT_FALSE(FullScreenActivity::IsOpen());
  EXPECT_EQ(trace, (std::vector<std::string>{"video show failed 520"}));
  // A show that fails by plan still uses up the loaded video, and here no "video unavailable"
  // event announces it.
  EXPECT_FALSE(Agent().IsRewardedVideoAvailable());
}

TEST_F(SimulatedIronSourceTest, ABannerLoadsShowsUntilHiddenAndReportsItsImpressions) {
  StartSdk();
  Agent().LoadBanner(BannerSize::SMART, BannerPosition::TOP);
  // Hiding while the load is under way does not cancel it: the banner still loads, but stays
  // invisible and reports no impression until it is displayed.
  Agent().HideBanner();
  StepSeconds(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"banner loaded"}));
  EXPECT_FALSE(Sdk().IsBannerVisible());
  Agent().DisplayBanner();
  Step(1);
  EXPECT_TRUE(Sdk().IsBannerVisible());
  EXPECT_FALSE(FullScreenActivity::IsPending());
  Sdk().ClickBanner();
  Step(1);
  // The tap has further effects, but the fixture subscribes only to the click, so one entry
  // appears.
  EXPECT_EQ(trace, (std::vector<std::string>{"banner loaded", "impression banner", "banner clicked"}));
  EXPECT_EQ(Sdk().Seen().bannerSize, BannerSize::SMART);
  EXPECT_EQ(Sdk().Seen().bannerPosition, BannerPosition::TOP);
}

TEST_F(SimulatedIronSourceTest, ItRecordsWhatTheAppHandedIt) {
  Agent().SetConsent(false);
  Agent().SetMetaData("do_not_sell", "true");
  IronSourceSegment segment;
  segment.userCreationDate = 1700000000;
  segment.SetCustom("newUser", "1");
  Agent().SetSegment(segment);
  Agent().Init("k");
  Agent().ValidateIntegration();
  // Called on the agent directly, so just the SDK's record changes; the engine itself is not
  // paused. No frame is stepped in this test because calls are recorded at once.
  Agent().OnApplicationPause(true);
  const auto& seen = Sdk().Seen();
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"SetConsent", "SetMetaData", "SetSegment", "Init",
                                                  "ValidateIntegration", "OnApplicationPause"}));
  // The value is optional: a refusal (false) differs from never having been told, which would fail
  // this comparison.
  EXPECT_EQ(seen.consent, false);
  EXPECT_EQ(seen.segment->customs, (std::vector<std::pair<std::string, std::string>>{{"newUser", "1"}}));
  EXPECT_EQ(seen.appKey, "k");
  EXPECT_EQ(seen.pauses, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace platform::ironsource
