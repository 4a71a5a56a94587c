/*
 * Drives the hub data service through its static entry points and its start-up component, and
 * checks what ends up in its process-wide state: the applied records, the ad switches, the
 * endpoint table, the cache file and the log. Early tests hand texts straight to `InitData`; later
 * ones start the service, let frames run until `isCurrentlyLoading` falls, and answer its request
 * with scripted replies or from a local HTTP server. Since the state is static and outlives a
 * single apply, table-driven tests put back whatever a row may have changed before they apply the
 * next file. Files are told apart by the bundle of their first games record.
 */
#include "accounts_hub/hub_data/subscription_data_config.h"

#include <atomic>
#include <chrono>
#include <initializer_list>
#include <thread>

#include <gtest/gtest.h>

#include "accounts_hub/hub_data/authentication_config.h"
#include "accounts_hub/hub_data/subscription_localization_manager.h"
#include "accounts_hub/testing/hub_data_fixture.h"
#include "ads/ad_services.h"
#include "engine/device.h"
#include "engine/http.h"
#include "engine/services.h"
#include "engine/testing/loopback_server.h"
#include "foundation/file_wrapper.h"
#include "foundation/saved_data.h"
#include "foundation/sdk_debug.h"
#include "foundation/sdk_services.h"

namespace Pipwick {
namespace {

using accounts_hub::testing::HubDataFixture;
using engine::testing::ScriptedReply;

// Adds one probe to the hub fixture. Test files carry made-up bundles such as "file", "cached" or
// "good", so a single string comparison shows whose records are in force.
class SubscriptionDataConfigTest : public HubDataFixture {
 protected:
  // The bundle of the first games record applied last ("" when none): tells which file was applied.
  static std::string Applied() {
    return SubscriptionDataConfig::gamesData.empty() ? "" : SubscriptionDataConfig::gamesData[0].bundle;
  }
};

// The packaged copy is the floor: a file is applied when its version is not lower than the packaged copy's
// (version 1.0 as shipped), or always when the packaged copy has no version; otherwise the packaged copy is.
TEST_F(SubscriptionDataConfigTest, VersionChoice) {
  struct Case {
    // Rows with null must stay ahead of rows that bring their own packaged text, because nothing
    // in the loop puts the shipped copy back.
    const char* packaged;  // null: as shipped
    std::string data;
    bool fileApplied;
    const char* logLine;
  };
  const std::string noVersion = R"({"games": [{"bundle": "packaged"}]})";
  // The edges of the comparison: "1.0.0" against a packaged "1.0" is not lower, so the file wins,
  // while "0.9" loses. An empty version reads without an error but is never taken, not even when
  // the packaged copy has none either. "1" has one part where two are needed, so it ends in the
  // parse error, as do a text that is no JSON and a `games` member of the wrong type.
  for (const auto& c : std::initializer_list<Case>{
           {nullptr, File("1.0", R"({"bundle": "file"})"), true, "Subscription data versions:\n Current:1.0\n Embeded:1.0"},
           {nullptr, File("1.0.0", R"({"bundle": "file"})"), true, "Current:1.0.0\n Embeded:1.0"},
           {nullptr, File("7.2.1.9", R"({"bundle": "file"})"), true, "Current:7.2.1.9"},
           {nullptr, File("0.9", R"({"bundle": "file"})"), false, "Current:0.9\n Embeded:1.0"},
           {nullptr, File("", R"({"bundle": "file"})"), false, "Current:\n Embeded:1.0"},
           {nullptr, File("1", R"({"bundle": "file"})"), false,
            "Error while parsing subscription data: the version '1' has fewer than two parts"},
           {nullptr, "<html>busy</html>", false, "Error while parsing subscription data: "},
           {nullptr, R"({"version": "2.0", "games": "none"})", false, "Error while parsing subscription data: "},
           {noVersion.c_str(), File("0.1", R"({"bundle": "file"})"), true, "Current:0.1\n Embeded:"},
           {noVersion.c_str(), File("", R"({"bundle": "file"})"), false, "Current:\n Embeded:"},
       }) {
    if (c.packaged) {
      const std::string packaged = c.packaged;
      UsePackaged(&packaged);
    }
    // Without this a line logged for an earlier row could satisfy the log check of this one.
    engine::Log::ClearHistory();
    int loads = 0;
    // The handle is declared after `loads`, so it is destroyed before the counter that its
    // callback refers to.
    auto counted = SubscriptionDataConfig::onLoad().Subscribe([&] { ++loads; });
    EXPECT_TRUE(SubscriptionDataConfig::InitData(c.data));
    EXPECT_TRUE(SubscriptionDataConfig::isLoaded);
    // The shipped copy's first record is this app's own, so falling back shows `BUNDLE`; a
    // replaced packaged copy shows "packaged".
    EXPECT_EQ(Applied(), c.fileApplied ? "file" : (c.packaged ? "packaged" : BUNDLE)) << c.data;
    EXPECT_TRUE(LogContains(c.logLine)) << c.data;
    // A refused file must not raise the event on its own account: falling back to the packaged
    // copy still counts as one load.
    EXPECT_EQ(loads, 1) << c.data;
  }
}

// Every record of this app decides in turn (the last one wins); the ad switches follow only while the hub
// is offered, and are never turned back.
TEST_F(SubscriptionDataConfigTest, BundleScanAndAdSwitches) {
  struct Case {
    const char* name;
    std::string games;
    bool offered;
    bool hubRewarded, configRewarded, configInterstitial, promo;
    int adState;
  };
  // A record for another app that is active on Android with all its ad switches off. It leads
  // every file below, so a scan that failed to compare bundles would turn this app's ads off and
  // break the first row.
  const std::string other = Game("com.pipwick.other", true, true, false, false, false);
  const int on = AdServices::STATE_ENABLED, off = AdServices::STATE_DISABLED;
  // The ad state falls to disabled only when the deciding record has both rewarded and
  // interstitial ads off; one of the two keeps it enabled. In "last record decides: off" the first
  // record offers the hub without ads and the second is not on Android: the hub ends up not
  // offered and the configuration's switches stay true, so the switches may be applied only after
  // the whole scan, not record by record.
  for (const auto& c : std::initializer_list<Case>{
           {"no record for this app", other, false, false, true, true, true, on},
           {"offered, rewarded only", Game(BUNDLE, true, true, true, false, false), true, true, true, false, false, on},
           {"offered, interstitial only", Game(BUNDLE, true, true, false, true, false), true, false, false, true, false, on},
           {"offered, no ads at all", Game(BUNDLE, true, true, false, false, false), true, false, false, false, false, off},
           {"inactive", Game(BUNDLE, false, true, false, false, false), false, false, true, true, true, on},
           {"active, not on android", Game(BUNDLE, true, false, false, false, false), false, false, true, true, true, on},
           {"last record decides: off", Game(BUNDLE, true, true, false, false, false) + "," + Game(BUNDLE, true, false),
            false, false, true, true, true, on},
           {"last record decides: on", Game(BUNDLE, true, false) + "," + Game(BUNDLE, true, true, true, true, true), true,
            true, true, true, true, on},
       }) {
    // Applying a file never turns a switch back on, so each row needs a newly loaded
    // configuration. Otherwise "inactive", which expects both configuration switches true, would
    // still see the false values left by "no ads at all".
    ConfigLoaded("https://hub.example.invalid/data.json");
    // These statics outlive the row, so they are set to known values; `showPromoPanel` starts true
    // so that a row which must leave it alone can be told from one that clears it.
    SubscriptionDataConfig::subscriptionEnabledOnPlatform = false;
    SubscriptionDataConfig::rewarded_ads_enabled = false;
    SubscriptionDataConfig::showPromoPanel = true;
    AdServices::state = on;
    SubscriptionDataConfig::InitData(File("9.0", other + "," + c.games));
    EXPECT_EQ(SubscriptionDataConfig::subscriptionEnabledOnPlatform, c.offered) << c.name;
    EXPECT_EQ(SubscriptionDataConfig::rewarded_ads_enabled, c.hubRewarded) << c.name;
    EXPECT_EQ(AppConfig::settings->rewarded_ads_enabled, c.configRewarded) << c.name;
    EXPECT_EQ(AppConfig::settings->interstitial_ads_enabled, c.configInterstitial) << c.name;
    EXPECT_EQ(SubscriptionDataConfig::showPromoPanel, c.promo) << c.name;
    EXPECT_EQ(AdServices::state, c.adState) << c.name;
    // The ad manager reads the hub's rewarded-ads switch through its service.
    auto* hub = engine::Services::Get<IGamesHub>("test");
    ASSERT_NE(hub, nullptr);
    // The hub reports rewarded ads as off only while it is offered. Where it is not offered its
    // own switch is false too, yet the answer must be false so that the app configuration keeps
    // the say.
    EXPECT_EQ(hub->RewardedAdsOff(), c.offered && !c.hubRewarded) << c.name;
  }
}

// The app's record gives the Google ids; the endpoints replace entries only as https addresses with a host.
TEST_F(SubscriptionDataConfigTest, EndpointCopy) {
  struct Case {
    const char* value;  // null: the member is missing
    bool testMode;
    bool replaces;
  };
  // Kept as the value to return to before each row and as the expected value wherever an address
  // is refused.
  const std::string builtIn = AuthenticationConfig::google_api_sign_in_url;
  EXPECT_EQ(builtIn, "https://accounts.pipwick.invalid/signInWithGoogle");
  for (const auto& c : std::initializer_list<Case>{
           {"https://acc.example/signIn", false, true},
           {"HTTPS://acc.example:8443/signIn?x=1", false, true},
           {nullptr, false, false},
           {"", false, false},
           {"http://acc.example/signIn", false, false},
           {"http://127.0.0.1:8080/signIn", false, false},
           {"http://127.0.0.1:8080/signIn", true, true},
           {"http://localhost/signIn", true, true},
           {"http://acc.example/signIn", true, false},
           {"https://", false, false},
           {"https:///path", false, false},
           {"https://user@acc.example/x", false, false},
           {"https://acc.example/a b", false, false},
           {"ftp://acc.example/x", false, false},
           {"javascript:alert(1)", false, false},
           {"signIn", false, false},
       }) {
    // Undoes a replacement made by the previous row; otherwise a refused address would be compared
    // with that row's value.
    AuthenticationConfig::google_api_sign_in_url = builtIn;
    SavedData::SetInt(SDKDebug::SwitchKey(SDKDebug::ServiceName::Subscription), c.testMode ? 1 : 0);
    // Null leaves the endpoints record as an empty object, while "" gives a member that is present
    // but empty. Both must keep the built-in entry.
    const std::string member = c.value ? std::string(R"("sign_in_with_google": ")") + c.value + "\"" : "";
    // The second endpoints record holds a valid https address that no row expects, so the test
    // fails if anything but the first record is used.
    SubscriptionDataConfig::InitData(File("9.0", Game(BUNDLE, true, true, true, true, true, "web-9"),
                                          R"("firebase_endpoints": [{)" + member +
                                              R"(}, {"sign_in_with_google": "https://second.example/x"}])"));
    EXPECT_EQ(AuthenticationConfig::google_api_sign_in_url, c.replaces ? c.value : builtIn)
        << (c.value ? c.value : "(missing)");
  }
  EXPECT_EQ(AuthenticationConfig::google_api_web_client_id, "web-9");
  EXPECT_EQ(AuthenticationConfig::google_api_account, "acc-web-9");
  EXPECT_EQ(AuthenticationConfig::google_api_project_id, "proj-web-9");
  // No file above names this endpoint, so its entry must keep the built-in address: entries are
  // replaced one by one, not as a whole table.
  EXPECT_EQ(AuthenticationConfig::db_connector_get_nonce, "https://accounts.pipwick.invalid/getNonce");

  // A file without endpoints leaves the table as it was.
  AuthenticationConfig::google_api_sign_in_url = "https://kept.example/x";
  SubscriptionDataConfig::InitData(File("9.0"));
  EXPECT_EQ(AuthenticationConfig::google_api_sign_in_url, "https://kept.example/x");
}

// Each query value is escaped as a data component; plain values give the plain address.
TEST_F(SubscriptionDataConfigTest, RequestAddressEscapesEachValue) {
  ConfigLoaded("https://hub.example.invalid/data.json", "DE");
  EXPECT_EQ(SubscriptionDataConfig::RequestAddress("https://hub.example.invalid/data.json"),
            "https://hub.example.invalid/data.json?country=DE&bundle_id=com.pipwick.app.pawlingshome.free"
            "&app_version=1.0.0&platform=android&device_language=en");
  // Unescaped, the `&` would begin a further parameter `x` and the `#` would cut off everything
  // after it as a fragment. Escaped, the space becomes %20, `&` %26, `=` %3D and `#` %23.
  AppConfig::info.country = "D E&x=1#";
  // A bare `+` in a query is commonly read as a space, so it has to travel as %2B; the `/` becomes
  // %2F.
  engine::Application::Facts().version = "1.0+beta/2";
  EXPECT_EQ(SubscriptionDataConfig::RequestAddress("https://h.invalid/d"),
            "https://h.invalid/d?country=D%20E%26x%3D1%23&bundle_id=com.pipwick.app.pawlingshome.free"
            "&app_version=1.0%2Bbeta%2F2&platform=android&device_language=en");
}

// At start the cache is applied when there is one, else the packaged copy with its log line; the
// download waits for the configuration and uses the test address while the service is in test mode.
TEST_F(SubscriptionDataConfigTest, StartUpAppliesCacheOrPackagedCopyThenDownloads) {
  StartService();
  EXPECT_TRUE(LogContains("games_data.json file not found, loading from resources..."));
  EXPECT_TRUE(SubscriptionDataConfig::isLoaded);
  EXPECT_FALSE(SubscriptionDataConfig::isLoadedFromServer);
  EXPECT_EQ(Applied(), BUNDLE);
  // The flag is already up while the routine waits for the configuration, before any request has
  // gone out.
  EXPECT_TRUE(SubscriptionDataConfig::isCurrentlyLoading);
  Step(10);
  EXPECT_TRUE(Web().requests().empty()) << "waits for the app configuration";

  Restart();
  // Written before the service starts, since the cache is read at creation. Its 5.0 is above the
  // packaged 1.0, so the cached file is taken.
  ASSERT_TRUE(engine::Files::WriteText(SubscriptionDataConfig::CachePath(), File("5.0", R"({"bundle": "cached"})")));
  SavedData::SetInt(SDKDebug::SwitchKey(SDKDebug::ServiceName::Subscription), 1);
  // The download has to fail here, so that the last check sees the cached records applied again
  // rather than a new file.
  Web().On("https://hub.example.invalid/", ScriptedReply::Status(503));
  engine::Log::ClearHistory();
  StartService();
  EXPECT_FALSE(LogContains("games_data.json file not found"));
  EXPECT_EQ(Applied(), "cached");
  ConfigLoaded("https://hub.example.invalid/data.json");
  ASSERT_TRUE(StepUntil([] { return !SubscriptionDataConfig::isCurrentlyLoading; }));
  ASSERT_EQ(Web().requests().size(), 1u);
  // `rfind` with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(Web().requests()[0].url.rfind("https://hub.example.invalid/data.json?test?country=DE&", 0), 0u);
  EXPECT_EQ(Applied(), "cached") << "a failed download applies the cache again";

  // A cache larger than the bound is not read.
  Restart();
  // The padding alone is `MAX_DATA_BYTES` long, so with the JSON around it the file is certain to
  // exceed the bound. Its version would otherwise win, which leaves the size as the only reason
  // for the packaged copy to be applied.
  ASSERT_TRUE(engine::Files::WriteText(SubscriptionDataConfig::CachePath(),
                                       File("5.0", R"({"bundle": "cached"})", R"("pad": ")" +
                                                                                std::string(SubscriptionDataConfig::MAX_DATA_BYTES, ' ') + "\"")));
  StartService();
  EXPECT_EQ(Applied(), BUNDLE);
}

// A successful download is applied and cached and raises the download hook once; a downloaded file the
// packaged copy outranks is not cached, so the cache keeps the last file that was applied.
TEST_F(SubscriptionDataConfigTest, OnlyAnAppliedDownloadIsCached) {
  ConfigLoaded("https://hub.example.invalid/data.json");
  const std::string good = File("2.0", R"({"bundle": "good"})", R"("settings": [{"install_tracker_link": "https://t.example/i"}])");
  Web().Once("https://hub.example.invalid/", ScriptedReply::Ok(good));
  int succeeded = 0;
  auto hook = SubscriptionDataConfig::onDownloadSucceeded().Subscribe([&] { ++succeeded; });
  StartService();
  // Both conditions are needed: the cache goes through the file writer, so a write can still be
  // pending when the loading flag has fallen, and reading the cache then could show the old
  // content.
  ASSERT_TRUE(StepUntil([] { return !SubscriptionDataConfig::isCurrentlyLoading && FileWrapper::PendingPathCount() == 0; }));
  EXPECT_TRUE(LogContains("Subscription games data loaded successfully"));
  EXPECT_TRUE(SubscriptionDataConfig::isLoadedFromServer);
  EXPECT_EQ(Applied(), "good");
  EXPECT_EQ(Cache(), good);
  EXPECT_EQ(succeeded, 1);

  // 0.5 is below the packaged 1.0 but well-formed. It therefore counts as a successful download
  // and raises the hook a second time, though the packaged records are applied and the cache keeps
  // the 2.0 file.
  Web().Once("https://hub.example.invalid/", ScriptedReply::Ok(File("0.5", R"({"bundle": "old"})")));
  SubscriptionDataConfig::instance()->ReloadServerConfig();
  ASSERT_TRUE(StepUntil([] { return !SubscriptionDataConfig::isCurrentlyLoading && FileWrapper::PendingPathCount() == 0; }));
  EXPECT_TRUE(SubscriptionDataConfig::isLoadedFromServer) << "an answer that reads is a download";
  EXPECT_EQ(Applied(), BUNDLE) << "the packaged copy outranks it";
  EXPECT_EQ(Cache(), good);
  EXPECT_EQ(succeeded, 2);
}

// Over a real socket: the exact address and log line; every kind of bad answer keeps the last good file
// applied and the cache as it was while frames go on; the next good download applies and caches.
class SubscriptionDataLoopbackTest : public SubscriptionDataConfigTest {
 protected:
  void SetUp() override {
    SubscriptionDataConfigTest::SetUp();
    // Set after the base set-up, so that requests from here on cross a real socket instead of
    // meeting scripted replies.
    engine::WebRequest::SetBackend(engine::WebRequest::MakeCurlBackend());
  }
  void TearDown() override {
    // Comes first so that a handler still held in the "slow" loop can return before the rest is
    // torn down.
    release = true;
    SubscriptionDataConfigTest::TearDown();
  }
  // Frames of 1/64 s with a real millisecond between them, so that the fake clock's time-out of the slow
  // answer is not reached before a quick answer could cross the socket.
  static bool Download() {
    return engine::testing::PumpFramesUntil(
        [] { return !SubscriptionDataConfig::isCurrentlyLoading && FileWrapper::PendingPathCount() == 0; }, 30);
  }
  std::atomic<bool> release{false};  // outlives the server's handler threads
  // Guards the answer and the recorded query, which the test thread and the server's handler
  // threads share.
  std::mutex mutex;
  std::string mode, body, query;
  int status = 200;
  // Declared last and so destroyed first, while the mutex and strings its handlers use still
  // exist.
  engine::testing::LoopbackServer server;
};

TEST_F(SubscriptionDataLoopbackTest, BadAnswersKeepTheLastGoodFileAndTheCache) {
  server.server().Get("/games_data.json", [this](const httplib::Request& req, httplib::Response& res) {
    std::string m, b;
    int s;
    {
      // The answer is copied under the lock and the wait happens outside it; holding the lock
      // through a slow answer would block the test thread in `answer`.
      std::lock_guard<std::mutex> lock(mutex);
      query = req.target;
      m = mode;
      b = body;
      s = status;
    }
    // Waits at least ten seconds of real time unless released. The client gives up sooner: at 1/64
    // s a frame its 30 s time-out is reached after 1920 frames, about two real seconds at one
    // millisecond each.
    if (m == "slow")
      for (int i = 0; i < 10000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    res.status = s;
    res.set_content(b, "application/json");
  });
  ASSERT_TRUE(server.Start());
  auto answer = [this](const std::string& m, int s, const std::string& b) {
    std::lock_guard<std::mutex> lock(mutex);
    mode = m;
    status = s;
    body = b;
  };
  const std::string good = File("2.0", R"({"bundle": "good"})");
  answer("", 200, good);
  ConfigLoaded(server.BaseUrl() + "/games_data.json");
  int succeeded = 0;
  auto hook = SubscriptionDataConfig::onDownloadSucceeded().Subscribe([&] { ++succeeded; });
  StartService();
  ASSERT_TRUE(Download());
  const std::string address = server.BaseUrl() +
                              "/games_data.json?country=DE&bundle_id=com.pipwick.app.pawlingshome.free&app_version=1.0.0"
                              "&platform=android&device_language=en";
  EXPECT_TRUE(LogContains("Subscription urlLink: " + address));
  // Cutting off the base leaves the path and query, which must reach the server exactly as they
  // were logged, escapes included.
  EXPECT_EQ(query, address.substr(server.BaseUrl().size()));
  ASSERT_EQ(Applied(), "good");
  ASSERT_EQ(Cache(), good);

  int closedPort = 0;
  {
    // Borrows a free port and gives it up when the block ends, so that a connection to it finds
    // nobody listening.
    engine::testing::LoopbackServer gone;
    ASSERT_TRUE(gone.Start());
    closedPort = gone.port();
  }
  struct Case {
    const char* name;
    int status;
    std::string body;
  };
  // Several bodies would win if their one defect were overlooked: the over-size file and the error
  // page both carry 3.0, above the good file's 2.0, so only the size bound and the status keep
  // them out. "slow" sends the good file itself, so time is its only fault, and "no object" is
  // valid JSON of the wrong kind.
  for (const auto& c : std::initializer_list<Case>{
           {"down", 200, ""},
           {"slow", 200, good},
           {"garbage", 200, "\x01\x02 garbage {"},
           {"html", 200, "<html><body>Service busy</body></html>"},
           {"no object", 200, "[1, 2, 3]"},
           {"ill-formed version", 200, File("2.x", R"({"bundle": "bad"})")},
           {"over-size", 200, File("3.0", R"({"bundle": "big"})", R"("pad": ")" +
                                                                     std::string(SubscriptionDataConfig::MAX_DATA_BYTES, ' ') + "\"")},
           {"server error", 503, File("3.0", R"({"bundle": "error page"})")},
       }) {
    answer(c.name, c.status, c.body);
    const std::string name = c.name;
    // Only this row points the service at the closed port; the address is put back at the end of
    // the row because the settings are shared with the rows after it.
    if (name == "down") AppConfig::settings->subscription_data_url = "http://127.0.0.1:" + std::to_string(closedPort) + "/games_data.json";
    engine::Log::ClearHistory();
    int loads = 0;
    auto counted = SubscriptionDataConfig::onLoad().Subscribe([&] { ++loads; });
    const int frameBefore = engine::Time::frameCount();
    SubscriptionDataConfig::instance()->ReloadServerConfig();
    ASSERT_TRUE(Download()) << c.name;
    // The frame count has to move on during the download, which shows that the routine yields to
    // the main loop instead of blocking it.
    EXPECT_GT(engine::Time::frameCount(), frameBefore) << c.name;
    EXPECT_TRUE(LogContains("Subscription games data failed to load, loading from cache")) << c.name;
    EXPECT_FALSE(LogContains("Subscription games data loaded successfully")) << c.name;
    EXPECT_FALSE(SubscriptionDataConfig::isLoadedFromServer) << c.name;
    EXPECT_EQ(Applied(), "good") << c.name;
    EXPECT_EQ(Cache(), good) << c.name;
    EXPECT_EQ(loads, 1) << c.name << ": the last good file is applied again";
    EXPECT_EQ(succeeded, 1) << c.name << ": no silent sign-in after a failed download";
    if (name == "down") AppConfig::settings->subscription_data_url = server.BaseUrl() + "/games_data.json";
    // Lets the handler that is still waiting finish. The flag stays set, which does no harm as no
    // later row asks for a slow answer.
    if (name == "slow") release = true;
  }

  // Shows that the row of failures leaves nothing stuck: the next good file is applied, replaces
  // the cache and brings the hook count to two, the first download and this one.
  const std::string better = File("3.0", R"({"bundle": "better"})");
  answer("", 200, better);
  SubscriptionDataConfig::instance()->ReloadServerConfig();
  ASSERT_TRUE(Download());
  EXPECT_TRUE(SubscriptionDataConfig::isLoadedFromServer);
  EXPECT_EQ(Applied(), "better");
  EXPECT_EQ(Cache(), better);
  EXPECT_EQ(succeeded, 2);
}

}  // namespace
}  // namespace Pipwick
