/*
 * Drives the PipAds service end to end against a simulated ad library. Tests write placements and
 * settings, start the ad manager, then step frames while the library answers. Outcomes are read
 * from the callback given to AdServices::ShowAd, from the states of the service and its slots, and
 * from the calls the library recorded. Some tests also send library messages by hand to the scene
 * object named PipAds. Whatever start-up reads, such as settings, the hub's analytics or a removed
 * library, has to be in place before StartEnabled or StartAndLoad runs.
 */
#include "ads/pip_ads/pip_ads_wrapper.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "ads/panel_ad_controller.h"
#include "ads/promo_panel_switch.h"
#include "ads/testing/ads_fixture.h"
#include "engine/services.h"
#include "foundation/saved_data.h"
#include "foundation/sdk_debug.h"
#include "platform/pipwick_ads/simulated_ads_library.h"
#include "platform/full_screen_activity.h"
#include "platform/simulated_ad_plan.h"

namespace Pipwick {
namespace {

using platform::SimulatedAdsLibrary;
using Format = SimulatedAdsLibrary::Format;
using platform::AdPlan;
using E = platform::AdPlan::Ending;

// Describes how the simulated library plays one ad: Plan(E::Watched, 12, true) is an ad that is
// watched, takes 12 seconds and is clicked.
AdPlan Plan(E ending, double seconds, bool click = false) {
  AdPlan plan;
  plan.ending = ending;
  plan.seconds = seconds;
  plan.click = click;
  return plan;
}

// The model's keyword is the one FunnelAnalytics filters on, and its single level carries the
// keyword and link that the tests read back.
const char* CONVERSION_MODEL = R"({"name": "Subscription funnel", "keyword": "pipwick_subscription",
  "ad_type": "panel", "levels": [{"keyword": "hub_opened", "link": "https://track.example/hub"}]})";

// Everything below goes the whole way: the ad manager, the own network's service, the client, its Java
// bridge and the simulated library on the device.
class PipAdsWrapperTest : public testing::AdsFixture {
 protected:
  // The client is a scene component, so its object has to exist before the service starts. The
  // object's name is also the address of the library's messages, which is why the tests send to
  // "PipAds".
  void SetUp() override {
    AdsFixture::SetUp();
    LoadScene(R"({"objects": [{"name": "PipAds", "components": [{"type": "PipAds"}]}]})");
    Network(17, "PipAds");
  }
  // The manager reads the configuration and the slots' first loads have been answered.
  void StartAndLoad() {
    StartEnabled();
    ASSERT_NE(Wrapper(), nullptr);
    StepSeconds(2);
  }
  // Null when no service with this id joined the manager's list, which is how the failed start-up
  // tests recognise that the service stayed out.
  static PipAdsWrapper* Wrapper() {
    for (auto& s : AdServices::ad_services)
      if (s->service_id == AdService::SERVICE_PIPADS) return dynamic_cast<PipAdsWrapper*>(s.get());
    return nullptr;
  }
  // Compares the whole message, so the expected text has to include the "PipAds: " prefix.
  static bool DebugLogged(const std::string& line) {
    for (auto& l : SDKDebug::LogQueue())
      if (l.message == line) return true;
    return false;
  }
  // Counts exact method names, so "loadInterstitial" does not also count "loadInterstitialVideo".
  static int Calls(const std::string& method) {
    auto calls = SimulatedAdsLibrary::Seen().calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), method));
  }
  // Reduces each tracking URL to "action type", so "action=show&ad_type=video&" becomes "show
  // video". Both parameters are expected in every URL.
  std::vector<std::string> TrackedActions() {
    std::vector<std::string> out;
    for (auto& url : TrackerCalls()) {
      auto at = url.find("action=");
      // "action=" has 7 characters and "ad_type=" has 8, so each value starts that far after its
      // match and runs to the next '&'. For a value at the end of the URL the count becomes very
      // large, and substr cuts it at the end of the string.
      out.push_back(url.substr(at + 7, url.find('&', at) - at - 7) + " " +
                    url.substr(url.find("ad_type=") + 8, url.find('&', url.find("ad_type=")) - url.find("ad_type=") - 8));
    }
    return out;
  }
  // Shows a rewarded video at the soft location and runs until the manager has reported its end.
  std::vector<bool> ShowRewarded(const AdPlan& plan) {
    // The plan has to be queued before the request, because the show that follows is the one meant
    // to use it.
    platform::AdPlans::Queue(plan);
    // A list instead of a single flag lets callers also notice a callback that ran twice or not at
    // all.
    std::vector<bool> results;
    EXPECT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, [&](bool ok) { results.push_back(ok); }));
    StepUntil([&] { return !results.empty(); }, 64 * 40);
    return results;
  }
};

TEST_F(PipAdsWrapperTest, InitStartsTheLibraryWithTheNetworksSettingsInOrder) {
  settings().pip_ads_cache_idle_timeout = 30;
  settings().pip_ads_vast_url = "https://vast.example";
  settings().pip_ads_capping_games_by_ad_type = true;
  settings().pip_ads_capping_limit_games_in_row = 4;
  // The switch is written before the start because the client passes it on as setDebugMode during
  // start-up, ahead of init.
  SavedData::SetInt(SDKDebug::SwitchKey(SDKDebug::ServiceName::PipAds), 1);
  StartEnabled();
  ASSERT_NE(Wrapper(), nullptr);
  EXPECT_EQ(Wrapper()->state, AdService::STATE_ENABLED);
  // The order matters most at the end: init comes last, so the library has its event receivers and
  // every setting before it starts working.
  const std::vector<std::string> expected{
      "getInstance", "setStaticEvents", "setVideoInterstitialEvents", "setVideoEvents", "setPlayableEvents",
      "setPanelEvents", "setProductionAppIdRequest", "setConversionModelUpdate", "setDebugMode",
      "setCacheIdleTimeout", "setCacheFailedTimeout", "setCacheHandleTimeout", "setConnectionSpeedLimit",
      "setConnectionTimeout", "setSpeedTestPacketUrl", "setSpeedTestPacketSize", "setVastUrl",
      "setCacheStaticLimit", "setCacheVideoLimit", "setCachePanelLimit", "setAutoCacheStaticState",
      "setAutoCacheVideoState", "setAutoCachePanelState", "setInstallTrackingUrl", "setCloseableVideo",
      "interstitialVideoDuration", "setSingularEnabled", "setCampaignCappingState", "setCreativeCappingState",
      "setGameCappingState", "setCampaignInRowCappingState", "setCreativeInRowCappingState",
      "setGameInRowCappingState", "setCampaignMaxLoadsCappingState", "setCreativeMaxLoadsCappingState",
      "setGameMaxLoadsCappingState", "setCampaignsCappedByAdType", "setCreativeCappedByAdType",
      "setGamesCappedByAdType", "setCampaignsInRowLimit", "setCreativeInRowLimit", "setGameInRowLimit",
      "setCappingPerCampaign", "setCappingPerCreative", "setCappingPerGame", "init"};
  auto seen = SimulatedAdsLibrary::Seen();
  // The size check keeps the iterator range below within the recorded calls. Only the leading
  // calls are compared, so whatever the library is asked after init does not disturb the test.
  ASSERT_GE(seen.calls.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(seen.calls.begin(), seen.calls.begin() + expected.size()), expected);
  EXPECT_EQ(seen.eventObjectName, "PipAds");
  EXPECT_EQ(seen.settings.at("setDebugMode"), "true") << "the service's test-mode switch";
  EXPECT_EQ(seen.settings.at("setCacheIdleTimeout"), "30");
  EXPECT_EQ(seen.settings.at("setVastUrl"), "https://vast.example");
  EXPECT_EQ(seen.settings.at("setSpeedTestPacketUrl"), "") << "a missing text setting is empty";
  EXPECT_EQ(seen.settings.at("setGamesCappedByAdType"), "true");
  EXPECT_EQ(seen.settings.at("setGameInRowLimit"), "4");
  EXPECT_TRUE(seen.initialized);
  EXPECT_TRUE(DebugLogged("PipAds: Initialization sucessful"));
}

TEST_F(PipAdsWrapperTest, ARewardedVideoWatchedToItsEndPays) {
  Placement("movie_theater", 17, "pip-rv", "video");
  StartAndLoad();
  auto slot = Slot(17, "pip-rv", "video");
  ASSERT_EQ(slot->state, AdData::STATE_LOADED);
  EXPECT_TRUE(DebugLogged("PipAds: Load video ad"));
  EXPECT_TRUE(DebugLogged("PipAds: Event video ad loaded"));

  std::vector<bool> results;
  // No plan is queued, so the simulated library plays its default ad, whose 15 seconds are
  // measured below.
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, [&](bool ok) { results.push_back(ok); }));
  EXPECT_EQ(Wrapper()->state, AdService::STATE_SHOWING_AD);
  EXPECT_EQ(slot->state, AdData::STATE_EMPTY) << "the show used the slot";
  EXPECT_TRUE(SimulatedAdsLibrary::FullScreenShowing());
  // Clock and frame counter are read separately because a full-screen ad holds up the game's
  // frames while the device's time runs on.
  const engine::DateTime start = engine::WallClock::UtcNow();
  const long frame = engine::Time::frameCount();
  ASSERT_TRUE(StepUntil([&] { return !results.empty(); }, 64 * 2));
  // The 15 seconds pass on the device and the two frames are the game's own, so the reported time
  // is the ad's length plus 2 * FRAME.
  EXPECT_DOUBLE_EQ(engine::WallClock::UtcNow().SecondsSince(start), 15 + 2 * FRAME)
      << "the video's length passed on the device";
  EXPECT_EQ(engine::Time::frameCount() - frame, 2) << "the frame that put the ad up and the one after it: none under it";
  EXPECT_EQ(results, (std::vector<bool>{true}));
  EXPECT_TRUE(AdServices::ad_completed);
  EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
  EXPECT_EQ(AdServices::rewarded_videos_shown, 1);
  EXPECT_TRUE(DebugLogged("PipAds: Event video ad completed"));
  auto tracked = TrackedActions();
  // Tracking is checked by presence, not position, because the loads may send calls of their own.
  EXPECT_NE(std::find(tracked.begin(), tracked.end(), "show video"), tracked.end());
  EXPECT_NE(std::find(tracked.begin(), tracked.end(), "finished video"), tracked.end());
  StepSeconds(2);
  EXPECT_EQ(slot->state, AdData::STATE_LOADED) << "preloaded again after its use";
}

TEST_F(PipAdsWrapperTest, ShowsEndWithTheResultTheLibraryReports) {
  struct Case {
    const char* what;
    AdPlan plan;
    bool paid;
  };
  // What pays is the completed event, not the way the ad closed. Closing early after 3 seconds
  // comes before the reward time and after 11 seconds past it, so the same ending gives false once
  // and true once.
  const std::vector<Case> cases{
      {"closed early by the child", Plan(E::ClosedEarly, 3), false},
      {"watched, with a click", Plan(E::Watched, 12, true), true},
      {"an error instead of the ad", Plan(E::FailedToShow, 0), false},
      {"closed after staying open past the reward time", Plan(E::ClosedEarly, 11), true},
  };
  Placement("movie_theater", 17, "pip-rv", "video");
  StartAndLoad();
  for (const auto& c : cases) {
    // Each show uses up the slot, so a case can only start once the slot has been filled again.
    ASSERT_EQ(Slot(17, "pip-rv", "video")->state, AdData::STATE_LOADED) << c.what;
    EXPECT_EQ(ShowRewarded(c.plan), (std::vector<bool>{c.paid})) << c.what;
    EXPECT_EQ(Wrapper()->state, AdService::STATE_ENABLED) << c.what;
    // Time for the emptied slot to be loaded again before the next case.
    StepSeconds(4);
  }
  EXPECT_TRUE(DebugLogged(std::string("PipAds: Event video ad error with message: ") + SimulatedAdsLibrary::SHOW_ERROR));
}

TEST_F(PipAdsWrapperTest, AShowThatNeverOpensDoesNotPayForThePreviousAd) {
  Placement("movie_theater", 17, "pip-rv", "video");
  StartAndLoad();
  // A paid show comes first so that the service's completed flag is true when the next show
  // begins. Without a reset at the start of each show, the second one would inherit that result.
  EXPECT_EQ(ShowRewarded(Plan(E::Watched, 15)), (std::vector<bool>{true}));
  StepSeconds(4);
  // The library reports only that the ad closed: it never opened, so nothing was watched.
  EXPECT_EQ(ShowRewarded(Plan(E::ClosedUnopened, 0)), (std::vector<bool>{false}));
  EXPECT_FALSE(Wrapper()->completed);
}

TEST_F(PipAdsWrapperTest, OnlyAnErrorOfTheAdOnScreenEndsItsShow) {
  Placement("movie_theater", 17, "pip-rv", "video");
  StartAndLoad();
  platform::AdPlans::Queue(Plan(E::Watched, 15));
  std::vector<bool> results;
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, [&](bool ok) { results.push_back(ok); }));
  // Before the ad's activity opens, other messages of the library arrive.
  engine::Messages::Send("PipAds", "OnInterstitialErrorCallback", "NETWORK_ERROR: an interstitial load failed");
  engine::Messages::Send("PipAds", "OnPlayableErrorCallback", "NETWORK_ERROR: a playable load failed");
  // This message does name the type on screen, but its text contains "TIMEOUT_ERROR", so it must
  // not end the show either. The two before it fail on the type instead.
  engine::Messages::Send("PipAds", "OnRewardedVideoErrorCallback", "TIMEOUT_ERROR: a slow answer");
  EXPECT_EQ(Wrapper()->state, AdService::STATE_SHOWING_AD);
  // An error that does not end the show is still logged.
  EXPECT_TRUE(DebugLogged("PipAds: Event interstitial ad error with message: NETWORK_ERROR: an interstitial load failed"));
  StepUntil([&] { return !results.empty(); }, 64 * 40);
  EXPECT_EQ(results, (std::vector<bool>{true})) << "the video played on and was watched";

  // The first show emptied the slot, and the next request needs it loaded again.
  StepSeconds(4);
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, [&](bool ok) { results.push_back(ok); }));
  engine::Messages::Send("PipAds", "OnRewardedVideoErrorCallback", "PLAYER_ERROR: the video cannot play");
  // Checked without stepping a frame: the service leaves its showing state while it handles the
  // message.
  EXPECT_EQ(Wrapper()->state, AdService::STATE_ENABLED) << "an error of the shown type ends the show";
  // The manager reports the end to the callback on a later frame, not from within the message.
  Step(2);
  // Both callbacks add to the same list, so the first show's true is still in front of the
  // second's false.
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(PipAdsWrapperTest, AFailedShowRequestLeavesTheServiceAndItsSlotsAsTheyWere) {
  Placement("movie_theater", 17, "pip-rv", "video");
  // A second slot at the same location gives the manager something to fall back on. Both show
  // calls are made to fail below, since one success would make the request answer true.
  Placement("movie_theater", 17, "pip-iv", "interstitial_video");
  StartAndLoad();
  auto rewarded = Slot(17, "pip-rv", "video");
  auto interstitialVideo = Slot(17, "pip-iv", "interstitial_video");
  ASSERT_EQ(rewarded->state, AdData::STATE_LOADED);
  ASSERT_EQ(interstitialVideo->state, AdData::STATE_LOADED);
  SimulatedAdsLibrary::FailNextCall("showRewardedVideo");
  SimulatedAdsLibrary::FailNextCall("showInterstitialVideo");
  int calls = 0;
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, [&](bool) { ++calls; }));
  EXPECT_TRUE(LogContains("PipAds ShowAd exception: java.lang.IllegalStateException: showRewardedVideo failed"));
  EXPECT_EQ(Wrapper()->state, AdService::STATE_ENABLED) << "not held in the showing state by the show lock";
  // A successful show empties the slot, so a slot that is still loaded proves the failed request
  // did not use it up.
  EXPECT_EQ(rewarded->state, AdData::STATE_LOADED);
  EXPECT_EQ(interstitialVideo->state, AdData::STATE_LOADED);
  EXPECT_EQ(rewarded->attempt, -1);
  EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
  EXPECT_EQ(ShowRewarded(Plan(E::Watched, 15)), (std::vector<bool>{true}))
      << "the next request shows at once";
  // The failed request's callback is never run, not even by the later show that succeeds. Its
  // caller learns of the failure from the returned false alone.
  EXPECT_EQ(calls, 0);
}

// The hub's data, switching the promo panel on.
class PanelOn : public IPromoPanelSwitch {
 public:
  bool isLoaded() const override { return true; }
  bool showPromoPanel() const override { return true; }
};

TEST_F(PipAdsWrapperTest, APanelTheLibraryCouldNotShowIsAskedForAgain) {
  // The panel component depends on the hub's switch, so the switch is installed before any screen
  // is created.
  IPromoPanelSwitch::Install(std::make_shared<PanelOn>());
  settings().pip_ads_auto_cache_panel_enabled = true;  // the library fetches a new panel after each hide
  Placement("start_panel", 17, "pip-panel", "panel");
  StartAndLoad();

  // The request itself fails: the component hears of it at once and asks again on its next frame step.
  SimulatedAdsLibrary::FailNextCall("showPanel");
  // The failure is armed after the loads and just before the component appears, so the component's
  // first request is the one that fails.
  auto* screen = Instantiate(R"({"objects": [{"name": "Screen", "components": [{"type": "PanelAdController"}]}]})");
  auto* panel = screen->GetComponent<PanelAdController>();
  Step();
  EXPECT_TRUE(LogContains("PipAds ShowAd exception: java.lang.IllegalStateException: showPanel failed"));
  EXPECT_EQ(panel->state(), PanelAdController::STATE_SHOWING);
  EXPECT_TRUE(SimulatedAdsLibrary::Seen().panelVisible) << "asked again, and shown";
  engine::Destroy(screen);
  // Destroying the screen takes the panel down. The wait lets the library fetch another one, which
  // the second half of the test needs.
  StepSeconds(2);
  ASSERT_FALSE(SimulatedAdsLibrary::Seen().panelVisible);

  // The library answers the request with an error: the component waits and asks again.
  screen = Instantiate(R"({"objects": [{"name": "Screen", "components": [{"type": "PanelAdController"}]}]})");
  panel = screen->GetComponent<PanelAdController>();
  Step();
  ASSERT_EQ(panel->state(), PanelAdController::STATE_SHOWING);
  // Sent while the request is still unanswered, so the service takes the error as the answer to it
  // and tells the panel component.
  engine::Messages::Send("PipAds", "OnPanelErrorCallback", "NOT_LOADED_ERROR: no panel ad is loaded");
  // The component changes state inside the message itself. Its new request follows on the next
  // frame.
  EXPECT_EQ(panel->state(), PanelAdController::STATE_WAITING);
  Step();
  EXPECT_EQ(panel->state(), PanelAdController::STATE_SHOWING);
  // These frames let the library confirm the show. After that no request is pending, and a further
  // panel error can only concern a later load.
  Step(20);
  engine::Messages::Send("PipAds", "OnPanelErrorCallback", "NETWORK_ERROR: a later panel load failed");
  EXPECT_EQ(panel->state(), PanelAdController::STATE_SHOWING) << "an error after the show answered is not about it";
}

TEST_F(PipAdsWrapperTest, ThePanelShowsBesideTheGame) {
  Placement("start_panel", 17, "pip-panel", "panel");
  StartAndLoad();
  ASSERT_EQ(Slot(17, "pip-panel", "panel")->state, AdData::STATE_LOADED);
  // False does not mean failure here: the panel is up, as the library's record shows below, but
  // the manager must not enter a showing state for it.
  EXPECT_FALSE(AdServices::ShowAd(AdLocation::KEYWORD_START_PANEL)) << "a panel never counts as a show";
  EXPECT_EQ(AdServices::state, AdServices::STATE_ENABLED);
  EXPECT_EQ(Wrapper()->state, AdService::STATE_ENABLED);
  auto seen = SimulatedAdsLibrary::Seen();
  EXPECT_TRUE(seen.panelVisible);
  // The show is animated, while the hide further down passes false and the same field then reads
  // false.
  EXPECT_TRUE(seen.panelAnimated);
  EXPECT_EQ(seen.panelOffsetX, 0);
  EXPECT_EQ(seen.panelOffsetY, 0);
  // Several frames pass first, so that a full-screen activity would have had time to open.
  Step(20);
  EXPECT_FALSE(platform::FullScreenActivity::IsOpen()) << "a panel does not cover the game";
  SimulatedAdsLibrary::ClickPanel();
  Step(2);
  EXPECT_TRUE(DebugLogged("PipAds: Event panel ad show"));
  EXPECT_TRUE(DebugLogged("PipAds: Event panel ad click"));
  auto tracked = TrackedActions();
  EXPECT_NE(std::find(tracked.begin(), tracked.end(), "show panel"), tracked.end());
  EXPECT_NE(std::find(tracked.begin(), tracked.end(), "click panel"), tracked.end());
  for (auto& url : TrackerCalls()) {
    // Panels do not raise the manager's counters of shown ads, so their show calls carry a count
    // of 0.
    if (url.find("action=show") != std::string::npos) {
      EXPECT_NE(url.find("ad_count=0"), std::string::npos) << url;
    }
  }
  AdServices::HidePanelAd(false);
  EXPECT_FALSE(SimulatedAdsLibrary::Seen().panelVisible);
  EXPECT_FALSE(SimulatedAdsLibrary::Seen().panelAnimated);
  EXPECT_TRUE(DebugLogged("PipAds: Hide panel ad"));
  EXPECT_EQ(AdServices::interstitials_shown + AdServices::rewarded_videos_shown, 0);
}

TEST_F(PipAdsWrapperTest, AConversionModelUpdateReachesItsEvent) {
  StartEnabled();
  StepSeconds(3);  // the library's first look at its model found none
  std::vector<std::optional<ConversionModel>> models;
  PipAdsWrapper::ConversionModelUpdatedEvent().Add([&](const std::optional<ConversionModel>& m) { models.push_back(m); });
  // The model is replaced after the library's first look, so what follows is a real update and not
  // the start-up state.
  SimulatedAdsLibrary::SetConversionModel(std::string(CONVERSION_MODEL));
  StepSeconds(1);
  // Asserted as fatal because the next lines index into the list.
  ASSERT_EQ(models.size(), 1u);
  ASSERT_TRUE(models[0]);
  EXPECT_EQ(models[0]->keyword, "pipwick_subscription");
  ASSERT_EQ(models[0]->levels.size(), 1u);
  EXPECT_EQ(models[0]->levels[0].link, "https://track.example/hub");
  EXPECT_TRUE(DebugLogged("PipAds: Conversion model updated"));
  // Unreadable text still raises the event, with nullopt, so a subscriber learns that the earlier
  // model no longer holds.
  SimulatedAdsLibrary::SetConversionModel(std::string("{broken"));
  StepSeconds(1);
  ASSERT_EQ(models.size(), 2u);
  EXPECT_FALSE(models[1]) << "a model that does not read is passed on as none";
}

TEST_F(PipAdsWrapperTest, WithoutSubscribersTheModelIsNotAskedFor) {
  StartEnabled();
  SimulatedAdsLibrary::SetConversionModel(std::string(CONVERSION_MODEL));
  StepSeconds(1);
  // The log line proves the update arrived, so the zero calls below mean the model was
  // deliberately not fetched and not that nothing happened.
  EXPECT_TRUE(DebugLogged("PipAds: Conversion model updated"));
  EXPECT_EQ(Calls("getConversionModelJson"), 0);
}

// The games hub's funnel analytics as the service starts it.
class FunnelAnalytics : public ISubscriptionPipAdsAnalytics {
 public:
  void Init() override {
    ++inits;
    // The handler captures this, so the object has to outlive its subscription to the event.
    PipAdsWrapper::ConversionModelUpdatedEvent().Add([this](const std::optional<ConversionModel>& m) {
      // An empty model or one with another keyword leaves the last matching model in place.
      if (m && m->keyword == "pipwick_subscription") kept = m;
    });
    // Runs from the service's constructor, before the client has started, so the filter has to
    // wait until the library is up.
    PipAds::AddFilter("pipwick_subscription");
  }
  int inits = 0;
  std::optional<ConversionModel> kept;
};

TEST_F(PipAdsWrapperTest, TheServiceStartsTheHubsFunnelAnalytics) {
  auto analytics = std::make_shared<FunnelAnalytics>();
  // Registered before the start because the service's constructor is what calls Init. A later
  // registration would miss this service.
  PipAdsWrapper::SetSubscriptionAnalytics(analytics);
  SimulatedAdsLibrary::SetConversionModel(std::string(CONVERSION_MODEL));
  StartEnabled();
  EXPECT_EQ(analytics->inits, 1);
  // The waiting filter is handed to the library within one frame after the start.
  Step();
  EXPECT_EQ(SimulatedAdsLibrary::Seen().filters, (std::vector<std::string>{"pipwick_subscription"}))
      << "the filter waited for the client's start";
  StepSeconds(3);
  ASSERT_TRUE(analytics->kept);
  EXPECT_EQ(analytics->kept->levels[0].keyword, "hub_opened");
}

TEST_F(PipAdsWrapperTest, LoadsAskForTheTypeOfTheSlotOnce) {
  Placement("movie_theater", 17, "pip-rv", "video");
  Placement("movie_theater", 17, "pip-iv", "interstitial_video");
  Placement("between_scenes", 17, "pip-i", "interstitial");
  Placement("main_map_panel", 17, "pip-p", "playable");
  // A slot type the network does not serve, configured on purpose to show that it is refused and
  // neither loaded nor logged as a load.
  Placement("map_panel", 17, "pip-b", "banner");
  StartAndLoad();
  EXPECT_EQ(Calls("loadRewardedVideo"), 1);
  EXPECT_EQ(Calls("loadInterstitialVideo"), 1);
  EXPECT_EQ(Calls("loadInterstitial"), 1);
  EXPECT_EQ(Calls("loadPlayable"), 1);
  StepSeconds(5);
  EXPECT_EQ(Calls("loadRewardedVideo"), 1) << "a loaded slot is not asked again";
  EXPECT_EQ(Slot(17, "pip-b", "banner")->state, AdData::STATE_EMPTY) << "the network serves no banners";
  // The direct call separates a refusal from a load that merely failed: the slot would be empty in
  // both cases.
  EXPECT_EQ(Wrapper()->LoadAd(Slot(17, "pip-b", "banner"), nullptr), AdService::LoadResult::REFUSED);
  EXPECT_FALSE(Wrapper()->ShowAd(Slot(17, "pip-b", "banner")));
  EXPECT_FALSE(DebugLogged("PipAds: Load banner ad"));
  for (const char* type : {"video", "interstitial_video", "interstitial", "playable"})
    EXPECT_EQ(Wrapper()->GetAdState("", type), AdData::STATE_LOADED) << type;

  // The video slots share the library's video cache: a rewarded show empties both, no fill empties one.
  EXPECT_EQ(ShowRewarded(Plan(E::Watched, 15)), (std::vector<bool>{true}));
  // Both slots are marked loaded by hand, so the next message starts from a known state whatever
  // reloads the show has set off.
  Wrapper()->SetAdLoaded("", "video");
  Wrapper()->SetAdLoaded("", "interstitial_video");
  // Only the type named by the event is emptied; the rewarded slot keeps its ad although both are
  // video types.
  engine::Messages::Send("PipAds", "OnInterstitialVideoNoFillCallback", "interstitial_video");
  EXPECT_EQ(Wrapper()->GetAdState("", "video"), AdData::STATE_LOADED);
  EXPECT_EQ(Wrapper()->GetAdState("", "interstitial_video"), AdData::STATE_EMPTY);
  engine::Messages::Send("PipAds", "OnInterstitialVideoLoadedCallback", "interstitial_video");
  EXPECT_EQ(Wrapper()->GetAdState("", "interstitial_video"), AdData::STATE_LOADED);
}

TEST_F(PipAdsWrapperTest, AnInterstitialCountsAsSeenOnceItOpened) {
  Placement("movie_theater", 17, "pip-i", "interstitial");
  StartAndLoad();
  // A rewarded video closed after a few seconds does not pay, but an interstitial is completed by
  // its opening, so the same early close gives true here.
  platform::AdPlans::Queue(Plan(E::ClosedEarly, 2));
  std::vector<bool> results;
  ASSERT_TRUE(AdServices::ShowAd(AdLocation::KEYWORD_MOVIE_THEATER, [&](bool ok) { results.push_back(ok); }));
  StepUntil([&] { return !results.empty(); }, 64 * 10);
  EXPECT_EQ(results, (std::vector<bool>{true}));
  EXPECT_EQ(AdServices::interstitials_shown, 1);
}

TEST_F(PipAdsWrapperTest, WithoutItsClientObjectTheServiceStaysOut) {
  // SetUp put the client object into the scene; taking it away makes the service's Init throw, and
  // the manager then drops the service.
  engine::Destroy(engine::GameObject::Find("PipAds"));
  // Asked before the start, so the call is waiting for the client when the start-up fails. It must
  // finish with an empty list instead of waiting forever.
  auto filters = PipAds::GetFilters();
  StartEnabled();
  EXPECT_EQ(Wrapper(), nullptr);
  EXPECT_TRUE(LogContains("Failed to add ad service ID: PipAds with error: the PipAds client object does not exist"));
  EXPECT_TRUE(filters->IsDone()) << "waiting calls give up";
  EXPECT_TRUE(filters->Result().empty());
}

TEST_F(PipAdsWrapperTest, WithoutTheLibraryOnTheDeviceTheServiceStaysOut) {
  SimulatedAdsLibrary::Uninstall();
  // Both requests are made before the start and have to be settled by its failure: the campaign
  // ends as an empty text, while AddFilter has no result to return and logs instead.
  PipAds::AddFilter("pipwick_subscription");
  auto campaign = PipAds::GetTargetAdCampaign();
  StartEnabled();
  EXPECT_EQ(Wrapper(), nullptr);
  EXPECT_TRUE(LogContains("Failed to add ad service ID: PipAds with error: java.lang.ClassNotFoundException"));
  EXPECT_TRUE(campaign->IsDone());
  EXPECT_EQ(campaign->Result(), "");
  EXPECT_TRUE(LogContains("PipAds::AddFilter: the ad library did not start"));
}

// The developer console's tabs, as a test sees them.
struct ConsoleTabs : IConsoleTabs {
  bool ConsoleExists() const override { return exists; }
  // Removals and additions go into one list, so a test can check their order as well as their
  // number.
  void RemoveTab(const std::string& name) override { tabs.push_back("remove " + name); }
  void AddTab(const std::string& name, const engine::Prefab& t) override { tabs.push_back("add " + name + " " + t.name()); }
  bool exists = false;
  std::vector<std::string> tabs;
};

TEST_F(PipAdsWrapperTest, TheConsoleTabIsAddedOnceTheConsoleExists) {
  // Registers a template under the packaged name so that the service finds one to add.
  engine::Prefab::FromText(PipAdsWrapper::CONSOLE_TAB_TEMPLATE, R"({"objects": [{"name": "ContentPipAds"}]})");
  auto tabsSeen = std::make_shared<ConsoleTabs>();
  engine::Services::Provide<IConsoleTabs>(tabsSeen);
  // A reference into the object that the service also sees, so setting it makes the console appear
  // to the service.
  bool& console = tabsSeen->exists;
  const std::vector<std::string>& tabs = tabsSeen->tabs;
  StartEnabled();
  // The service tries a limited number of times. A console that appears after 2.5 seconds is still
  // found, whereas the next test's console at 5.5 seconds comes after the last attempt.
  StepSeconds(2.5);
  EXPECT_TRUE(tabs.empty());
  console = true;
  StepSeconds(2);
  // The old tab is removed before the new one is added, so a repeated start does not leave two
  // tabs of one name.
  EXPECT_EQ(tabs, (std::vector<std::string>{"remove PipAds", "add PipAds DebugConsole_ContentPipAds"}));
  StepSeconds(10);
  EXPECT_EQ(tabs.size(), 2u) << "added once";
}

TEST_F(PipAdsWrapperTest, AConsoleThatComesTooLateGetsNoTab) {
  engine::Prefab::FromText(PipAdsWrapper::CONSOLE_TAB_TEMPLATE, R"({"objects": [{"name": "ContentPipAds"}]})");
  auto tabsSeen = std::make_shared<ConsoleTabs>();
  engine::Services::Provide<IConsoleTabs>(tabsSeen);
  StartEnabled();
  StepSeconds(5.5);
  tabsSeen->exists = true;
  // More time passes with the console present, to show that the attempts have ended and not merely
  // paused.
  StepSeconds(5);
  EXPECT_TRUE(tabsSeen->tabs.empty());
}

}  // namespace
}  // namespace Pipwick
