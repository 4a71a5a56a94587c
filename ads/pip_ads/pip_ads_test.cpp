/*
 * Drives the PipAds client against a simulated Java ads library and checks both directions: what
 * the client sends down, and which events it raises when messages come back to its object by name.
 * The fixture puts one unstarted client in a scene, and each test decides how far to start it,
 * since the bridge and Init are separate steps that treat early calls differently. After a load
 * the tests step simulated time before they look for the answer.
 */
#include "ads/pip_ads/pip_ads.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/pip_ads/pip_ads_package_versions.h"
#include "engine/content.h"
#include "engine/testing/engine_fixture.h"
#include "platform/android/java_interop.h"
#include "platform/pipwick_ads/simulated_ads_library.h"
#include "platform/simulated_device.h"

namespace Pipwick {
namespace {

using platform::SimulatedAdsLibrary;
using platform::android::JavaException;
using Format = SimulatedAdsLibrary::Format;

class PipAdsTest : public engine::testing::EngineFixture {
 protected:
  // The scene text in SetUp names the component by the string "PipAds", so the type has to be
  // registered under exactly that name.
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    engine::ComponentRegistry::Register<PipAds>("PipAds");
  }
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene(R"({"objects": [{"name": "PipAdsObject", "components": [{"type": "PipAds"}]}]})");
    client = PipAds::instance();
    ASSERT_NE(client, nullptr);
  }
  // Bridge first: Init without a bridge still marks the client initialized but skips its call to
  // the library.
  void Start() {
    client->InitNativeBridge();
    client->Init();
  }
  // Every event of the client, recorded as "<id>:<data>".
  void RecordEvents() {
// PIP_ADS_EVENTS applies the macro to each client event, so one expansion subscribes to them all.
// Entries arrive in raising order; a loaded rewarded video appears as "13:video", its numeric id
// and then its text.
#define PIP_ADS_RECORD(name, unused) \
  PipAds::name().Add([this](const PipAdsEvent& e) { events.push_back(std::to_string(int(e.id)) + ":" + e.data); });
    PIP_ADS_EVENTS(PIP_ADS_RECORD)
#undef PIP_ADS_RECORD
  }

  PipAds* client = nullptr;
  std::vector<std::string> events;
};

// Only the bridge is started, so "init" must not be among the calls. Comparing whole vectors also
// fixes the order of the setters and of the names within each one.
TEST_F(PipAdsTest, TheBridgeRegistersEveryReceiverUnderTheClientsObject) {
  client->InitNativeBridge();
  auto seen = SimulatedAdsLibrary::Seen();
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"getInstance", "setStaticEvents", "setVideoInterstitialEvents",
                                                  "setVideoEvents", "setPlayableEvents", "setPanelEvents",
                                                  "setProductionAppIdRequest", "setConversionModelUpdate"}));
  // Messages are addressed to an object by name, so this must equal the object's name in the
  // scene.
  EXPECT_EQ(seen.eventObjectName, "PipAdsObject");
  EXPECT_EQ(seen.receivers.at("setStaticEvents"),
            (std::vector<std::string>{"OnInterstitialLoadedCallback", "OnInterstitialOpenedCallback",
                                      "OnInterstitialClickedCallback", "OnInterstitialClosedCallback",
                                      "OnInterstitialNoFillCallback", "OnInterstitialErrorCallback"}));
  EXPECT_EQ(seen.receivers.at("setVideoEvents"),
            (std::vector<std::string>{"OnRewardedVideoLoadedCallback", "OnRewardedVideoOpenedCallback",
                                      "OnRewardedVideoClosedCallback", "OnRewardedVideoCompletedCallback",
                                      "OnRewardedVideoClickedCallback", "OnRewardedVideoNoFillCallback",
                                      "OnRewardedVideoErrorCallback"}));
  EXPECT_EQ(seen.receivers.at("setPanelEvents"),
            (std::vector<std::string>{"OnPanelLoadedCallback", "OnPanelShowCallback", "OnPanelClickCallback",
                                      "OnPanelNoFillCallback", "OnPanelErrorCallback"}));
  EXPECT_EQ(seen.receivers.at("setProductionAppIdRequest"), (std::vector<std::string>{"RequestProductionAppId"}));
  EXPECT_EQ(seen.receivers.at("setConversionModelUpdate"),
            (std::vector<std::string>{"OnConversionModelUpdateCallback"}));
}

// Settings made before the bridge exists are dropped, not queued, which is why the timeout of 30
// is set a second time after it.
TEST_F(PipAdsTest, SettingsReachTheLibraryOnlyOnceTheBridgeIsThere) {
  client->SetCacheIdleTimeout(30);
  client->SetVastUrl("https://vast.example");
  EXPECT_TRUE(SimulatedAdsLibrary::Seen().calls.empty());
  client->InitNativeBridge();
  client->SetCacheIdleTimeout(30);
  client->SetVastUrl(std::nullopt);
  client->SetGamesCappedByAdType(true);
  auto seen = SimulatedAdsLibrary::Seen();
  EXPECT_EQ(seen.settings.at("setCacheIdleTimeout"), "30");
  // An absent URL is still sent, and the record shows it as the text "null".
  EXPECT_EQ(seen.settings.at("setVastUrl"), "null");
  EXPECT_EQ(seen.settings.at("setGamesCappedByAdType"), "true");
}

// Requests made between the bridge and Init are dropped, and Init must not replay them, unlike the
// filter and campaign calls of the next test.
TEST_F(PipAdsTest, AdRequestsBeforeInitAreNeitherSentNorRemembered) {
  RecordEvents();
  client->InitNativeBridge();
  client->LoadRewardedVideo();
  client->ShowInterstitial();
  client->ShowPanel(true);
  client->Init();
  client->Init();
  // Long enough for a load to be answered (two seconds suffice further down), so an empty event
  // list means no request went out.
  StepSeconds(3);
  auto calls = SimulatedAdsLibrary::Seen().calls;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "init"), 1) << "Init runs once";
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "loadRewardedVideo"), 0);
  EXPECT_TRUE(events.empty());
  client->LoadRewardedVideo();
  StepSeconds(2);
  // 13 is the id of the rewarded video loaded event. A single entry shows that the dropped load
  // did not surface late.
  EXPECT_EQ(events, (std::vector<std::string>{"13:video"}));
}

// The calls wait in a queue and run in the order made: add "a", add the subscription filter,
// remove "a" leaves one filter. The two reads were queued last, so they see the writes before
// them.
TEST_F(PipAdsTest, FilterAndCampaignCallsWaitForInitAndKeepTheirOrder) {
  client->InitNativeBridge();
  PipAds::AddFilter("a");
  PipAds::AddFilter("pipwick_subscription");
  PipAds::RemoveFilter("a");
  PipAds::SetTargetAdCampaign("c7");
  auto filters = PipAds::GetFilters();
  auto campaign = PipAds::GetTargetAdCampaign();
  // Passing frames do not release the queue, even with the bridge up.
  Step(10);
  EXPECT_FALSE(filters->IsDone());
  EXPECT_FALSE(campaign->IsDone());
  EXPECT_TRUE(SimulatedAdsLibrary::Seen().filters.empty()) << "held until Init";
  client->Init();
  Step();
  ASSERT_TRUE(filters->IsDone());
  EXPECT_EQ(filters->Result(), (std::vector<std::string>{"pipwick_subscription"}));
  EXPECT_EQ(campaign->Result(), "c7");
  auto later = PipAds::GetFilters();
  EXPECT_TRUE(later->IsDone()) << "after Init a call runs at once";
  PipAds::RemoveFilter("pipwick_subscription");
  EXPECT_TRUE(PipAds::GetFilters()->Result().empty()) << "the library answers null: an empty list";
}

// Calls can wait from before the bridge exists. When start-up fails they complete with empty
// answers instead of staying pending or faulting, so whoever waits on them goes on.
TEST_F(PipAdsTest, CallsWaitingForALibraryThatCannotStartAnswerEmpty) {
  PipAds::AddFilter("pipwick_subscription");
  auto filters = PipAds::GetFilters();
  auto campaign = PipAds::GetTargetAdCampaign();
  std::vector<std::string> answered;
  // Records that the continuation ran and the size it saw; one "filters 0" means a single run with
  // an empty list.
  filters->ContinueWith([&](const auto& t) { answered.push_back("filters " + std::to_string(t.Result().size())); });
  SimulatedAdsLibrary::Uninstall();
  EXPECT_THROW(client->InitNativeBridge(), JavaException);
  ASSERT_TRUE(filters->IsDone());
  EXPECT_FALSE(filters->IsFaulted());
  EXPECT_TRUE(filters->Result().empty());
  ASSERT_TRUE(campaign->IsDone());
  EXPECT_EQ(campaign->Result(), "");
  EXPECT_EQ(answered, (std::vector<std::string>{"filters 0"}));
  // A write returns no task to report through, so the log names the value that was lost.
  EXPECT_TRUE(LogContains("PipAds::AddFilter: the ad library did not start; \"pipwick_subscription\" does not reach it"));

  // Calls made after the failed start-up give up at once too: nothing is left to release them.
  auto laterFilters = PipAds::GetFilters();
  auto laterCampaign = PipAds::GetTargetAdCampaign();
  ASSERT_TRUE(laterFilters->IsDone());
  EXPECT_FALSE(laterFilters->IsFaulted());
  EXPECT_TRUE(laterFilters->Result().empty());
  ASSERT_TRUE(laterCampaign->IsDone());
  EXPECT_EQ(laterCampaign->Result(), "");
  PipAds::SetTargetAdCampaign("c9");
  EXPECT_TRUE(LogContains("PipAds::SetTargetAdCampaign: the ad library did not start; \"c9\" does not reach it"));
}

// How a Java exception surfaces depends on the call: a read returns a faulted task, a filter write
// is logged and swallowed, and a show throws. FailNextCall has to be armed anew before each of
// them.
TEST_F(PipAdsTest, AJavaFailureFailsTheTaskOrIsLogged) {
  Start();
  SimulatedAdsLibrary::FailNextCall("getFilters");
  auto filters = PipAds::GetFilters();
  ASSERT_TRUE(filters->IsDone());
  EXPECT_TRUE(filters->IsFaulted());
  EXPECT_NE(filters->Error().find("getFilters failed"), std::string::npos);
  SimulatedAdsLibrary::FailNextCall("addFilter");
  PipAds::AddFilter("x");
  EXPECT_TRUE(LogContains("PipAds::AddFilter exception: java.lang.IllegalStateException"));
  SimulatedAdsLibrary::FailNextCall("showRewardedVideo");
  EXPECT_THROW(client->ShowRewardedVideo(), JavaException) << "other operations throw to their caller";
}

// The library is present here but the activity is not. The client must stay usable afterwards:
// reads give empty or default answers instead of throwing.
TEST_F(PipAdsTest, TheBridgeCannotStartWithoutTheActivity) {
  platform::SimulatedDevice::SetActivityAvailable(false);
  EXPECT_THROW(client->InitNativeBridge(), JavaException);
  client->Init();
  EXPECT_TRUE(PipAds::is_initialized()) << "Init still completes; its call is skipped without a bridge";
  EXPECT_TRUE(SimulatedAdsLibrary::Seen().calls.empty());
  EXPECT_FALSE(client->GetConversionModel().has_value());
  EXPECT_TRUE(PipAds::GetFilters()->Result().empty());
  EXPECT_TRUE(PipAds::pipAds().GetIsCappingEnabled());
}

// The first show carries the default offset of 0, 0 and the second the 5, -20 set before it. The
// panel is hidden and loaded anew in between, with time stepped for the simulated library to
// finish.
TEST_F(PipAdsTest, PanelShowsUseThePanelOffset) {
  Start();
  client->LoadPanel();
  StepSeconds(2);
  client->ShowPanel(true);
  auto seen = SimulatedAdsLibrary::Seen();
  EXPECT_TRUE(seen.panelVisible);
  EXPECT_TRUE(seen.panelAnimated);
  EXPECT_EQ(seen.panelOffsetX, 0);
  EXPECT_EQ(seen.panelOffsetY, 0);
  client->HidePanel(false);
  StepSeconds(2);
  client->LoadPanel();
  StepSeconds(2);
  PipAds::SetPanelOffset({5, -20});
  client->ShowPanel(false);
  seen = SimulatedAdsLibrary::Seen();
  EXPECT_EQ(seen.panelOffsetX, 5);
  EXPECT_EQ(seen.panelOffsetY, -20);
}

// A second component finds the instance taken and removes the object it sits on. The step gives
// that removal a frame before the lookup by name.
TEST_F(PipAdsTest, ASecondClientDestroysItsOwnObject) {
  Instantiate(R"({"name": "OtherPipAds", "components": [{"type": "PipAds"}]})");
  Step();
  EXPECT_EQ(engine::GameObject::Find("OtherPipAds"), nullptr);
  EXPECT_EQ(PipAds::instance(), client);
}

// Three entries are expected: the first message has no listener and leaves nothing, the second
// reaches both subscribers, and the third reaches the one left after Remove(token).
TEST_F(PipAdsTest, ReceiversRaiseTheirEventsOnlyWhenSomeoneListens) {
  Start();
  engine::Messages::Send("PipAdsObject", "OnRewardedVideoErrorCallback", "nobody listens");
  std::vector<PipAdsEvent> got;
  PipAds::OnRewardedVideoError().Add([&](const PipAdsEvent& e) { got.push_back(e); });
  int token = PipAds::OnRewardedVideoError().Add([&](const PipAdsEvent& e) { got.push_back(e); });
  engine::Messages::Send("PipAdsObject", "OnRewardedVideoErrorCallback", "TIMEOUT_ERROR: slow");
  PipAds::OnRewardedVideoError().Remove(token);
  engine::Messages::Send("PipAdsObject", "OnRewardedVideoErrorCallback", "again");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].id, PipAdsEvent::eventId::REWARDED_VIDEO_ERROR);
  EXPECT_EQ(got[0].data, "TIMEOUT_ERROR: slow") << "the text reaches the subscribers unchanged";
  EXPECT_EQ(got[2].data, "again");
  EXPECT_FALSE(engine::Messages::Send("PipAdsObject", "RequestProductionAppId", "")) << "no receiver of that name";
}

// The ids are written as plain numbers, so a renumbered enumeration fails here; 32 has no row.
// Neither the bridge nor Init is needed, since the messages go straight to the scene object.
TEST_F(PipAdsTest, EveryReceiverRaisesItsOwnEvent) {
  RecordEvents();
  const std::vector<std::pair<std::string, int>> table{
      {"OnInterstitialLoadedCallback", 0},          {"OnInterstitialOpenedCallback", 1},
      {"OnInterstitialClickedCallback", 2},         {"OnInterstitialClosedCallback", 3},
      {"OnInterstitialNoFillCallback", 4},          {"OnInterstitialErrorCallback", 5},
      {"OnInterstitialVideoLoadedCallback", 6},     {"OnInterstitialVideoOpenedCallback", 7},
      {"OnInterstitialVideoClosedCallback", 8},     {"OnInterstitialVideoCompletedCallback", 9},
      {"OnInterstitialVideoClickedCallback", 10},   {"OnInterstitialVideoNoFillCallback", 11},
      {"OnInterstitialVideoErrorCallback", 12},     {"OnRewardedVideoLoadedCallback", 13},
      {"OnRewardedVideoOpenedCallback", 14},        {"OnRewardedVideoClosedCallback", 15},
      {"OnRewardedVideoCompletedCallback", 16},     {"OnRewardedVideoClickedCallback", 17},
      {"OnRewardedVideoNoFillCallback", 18},        {"OnRewardedVideoErrorCallback", 19},
      {"OnPlayableLoadedCallback", 20},             {"OnPlayableOpenedCallback", 21},
      {"OnPlayableClosedCallback", 22},             {"OnPlayableCompletedCallback", 23},
      {"OnPlayableClickedCallback", 24},            {"OnPlayableNoFillCallback", 25},
      {"OnPlayableErrorCallback", 26},              {"OnPanelLoadedCallback", 27},
      {"OnPanelShowCallback", 28},                  {"OnPanelClickCallback", 29},
      {"OnPanelNoFillCallback", 30},                {"OnPanelErrorCallback", 31},
      {"OnConversionModelUpdateCallback", 33}};
  for (const auto& [receiver, id] : table) {
    // Cleared for each row, so a receiver that raises a second or a wrong event is caught.
    events.clear();
    EXPECT_TRUE(engine::Messages::Send("PipAdsObject", receiver, "text"));
    EXPECT_EQ(events, (std::vector<std::string>{std::to_string(id) + ":text"})) << receiver;
  }
}

// The library's model goes from absent to present to unreadable under one client, changes that a
// cached answer would miss.
TEST_F(PipAdsTest, TheConversionModelIsReadAfreshFromTheLibrary) {
  EXPECT_FALSE(client->GetConversionModel().has_value()) << "no bridge yet";
  Start();
  EXPECT_FALSE(client->GetConversionModel().has_value()) << "the library has none";
  SimulatedAdsLibrary::SetConversionModel(
      R"({"name": "Subscription funnel", "keyword": "pipwick_subscription", "ad_type": "panel",
          "levels": [{"keyword": "hub_opened", "link": "https://track.example/1"},
                     {"keyword": "signed_in", "link": "https://track.example/2"}]})");
  auto model = client->GetConversionModel();
  ASSERT_TRUE(model);
  EXPECT_EQ(model->name, "Subscription funnel");
  EXPECT_EQ(model->keyword, "pipwick_subscription");
  EXPECT_EQ(model->ad_type, "panel");
  ASSERT_EQ(model->levels.size(), 2u);
  EXPECT_EQ(model->levels[1].keyword, "signed_in");
  EXPECT_EQ(model->levels[1].link, "https://track.example/2");
  // Round trip: the text made from the model must parse again and give the same text.
  auto again = ConversionModel::FromJson(model->ToString());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->ToString(), model->ToString());
  EXPECT_NE(model->ToString().find("\n  \"keyword\": \"pipwick_subscription\""), std::string::npos)
      << "indented JSON";
  // Text that is not JSON, an array at the top, a number in place of the levels list and a JSON
  // null each count as no model, without an exception.
  for (const char* bad : {"not json", "[1, 2]", R"({"levels": 5})", "null"}) {
    SimulatedAdsLibrary::SetConversionModel(std::string(bad));
    EXPECT_FALSE(client->GetConversionModel().has_value()) << bad;
  }
}

TEST_F(PipAdsTest, ThePackageListsItsVersions) {
  std::vector<std::string> rows;
  // Assigning to the call's result installs this collector, which has to be in place before
  // OnPackageVersionAdd runs.
  PackageVersionRegistry::addSdkVersion() = [&](const std::vector<PackageVersion>& list) {
    // The date is optional: the first row ends in "2023-01-11 00:00:00", the other two end with
    // the version.
    for (auto& v : list)
      rows.push_back(v.name + " " + v.version + (v.release_date ? " " + v.release_date->ToIsoString() : ""));
  };
  PipAdsPackageVersions().OnPackageVersionAdd();
  EXPECT_EQ(rows, (std::vector<std::string>{"Pip Ads Package 1.1.76 2023-01-11 00:00:00", "Google Exoplayer SDK 2.12.1",
                                            "Android GIF Drawable 1.2.24"}));
}

}  // namespace
}  // namespace Pipwick
