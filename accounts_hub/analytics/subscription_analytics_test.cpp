/*
 * Tests how hub events are announced, counted and sent, and how funnel steps turn into
 * tracking-link requests. The event tests call the tracking methods and read what the simulated
 * analytics SDK recorded, after a helper has opened both sending gates. The funnel tests add a
 * loopback HTTP server and a real web backend, invoke the ad network's model event by hand and
 * pump frames until the server has seen the request. Process-wide state is shared by the code
 * under test, so each check first clears the recorded events or logs it is about to count.
 */
#include <atomic>
#include <initializer_list>
#include <mutex>

#include <gtest/gtest.h>

#include "accounts_hub/analytics/subscription_firebase_analytics.h"
#include "accounts_hub/analytics/subscription_pip_ads_analytics.h"
#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/testing/hub_data_fixture.h"
#include "ads/pip_ads/pip_ads_wrapper.h"
#include "engine/http.h"
#include "engine/testing/loopback_server.h"
#include "foundation/deep_links/deep_linking_manager.h"
#include "foundation/engagement_id.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/package_versions.h"
#include "foundation/sdk_debug.h"
#include "platform/firebase_analytics.h"

namespace Pipwick {
namespace {

using accounts_hub::testing::HubDataFixture;
using platform::FirebaseSimulator;

// Ready must run before an event is expected at the simulator. The static helpers read one
// recorded event and expect the named parameter to be present, since they dereference the result
// of Find unchecked.
class SubscriptionAnalyticsTest : public HubDataFixture {
 protected:
  // The analytics SDK started, and the hub data's settings with UI tracking as given.
  void Ready(bool uiTracking = true) {
    // The check is started without a callback, and the simulated second that follows gives pending
    // SDK answers time to arrive, including the app-instance id when Init was called earlier.
    platform::FirebaseApp::CheckAndFixDependenciesAsync(nullptr);
    StepSeconds(1);
    // TrackEvent returns before sending while this flag is false, so it is set directly here.
    FirebaseWrapper::firebase_initialized = true;
    SubscriptionDataConfig::settings = {SubscriptionSettings{"", uiTracking}};
    // This differs from the empty engagement id in a fresh analytics state, so the first event
    // sent afterwards starts its sequence at 0.
    EngagementID::current = "engagement000001";
    // Dropped last, so that a test counts just the events it causes itself.
    FirebaseSimulator::ClearEvents();
  }
  static std::vector<std::string> Names(const FirebaseSimulator::Event& e) {
    std::vector<std::string> names;
    // Order and repeats are kept, which lets a test compare the whole parameter list and not just
    // its members.
    for (const auto& p : e.parameters) names.push_back(p.name);
    return names;
  }
  // std::get throws when the parameter holds another type, so this also checks that the sequence
  // id is sent as an integer and not as text.
  static int64_t Sequence(const FirebaseSimulator::Event& e) { return std::get<int64_t>(*e.Find("sequence_id")); }
  static std::string Text(const FirebaseSimulator::Event& e, const char* name) { return std::get<std::string>(*e.Find(name)); }
};

TEST_F(SubscriptionAnalyticsTest, EventCarriesTheDefaultParametersInOrderThenItsOwn) {
  // Asked before Ready, whose time step lets the answer arrive; otherwise user_pseudo_id would
  // still be sent as an empty string.
  SubscriptionFirebaseAnalytics::Init();
  Ready();
  // The scene name given here is what the scene_name parameter must show below.
  LoadScene(R"({"objects": []})", "Start");
  SubscriptionFirebaseAnalytics::SubscriptionButtonClick(std::nullopt);
  SubscriptionFirebaseAnalytics::SubscriptionButtonClick("intro");
  // An assertion that stops the test, because the lines below index both events.
  ASSERT_EQ(FirebaseSimulator::Events().size(), 2u);
  const auto& plain = FirebaseSimulator::Events()[0];
  EXPECT_EQ(plain.name, "subscription");
  // The same order in which GetDefaultParams appends them; a reordering there fails this
  // comparison.
  const std::vector<std::string> defaults = {"event_type",    "user_pseudo_id", "app_bundle_id", "app_version",
                                             "subscription_package_version", "engagement_id", "sequence_id",
                                             "scene_name"};
  EXPECT_EQ(Names(plain), defaults) << "no opened_from without a value";
  EXPECT_EQ(Text(plain, "event_type"), "subscription_button_click");
  EXPECT_EQ(Text(plain, "user_pseudo_id"), "simulated-app-instance-0001") << "the app-instance id arrived";
  EXPECT_EQ(Text(plain, "app_bundle_id"), "com.pipwick.app.pawlingshome.free");
  EXPECT_EQ(Text(plain, "app_version"), "1.0.0");
  EXPECT_EQ(Text(plain, "subscription_package_version"), "1.2.172");
  EXPECT_EQ(Text(plain, "engagement_id"), "engagement000001");
  EXPECT_EQ(Text(plain, "scene_name"), "Start");
  // The second event has the eight default names and then its own, nine in all.
  auto withOrigin = defaults;
  withOrigin.push_back("opened_from");
  EXPECT_EQ(Names(FirebaseSimulator::Events()[1]), withOrigin);
  EXPECT_EQ(Text(FirebaseSimulator::Events()[1], "opened_from"), "intro");
}

// 0, 1, 2 within one engagement; 0 again after the engagement changes; events that may not be sent are
// announced but neither sent nor counted.
TEST_F(SubscriptionAnalyticsTest, SequenceIds) {
  Ready();
  std::vector<std::string> announced;
  // Collects announcements separately from what the simulator receives, so the two can be told
  // apart when an event is not sent.
  auto listening = SubscriptionFirebaseAnalytics::TrackedEvent().Subscribe([&](const std::string& e) { announced.push_back(e); });
  struct Step {
    const char* engagement;
    bool uiTracking;
    int64_t expected;  // -1: not sent
  };
  int index = 0;
  // The third step is not sent and leaves no gap: the fourth gets 2, not 3. The last step returns
  // to e1 and gets 0 again, because just the latest engagement id is remembered, not a counter for
  // each one.
  for (const auto& s : std::initializer_list<Step>{{"e1", true, 0},
                                                   {"e1", true, 1},
                                                   {"e1", false, -1},
                                                   {"e1", true, 2},
                                                   {"e2", true, 0},
                                                   {"e2", true, 1},
                                                   {"e1", true, 0}}) {
    EngagementID::current = s.engagement;
    SubscriptionDataConfig::settings = {SubscriptionSettings{"", s.uiTracking}};
    // Emptied in each step, so a sent event is always the single one at index 0.
    FirebaseSimulator::ClearEvents();
    SubscriptionFirebaseAnalytics::ClickedOnVideo();
    if (s.expected < 0) {
      EXPECT_TRUE(FirebaseSimulator::Events().empty()) << index;
    } else {
      ASSERT_EQ(FirebaseSimulator::Events().size(), 1u) << index;
      EXPECT_EQ(Sequence(FirebaseSimulator::Events()[0]), s.expected) << index;
    }
    ++index;
  }
  // Seven steps gave seven announcements, although six events were sent.
  EXPECT_EQ(announced.size(), 7u);

  // Without hub settings, or before the SDK started, nothing is sent either.
  FirebaseSimulator::ClearEvents();
  // The SDK flag is still true here, so the missing settings record alone stops the event.
  SubscriptionDataConfig::settings.clear();
  SubscriptionFirebaseAnalytics::SignInSuccess();
  SubscriptionDataConfig::settings = {SubscriptionSettings{"", true}};
  // Now the settings allow tracking and the SDK flag alone stops it.
  FirebaseWrapper::firebase_initialized = false;
  SubscriptionFirebaseAnalytics::SignInSuccess();
  EXPECT_TRUE(FirebaseSimulator::Events().empty());
  // The seven announcements from the steps plus the two blocked sign-in events.
  EXPECT_EQ(announced.size(), 9u);
}

TEST_F(SubscriptionAnalyticsTest, PackageVersionEntry) {
  std::vector<PackageVersion> added;
  // The callback may be handed other packages' lists as well, so it keeps the one whose first line
  // names the hub package. The emptiness check comes before the index.
  PackageVersionRegistry::addSdkVersion() = [&](const std::vector<PackageVersion>& list) {
    if (!list.empty() && list[0].name == "Pipwick Subscription Package") added = list;
  };
  PackageVersionRegistry::AddAll();
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0].version, "1.2.172");
  EXPECT_EQ(added[0].release_date, engine::DateTime::FromParts(2023, 1, 16));
  EXPECT_EQ(added[1].name, "Google Play Services");
  EXPECT_EQ(added[1].version, "18.0.0");
}

// The funnel on a real socket: each funnel step fetches its level's link while a hub model is stored, also
// with UI tracking off; other events, other models and empty links fetch nothing.
class SubscriptionFunnelTest : public SubscriptionAnalyticsTest {
 protected:
  void SetUp() override {
    SubscriptionAnalyticsTest::SetUp();
    // Real requests are needed here, since the test judges the funnel by what reaches the server.
    engine::WebRequest::SetBackend(engine::WebRequest::MakeCurlBackend());
    // The path's last part becomes the recorded hit: "/level/join" is stored as "join". The
    // handler runs on a server thread, hence the lock around the list.
    server.server().Get(R"(/level/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex);
      hits.push_back(req.matches[1]);
      res.set_content("ok", "text/plain");
    });
  }
  ConversionModel Model(const std::string& keyword = "pipwick_subscription") {
    ConversionModel m;
    m.keyword = keyword;
    // Two levels share the keyword "signed_in". The first one in the list must win, so "second"
    // may never appear among the hits.
    m.levels = {{"clicked_join", server.BaseUrl() + "/level/join"},
                {"parental_gate_completed", server.BaseUrl() + "/level/gate"},
                {"signed_in", server.BaseUrl() + "/level/signed"},
                {"signed_in", server.BaseUrl() + "/level/second"}};
    return m;
  }
  // Returns a copy made under the lock, so the test thread can compare it while the server goes on
  // adding hits.
  std::vector<std::string> Hits() {
    std::lock_guard<std::mutex> lock(mutex);
    return hits;
  }
  std::mutex mutex;
  std::vector<std::string> hits;
  // Declared after the mutex and the list, so it is destroyed before them; its handler uses both.
  engine::testing::LoopbackServer server;
};

TEST_F(SubscriptionFunnelTest, FunnelLevels) {
  ASSERT_TRUE(server.Start());
  // With UI tracking off the funnel must still work, because events are announced before the
  // settings are looked at.
  Ready(false);
  SubscriptionPipAdsAnalytics::Init();
  int opened = 0;
  std::function<void()> close;
  // Stores the close action without running it, so the test decides when the hub scene closes.
  SubscriptionPipAdsAnalytics::hubOpener() = [&](std::function<void()> on_close) {
    ++opened;
    close = std::move(on_close);
  };
  // Neither a model with another keyword nor an absent model is stored, and the hub stays closed.
  PipAdsWrapper::ConversionModelUpdatedEvent().Invoke(Model("other_funnel"));
  PipAdsWrapper::ConversionModelUpdatedEvent().Invoke(std::nullopt);
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(SubscriptionPipAdsAnalytics::conversion_model());
  // Sent with no model stored. A wrong fetch would show up as an additional "signed" in the full
  // list of hits compared later.
  SubscriptionFirebaseAnalytics::SignInSuccess();

  PipAdsWrapper::ConversionModelUpdatedEvent().Invoke(Model());
  EXPECT_EQ(opened, 1) << "a hub model opens the hub";
  // A model of another funnel that arrives later must neither replace nor erase the stored one.
  PipAdsWrapper::ConversionModelUpdatedEvent().Invoke(Model("other_funnel"));
  ASSERT_TRUE(SubscriptionPipAdsAnalytics::conversion_model());
  EXPECT_EQ(SubscriptionPipAdsAnalytics::conversion_model()->keyword, "pipwick_subscription");

  struct Case {
    void (*event)();
    const char* hit;  // null: nothing fetched
  };
  // Two different clicks lead to the same level, and a repeated sign-in fetches its link again:
  // steps are not limited to one fetch per model.
  for (const auto& c : std::initializer_list<Case>{
           {&SubscriptionFirebaseAnalytics::ClickedSubscribeFromFirstScene, "join"},
           {&SubscriptionFirebaseAnalytics::ClickedSignInFromFirstScene, "join"},
           {&SubscriptionFirebaseAnalytics::ParentalGateSuccess, "gate"},
           {&SubscriptionFirebaseAnalytics::SignInSuccess, "signed"},
           {&SubscriptionFirebaseAnalytics::SignInSuccess, "signed"},
           {&SubscriptionFirebaseAnalytics::ParentalGateFailed, nullptr},
           {&SubscriptionFirebaseAnalytics::SignInFailed, nullptr},
           {&SubscriptionFirebaseAnalytics::SubscriptionPanelClick, nullptr},
       }) {
    const size_t before = Hits().size();
    // A hit is recorded before its response has come back, so an earlier request may still be in
    // flight; the check compares with this count and not with zero.
    const int inFlightBefore = engine::WebRequest::InFlight();
    c.event();
    if (c.hit) {
      // Frames have to be pumped while waiting, and the test stops here if the hit does not
      // arrive.
      ASSERT_TRUE(engine::testing::PumpFramesUntil([&] { return Hits().size() == before + 1; })) << c.hit;
      EXPECT_EQ(Hits().back(), c.hit);
    } else {
      EXPECT_EQ(engine::WebRequest::InFlight(), inFlightBefore);
    }
  }
  // Waits for the last answers, so that the zero expected after closing the scene really means
  // that no new request began.
  ASSERT_TRUE(engine::testing::PumpFramesUntil([] { return engine::WebRequest::InFlight() == 0; }));
  EXPECT_EQ(Hits(), (std::vector<std::string>{"join", "join", "gate", "signed", "signed"}));
  EXPECT_TRUE(FirebaseSimulator::Events().empty()) << "UI tracking off: no analytics events";
  bool logged = false;
  // The queue also holds lines of the other links, so it is searched for the complete message of
  // one of them.
  for (const auto& log : SDKDebug::LogQueue())
    if (log.message == "[PipAdsSubscriptionAnalytics] Tracking URL: " + server.BaseUrl() + "/level/gate") logged = true;
  EXPECT_TRUE(logged);

  // Closing the hub scene forgets the model.
  close();
  // The foreign model did not advance the generation, so the close action kept from the opening
  // still matches and clears the model.
  EXPECT_FALSE(SubscriptionPipAdsAnalytics::conversion_model());
  SubscriptionFirebaseAnalytics::SignInSuccess();
  EXPECT_EQ(engine::WebRequest::InFlight(), 0);
}

// Links: web addresses are fetched, the app's own scheme goes to the deep-link router, anything else is
// refused with one line; an empty link is neither fetched nor logged.
TEST_F(SubscriptionFunnelTest, LinkSchemes) {
  // The object refers to itself as the manager's controller, and the loaded configuration supplies
  // the app scheme that the first two links are compared with.
  LoadScene(R"({"objects": [{"id": "dl", "name": "DeepLinkingManager", "components": [{"type": "DeepLinkingController"},
      {"type": "DeepLinkingManager", "deep_link_config": "Pipwick/DeepLinkConfig", "controllers": [{"ref": "dl"}]}]}]})");
  struct Case {
    const char* link;
    bool fetched;
    bool refused;
  };
  // Each link that is not empty is logged once before its scheme is judged, so the six rows add
  // six lines even though four are refused.
  const size_t logsBefore = SDKDebug::LogQueue().size();
  // The upper-case row shows that schemes are compared without regard to case. The last row has no
  // colon, which yields an empty scheme and so a refusal.
  for (const auto& c : std::initializer_list<Case>{{"didured://pipwick/open", false, false},
                                                   {"DIDURED://pipwick/open", false, false},
                                                   {"ftp://files.example/x", false, true},
                                                   {"javascript:alert(1)", false, true},
                                                   {"intent://x#Intent;end", false, true},
                                                   {"no scheme at all", false, true}}) {
    // Cleared for each row, so a warning about an earlier link cannot satisfy the check.
    engine::Log::ClearHistory();
    ConversionLevel level{"signed_in", c.link};
    SubscriptionPipAdsAnalytics::TrackConversionLevelURL(&level);
    EXPECT_EQ(engine::WebRequest::InFlight(), 0) << c.link;
    EXPECT_EQ(LogContains(std::string("SubscriptionPipAdsAnalytics: the tracking link ") + c.link), c.refused) << c.link;
  }
  // An empty link and a null level both return before the log line, so the expected total stays at
  // six.
  ConversionLevel empty{"signed_in", ""};
  SubscriptionPipAdsAnalytics::TrackConversionLevelURL(&empty);
  SubscriptionPipAdsAnalytics::TrackConversionLevelURL(nullptr);
  EXPECT_EQ(SDKDebug::LogQueue().size(), logsBefore + 6);

  // Without a router the app's own scheme is refused as well.
  engine::DestroyImmediate(engine::GameObject::Find("DeepLinkingManager"));
  // The manager must be gone before the next call, which then finds no router.
  ASSERT_EQ(DeepLinking::DeepLinkingManager::instance(), nullptr);
  engine::Log::ClearHistory();
  // The same link that the router accepted in the first row, so the refusal comes from the missing
  // router alone.
  ConversionLevel own{"signed_in", "didured://pipwick/open"};
  SubscriptionPipAdsAnalytics::TrackConversionLevelURL(&own);
  EXPECT_TRUE(LogContains("SubscriptionPipAdsAnalytics: the tracking link didured://pipwick/open"));
}

}  // namespace
}  // namespace Pipwick
