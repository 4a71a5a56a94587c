/*
 * Drives the simulated library the way an app does, through Java calls on its bridge object, and
 * checks the messages that come back. The fixture loads a scene with one Receiver, registers that
 * object for interstitial, video, panel and conversion events, and leaves init to each test. A
 * test then lets frames or seconds pass and compares Receiver::got, whose order shows how messages
 * and pauses follow each other. Full-screen ads need FullScreenActivity to move time on, since the
 * game runs no frames under them.
 */
#include "platform/pipwick_ads/simulated_ads_library.h"

#include <string>
#include <vector>

#include "engine/messages.h"
#include "engine/testing/engine_fixture.h"
#include "platform/android/java_interop.h"
#include "platform/full_screen_activity.h"
#include "platform/simulated_ad_plan.h"
#include "platform/simulated_device.h"

namespace platform {
namespace {

using android::AndroidJavaClass;
using android::AndroidJavaObject;
using android::JavaException;
using android::JavaStringArray;
using Format = SimulatedAdsLibrary::Format;
using Fill = SimulatedAdsLibrary::Fill;

// The app's side of the library: records every message with the frame it arrived on, and pauses.
class Receiver : public engine::Component, public engine::MessageReceiver {
 public:
  // Joins receiver and text, so a loaded rewarded video is noted as "VLoaded:video".
  bool ReceiveMessage(const std::string& method, const std::string& argument) override {
    got.push_back(method + ":" + argument);
    return true;
  }
  // Goes into the same list as the messages, so a test can tell that an ad's messages came after
  // the game resumed.
  void OnApplicationPause(bool paused) override { got.push_back(paused ? "pause" : "resume"); }
  void Update() override { ++updates; }
  std::vector<std::string> got;
  int updates = 0;
};

class SimulatedAdsLibraryTest : public engine::testing::EngineFixture {
 protected:
  // The scene text names "Receiver" as a component type, so the type has to be registered before
  // the scene is loaded.
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    engine::ComponentRegistry::Register<Receiver>("Receiver");
  }
  void SetUp() override {
    EngineFixture::SetUp();
    // The object's name must match the "Ads" given in the registrations below, or the messages
    // would not reach this receiver.
    LoadScene(R"({"objects": [{"name": "Ads", "components": [{"type": "Receiver"}]}]})");
    receiver = engine::GameObject::Find("Ads")->GetComponent<Receiver>();
    AndroidJavaClass player(SimulatedDevice::ENGINE_PLAYER_CLASS);
    activity = player.GetStatic<AndroidJavaObject>("currentActivity");
    context = activity.Call<AndroidJavaObject>("getApplicationContext");
    // Fetched once through the class; the tests then call static methods through this object, as
    // the app does.
    bridge = AndroidJavaClass(SimulatedAdsLibrary::BRIDGE_CLASS).CallStatic<AndroidJavaObject>("getInstance", activity);
    // The prefixes I, V and P tell the groups apart, and the order of names must follow the
    // library's slots. Interstitial video and playable are not registered, so their events would
    // be dropped here.
    bridge.CallStatic("setStaticEvents", "Ads", "ILoaded", "IOpened", "IClicked", "IClosed", "INoFill", "IError");
    bridge.CallStatic("setVideoEvents", "Ads", "VLoaded", "VOpened", "VClosed", "VCompleted", "VClicked", "VNoFill",
                      "VError");
    bridge.CallStatic("setPanelEvents", "Ads", "PLoaded", "PShow", "PClick", "PNoFill", "PError");
    bridge.CallStatic("setConversionModelUpdate", "Ads", "Conversion");
  }
  // Kept out of SetUp so that a test can act on the library before it runs.
  void Init() { bridge.CallStatic("init", context); }
  // Loads one rewarded video and forgets the messages so far.
  void LoadVideo() {
    bridge.CallStatic("loadRewardedVideo", context);
    // Two seconds outlast the default network delay of 1.5 s.
    StepSeconds(2);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(SimulatedAdsLibrary::Cached(Format::RewardedVideo), 1);
    receiver->got.clear();
  }

  Receiver* receiver = nullptr;
  AndroidJavaObject activity, context, bridge;
};

TEST_F(SimulatedAdsLibraryTest, DoesNothingForTheAppBeforeInit) {
  bridge.CallStatic("loadRewardedVideo", context);
  // Leaves time for the error, which is sent a tenth of a second after the call.
  Step(20);
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"VError:NOT_INITIALIZED_ERROR: init was not called"}));
  EXPECT_EQ(SimulatedAdsLibrary::Cached(Format::RewardedVideo), 0);
}

TEST_F(SimulatedAdsLibraryTest, ALoadAnswersAfterTheNetworksDelay) {
  Init();
  bridge.CallStatic("loadRewardedVideo", context);
  // Stops at 1.25 s, short of the 1.5 s delay; the next half second passes it at 1.75 s.
  StepSeconds(1.25);
  EXPECT_TRUE(receiver->got.empty());
  StepSeconds(0.5);
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"VLoaded:video"}));
  receiver->got.clear();
  bridge.CallStatic("loadRewardedVideo", context);
  // The cached ad answers after 0.1 s. A new request would need 1.5 s and leave the list empty
  // here.
  StepSeconds(0.25);
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"VLoaded:video"})) << "an ad in the cache answers at once";
}

TEST_F(SimulatedAdsLibraryTest, LoadsEndAsTheTestChose) {
  Init();
  struct Case {
    Fill fill;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {{Fill::Kind::NoFill, 1.0, ""}, {"INoFill:interstitial"}},
      {{Fill::Kind::Timeout, 1.0, ""}, {"IError:TIMEOUT_ERROR: no answer from the ad server for the interstitial ad"}},
      {{Fill::Kind::Error, 1.0, "NETWORK_ERROR: offline"}, {"IError:NETWORK_ERROR: offline"}},
      {{Fill::Kind::Silent, 1.0, ""}, {}},
  };
  // None of these answers puts an ad in the cache, so each round really asks the network again and
  // is not answered from an earlier load.
  for (const auto& c : cases) {
    receiver->got.clear();
    SimulatedAdsLibrary::SetFill(Format::Interstitial, c.fill);
    bridge.CallStatic("loadInterstitial", context);
    // The answers are due at 1 s, so nothing may have come yet. The 30 s that follow show that the
    // silent case stays silent and the others answer only once.
    StepSeconds(0.75);
    EXPECT_TRUE(receiver->got.empty());
    StepSeconds(30);
    EXPECT_EQ(receiver->got, c.expected);
  }
}

TEST_F(SimulatedAdsLibraryTest, AFullScreenAdPausesTheGameUntilItCloses) {
  Init();
  LoadVideo();
  bridge.CallStatic("showRewardedVideo", context);
  // True as soon as the call returns, before any frame has run.
  EXPECT_TRUE(SimulatedAdsLibrary::FullScreenShowing());
  Step();
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"pause"})) << "the ad's activity covers the game";
  const engine::DateTime opened = engine::WallClock::UtcNow();
  const int updates = receiver->updates;
  // Plays the ad on the device's clock and returns how long it took. No plan was queued, so the
  // length is that of a default AdPlan.
  EXPECT_DOUBLE_EQ(FullScreenActivity::RunUntilClosed(FRAME), AdPlan().seconds);
  // The resume and the ad's messages arrive only with this first game frame after the ad.
  FullScreenActivity::Step(FRAME);
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"pause", "resume", "VOpened:video", "VCompleted:video",
                                                     "VClosed:video"}));
  // The ad's length plus the single frame stepped after it.
  EXPECT_DOUBLE_EQ(engine::WallClock::UtcNow().SecondsSince(opened), AdPlan().seconds + FRAME)
      << "the video played on the device's clock";
  EXPECT_EQ(receiver->updates - updates, 1) << "the game ran no frame under the ad, only the one after it";
  EXPECT_FALSE(SimulatedAdsLibrary::FullScreenShowing());
  EXPECT_EQ(SimulatedAdsLibrary::Cached(Format::RewardedVideo), 0) << "the show used the cached ad";
}

TEST_F(SimulatedAdsLibraryTest, ShowsEndAsThePlanSays) {
  struct Case {
    AdPlan::Ending ending;
    bool click;
    std::vector<std::string> expected;
  };
  // Failed and unopened shows expect no "pause" or "resume", because Show returns before it starts
  // a full-screen ad. Only the ad watched to its end reports a completion.
  const std::vector<Case> cases{
      {AdPlan::Ending::ClosedEarly, false, {"pause", "resume", "VOpened:video", "VClosed:video"}},
      {AdPlan::Ending::Watched, true,
       {"pause", "resume", "VOpened:video", "VClicked:video", "VCompleted:video", "VClosed:video"}},
      {AdPlan::Ending::FailedToShow, false, {std::string("VError:") + SimulatedAdsLibrary::SHOW_ERROR}},
      {AdPlan::Ending::ClosedUnopened, false, {"VClosed:video"}},
  };
  Init();
  for (const auto& c : cases) {
    // Every ending uses up the cached ad, even the failed show, so each round needs a new one.
    LoadVideo();
    AdPlan plan;
    plan.ending = c.ending;
    plan.seconds = 3;
    plan.click = c.click;
    // Queued before the show, which takes the next plan during the call.
    AdPlans::Queue(plan);
    bridge.CallStatic("showRewardedVideo", context);
    // Stepped through the activity, since plain game frames would not move an open ad along.
    for (int i = 0; i < 400; ++i) FullScreenActivity::Step(FRAME);
    // The cast makes the ending printable, as an enum class has no stream output of its own.
    EXPECT_EQ(receiver->got, c.expected) << int(c.ending);
    EXPECT_FALSE(SimulatedAdsLibrary::FullScreenShowing());
  }
}

TEST_F(SimulatedAdsLibraryTest, AShowWithoutAnAdIsAnError) {
  // Without init the show would be refused earlier, with the error about initialisation.
  Init();
  bridge.CallStatic("showInterstitial", context);
  Step(20);
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"IError:NOT_LOADED_ERROR: no interstitial ad is loaded"}));
}

TEST_F(SimulatedAdsLibraryTest, APanelShowsInsideTheGameAtItsOffset) {
  Init();
  bridge.CallStatic("loadPanel", activity, context);
  StepSeconds(2);
  AndroidJavaObject offset(SimulatedAdsLibrary::AD_OFFSET_CLASS);
  offset.Set("x", 12);
  offset.Set("y", -4);
  bridge.CallStatic("showPanel", activity, context, true, offset);
  Step(20);
  auto seen = SimulatedAdsLibrary::Seen();
  EXPECT_TRUE(seen.panelVisible);
  EXPECT_TRUE(seen.panelAnimated);
  EXPECT_EQ(seen.panelOffsetX, 12);
  EXPECT_EQ(seen.panelOffsetY, -4);
  SimulatedAdsLibrary::ClickPanel();
  // The click is posted through the timeline, so it needs frames to arrive before the panel is
  // hidden.
  Step(2);
  bridge.CallStatic("hidePanel", activity, context, false);
  EXPECT_FALSE(SimulatedAdsLibrary::Seen().panelVisible);
  // Hiding adds no entry, as a panel's registration has no receiver for a close.
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"PLoaded:panel", "PShow:panel", "PClick:panel"}));
  // The panel is hidden and none is cached, yet this throws and sends no error message, because
  // the offset's class is checked first.
  EXPECT_THROW(bridge.CallStatic("showPanel", activity, context, true, activity), JavaException)
      << "the offset must be the library's offset object";
}

TEST_F(SimulatedAdsLibraryTest, AutomaticCachingLoadsByItselfAfterInitAndAfterEachShow) {
  // Set before init, the switch only takes note; the load starts when init runs.
  bridge.CallStatic("setAutoCacheVideoState", true);
  Init();
  StepSeconds(2);
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"VLoaded:video"}));
  receiver->got.clear();
  AdPlan unopened;
  // This ending opens no full-screen activity, so ordinary game seconds are enough to see the
  // rest.
  unopened.ending = AdPlan::Ending::ClosedUnopened;
  AdPlans::Queue(unopened);
  bridge.CallStatic("showRewardedVideo", context);
  // Covers the close on the next frame and the 1.5 s of the automatic load that follows it.
  StepSeconds(3);
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"VClosed:video", "VLoaded:video"}));
}

TEST_F(SimulatedAdsLibraryTest, ReportsItsConversionModelOnceRunning) {
  SimulatedAdsLibrary::SetConversionModel(R"({"name": "n", "keyword": "pipwick_subscription", "levels": []})");
  StepSeconds(5);
  EXPECT_TRUE(receiver->got.empty()) << "not before init";
  Init();
  // The first report comes 2 s after init, whatever time the model was set before it.
  StepSeconds(2.5);
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"Conversion:pipwick_subscription"}));
  EXPECT_EQ(bridge.CallStatic<std::optional<std::string>>("getConversionModelJson"),
            std::optional<std::string>(R"({"name": "n", "keyword": "pipwick_subscription", "levels": []})"));
  SimulatedAdsLibrary::SetConversionModel(R"({"keyword": "other"})");
  // A model set while the library runs is reported after half a second.
  StepSeconds(1);
  EXPECT_EQ(receiver->got.back(), "Conversion:other");
}

TEST_F(SimulatedAdsLibraryTest, KeepsFiltersTheTargetCampaignAndTheSettings) {
  // Init is not called in this test: filters, campaign and settings are kept without it.
  EXPECT_EQ(bridge.CallStatic<std::optional<JavaStringArray>>("getFilters"), std::nullopt);
  EXPECT_EQ(bridge.CallStatic<std::optional<std::string>>("getTargetAdCampaign"), std::nullopt);
  bridge.CallStatic("addFilter", "a");
  bridge.CallStatic("addFilter", "b");
  bridge.CallStatic("addFilter", "a");
  bridge.CallStatic("removeFilter", "b");
  // The second "a" was ignored and "b" removed, which leaves a single entry.
  EXPECT_EQ(bridge.CallStatic<JavaStringArray>("getFilters"), (JavaStringArray{"a"}));
  bridge.CallStatic("setTargetAdCampaign", "c7");
  EXPECT_EQ(bridge.CallStatic<std::string>("getTargetAdCampaign"), "c7");
  bridge.CallStatic("setCacheIdleTimeout", 30);
  bridge.CallStatic("setVastUrl", "https://vast.example");
  bridge.CallStatic("setCloseableVideo", true);
  auto seen = SimulatedAdsLibrary::Seen();
  EXPECT_EQ(seen.settings.at("setCacheIdleTimeout"), "30");
  EXPECT_EQ(seen.settings.at("setVastUrl"), "https://vast.example");
  EXPECT_EQ(seen.settings.at("setCloseableVideo"), "true");
  EXPECT_THROW(bridge.CallStatic("setCacheIdleTimeout", true), JavaException) << "wrong argument type";
  // An object and one name make two texts, where the interstitial registration takes seven.
  EXPECT_THROW(bridge.CallStatic("setStaticEvents", "Ads", "only one"), JavaException);
  EXPECT_THROW(bridge.CallStatic("noSuchMethod"), JavaException);
}

TEST_F(SimulatedAdsLibraryTest, FailuresTheTestsCanSwitchOn) {
  SimulatedAdsLibrary::FailNextCall("init");
  EXPECT_THROW(Init(), JavaException);
  // The failure was used up by the call before, which also left the library uninitialised, so this
  // one does the real work.
  Init();
  EXPECT_TRUE(SimulatedAdsLibrary::Seen().initialized);
  // The context is checked on every init, even when the library already runs.
  EXPECT_THROW(bridge.CallStatic("init", AndroidJavaObject()), JavaException) << "a null context";
  SimulatedAdsLibrary::Uninstall();
  EXPECT_THROW(AndroidJavaClass{SimulatedAdsLibrary::BRIDGE_CLASS}, JavaException);
}

}  // namespace
}  // namespace platform
