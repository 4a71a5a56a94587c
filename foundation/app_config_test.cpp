/*
 * Drives the loading of the app configuration frame by frame against scripted web replies, and
 * observes it through AppConfig's static state, the log, the reported source labels and the cache
 * files. The sources are tried in a fixed order: host one, host two, the cached document, the
 * packaged copy. If all fail, the state becomes failed and a new round starts after thirty
 * seconds. An applied document still has to pass a gate, held by the ad-quality start-up, before
 * the state becomes loaded. Device facts, replies and cache contents that the first round depends
 * on must be set before StartRoot, which builds the addresses and sends the first request.
 */
#include "foundation/app_config.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/device.h"
#include "engine/services.h"
#include "engine/testing/loopback_server.h"
#include "foundation/file_wrapper.h"
#include "foundation/sdk_services.h"
#include "foundation/testing/config_fixture.h"
#include "foundation/time_utils.h"

namespace Pipwick {
namespace {

using engine::testing::ScriptedReply;

// Adds a record of the reported sources to the shared fixture. The listener is attached during
// component registration, so it is in place before loading starts.
class AppConfigTest : public testing::ConfigFixture {
 protected:
  void RegisterComponents() override {
    ConfigFixture::RegisterComponents();
    // A fresh process has fresh hooks.
    AppConfig::configSourceReported().Add([this](const std::string& source, double) { sources.push_back(source); });
  }
  // Labels in the order they were reported. Nothing in this class clears the list, so it can grow
  // over several loads in one test.
  std::vector<std::string> sources;
};

TEST_F(AppConfigTest, ADownloadedDocumentIsAppliedCachedAndReported) {
  Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Ok(Doc()));
  StartRoot();
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADING);
  EXPECT_TRUE(LogContains("Loading config: " + Url(0)));
  ASSERT_TRUE(WaitForState(AppConfig::STATE_LOADED));

  EXPECT_TRUE(LogContains("Config loaded: com.pipwick.app.pawlingshome.free"));
  EXPECT_TRUE(LogContains("App config rewarded_ads_enabled: True"));
  EXPECT_TRUE(LogContains("App config interstitial_ads_enabled: False"));
  EXPECT_TRUE(LogContains("Config loaded from: " + Url(0)));
  EXPECT_EQ(sources, (std::vector<std::string>{"config"})) << "the host's first label";
  ASSERT_TRUE(AppConfig::settings.has_value());
  EXPECT_TRUE(AppConfig::settings->rewarded_ads_enabled);
  // The document's id replaces the 1505 that the request was sent with.
  EXPECT_EQ(AppConfig::production_app_id, "2002");
  EXPECT_EQ(AppConfig::info.country, std::optional<std::string>("DE"));
  ASSERT_EQ(AppConfig::ads.size(), 1u);
  EXPECT_EQ(AppConfig::ads[0].keyword, std::optional<std::string>("movie_theater"));
  ASSERT_EQ(AppConfig::ad_networks.size(), 1u);
  EXPECT_FALSE(LogContains("Config failed to load"));

  // The files may be written after the state is already loaded. A pending count of zero could also
  // mean that no write has been queued yet, so the file's existence is awaited too.
  ASSERT_TRUE(StepUntil([&] { return FileWrapper::PendingPathCount() == 0 && engine::Files::Exists(CachePath()); }));
  EXPECT_EQ(ReadFile(CachePath()), Doc()) << "cached unchanged";
  EXPECT_EQ(ReadFile(CachePath(AppConfig::CONFIG_FILE_NAME_XML)),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><settings><production_app_id>2002"
            "</production_app_id></settings></data>");
}

TEST_F(AppConfigTest, TheRequestAddressesAreBuiltOnceFromTheDevice) {
  engine::Application::Facts().systemLanguage = "French";
  StartRoot();
  ASSERT_EQ(AppConfig::config_urls.size(), 2u);
  EXPECT_EQ(AppConfig::config_urls[0], std::string(AppConfig::CONFIG_URL_1) +
                                           "com.pipwick.app.pawlingshome.free.android.json?lang=fr&production_app_id=1505");
  EXPECT_EQ(AppConfig::config_urls[1], Url(1, "fr"));
  // Changed after the addresses were built: the requests must keep lang=fr, which shows that the
  // language is not read again for each request.
  engine::Application::Facts().systemLanguage = "German";
  ASSERT_TRUE(WaitForState(AppConfig::STATE_LOADED));  // offline: packaged copy
  StepSeconds(1);
  for (const auto& r : Web().requests()) EXPECT_NE(r.url.find("lang=fr"), std::string::npos) << r.url;
}

// Zero counts as no id, so the whole parameter is left out and the address ends after the
// language.
TEST_F(AppConfigTest, AProductionAppIdOfZeroIsNotSent) {
  AppConfig::production_app_id = "0";
  StartRoot();
  EXPECT_EQ(AppConfig::config_urls[0], std::string(AppConfig::CONFIG_URL_1) + BUNDLE + ".android.json?lang=en");
}

TEST_F(AppConfigTest, TheLabelFollowsTheBundleId) {
  struct Case {
    const char* bundle;
    int account;
  };
  // An unknown bundle falls back to the Pipwick account, and a leading "air." does not hide the
  // maker's name behind it.
  for (auto [bundle, account] : std::initializer_list<Case>{{"com.pipwick.app.pawlingshome.free", AppConfig::ACCOUNT_PIPWICK},
                                                            {"com.teenytotgames.farm", AppConfig::ACCOUNT_TEENY_TOT},
                                                            {"com.toyforge.cars", AppConfig::ACCOUNT_TOYFORGE},
                                                            {"games.honeyless.bees", AppConfig::ACCOUNT_HONEYLESS},
                                                            {"org.example.other", AppConfig::ACCOUNT_PIPWICK},
                                                            {"air.com.toyforge.cars", AppConfig::ACCOUNT_TOYFORGE}}) {
    engine::Application::Facts().bundleIdentifier = bundle;
    // The account is worked out from the current bundle id on each call, so the loop needs no
    // restart between cases.
    AppConfig::Init();
    EXPECT_EQ(AppConfig::account, account) << bundle;
  }
}

// An error status is a definite answer, so no time-out has to pass before host two is asked.
// Exactly two requests shows that host one is not tried again first.
TEST_F(AppConfigTest, HostOneFailingGoesToHostTwoAtOnce) {
  Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Status(500));
  Web().On(AppConfig::CONFIG_URL_2, ScriptedReply::Ok(Doc()));
  StartRoot();
  ASSERT_TRUE(WaitForState(AppConfig::STATE_LOADED));
  EXPECT_TRUE(LogContains("Config failed to load"));
  EXPECT_TRUE(LogContains("Loading config: " + Url(1)));
  EXPECT_TRUE(LogContains("Config loaded from: " + Url(1)));
  EXPECT_EQ(sources, (std::vector<std::string>{"config2"}));
  EXPECT_EQ(Web().requests().size(), 2u);
}

TEST_F(AppConfigTest, BothHostsFailingFallBackToTheCache) {
  // FR and 3003 differ from the DE and 2002 of the default document, so the checks below can tell
  // which document was applied.
  WriteCache(Doc(R"("ads_enabled": true)", "FR", "3003"));
  StartRoot();
  ASSERT_TRUE(WaitForState(AppConfig::STATE_LOADED));
  EXPECT_TRUE(LogContains("Config loaded from: cached"));
  EXPECT_EQ(sources, (std::vector<std::string>{"cached"}));
  EXPECT_EQ(AppConfig::production_app_id, "3003");
  EXPECT_EQ(AppConfig::info.country, std::optional<std::string>("FR"));
  EXPECT_TRUE(AppConfig::settings->ads_enabled);
}

TEST_F(AppConfigTest, ABadCacheFallsBackToThePackagedCopy) {
  WriteCache("{\"info\": ");
  StartRoot();
  ASSERT_TRUE(WaitForState(AppConfig::STATE_LOADED));
  EXPECT_TRUE(LogContains("AppConfig: Failed to initialize AppConfig with error: "));
  EXPECT_TRUE(LogContains("Config loaded from: embedded"));
  EXPECT_EQ(sources, (std::vector<std::string>{"embedded"}));
  // XX and 1505 identify the packaged copy, as the damaged cache text contains neither.
  EXPECT_EQ(AppConfig::info.country, std::optional<std::string>("XX"));
  EXPECT_EQ(AppConfig::production_app_id, "1505");
  EXPECT_EQ(ReadFile(CachePath()), "{\"info\": ") << "a fallback never rewrites the cache";
}

TEST_F(AppConfigTest, EverythingFailingEndsInFailedAndRetriesFromHostOneAfterThirtySeconds) {
  // Takes away the last fallback, so the round has no source left to succeed with.
  UsePackagedCopy(nullptr);
  StartRoot();
  ASSERT_TRUE(WaitForState(AppConfig::STATE_FAILED));
  // The index is already back at host one while waiting, ready for the next round.
  EXPECT_EQ(AppConfig::url_index, 0);
  EXPECT_FALSE(AppConfig::settings.has_value());
  size_t requests = Web().requests().size();
  EXPECT_EQ(requests, 2u);
  // Stops half a second short of the retry; the further second below takes the wait to 30.5 s and
  // past the limit.
  StepSeconds(29.5);
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_FAILED);
  EXPECT_EQ(Web().requests().size(), requests);

  Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Ok(Doc()));
  StepSeconds(1);
  // Guards the indexing below: with two earlier requests, index 2 is the first request of the new
  // round.
  ASSERT_GT(Web().requests().size(), requests);
  EXPECT_EQ(Web().requests()[requests].url, Url(0)) << "the retry starts from host 1";
  ASSERT_TRUE(WaitForState(AppConfig::STATE_LOADED));
}

// Each body arrives with a success status, so it is the content that must be refused: text that
// isn't JSON, an empty or cut-off body, a missing section, or a value of the wrong type. The valid
// cache is then applied and must remain byte for byte the same.
TEST_F(AppConfigTest, AnAnswerThatIsNoDocumentMovesOnAndLeavesTheCache) {
  struct Case {
    const char* name;
    std::string body;
  };
  for (const auto& [name, body] : std::vector<Case>{
           {"html", "<html>maintenance</html>"},
           {"empty", ""},
           {"broken json", "{\"info\": {"},
           {"no settings", R"({"info": {"bundle_id": "x"}})"},
           {"no info", R"({"settings": {}})"},
           {"wrong type", R"({"info": {}, "settings": {"ads_enabled": "often"}})"},
       }) {
    SCOPED_TRACE(name);
    // The loader's state is static, so each case needs a fresh process to begin from.
    RestartProcess();
    const std::string good = Doc(R"("ads_enabled": true)", "FR", "3003");
    WriteCache(good);
    Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Ok(body));
    StartRoot();
    ASSERT_TRUE(WaitForState(AppConfig::STATE_LOADED));
    EXPECT_TRUE(LogContains("Config loaded from: cached"));
    EXPECT_EQ(AppConfig::production_app_id, "3003");
    // Lets any queued write finish first; otherwise a wrong overwrite could land after the
    // comparison and go unseen.
    StepUntil([] { return FileWrapper::PendingPathCount() == 0; });
    EXPECT_EQ(ReadFile(CachePath()), good) << "a bad download never replaces a good cache";
  }
}

TEST_F(AppConfigTest, AnUnansweredRequestTimesOutAfterThirtySeconds) {
  Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Hang());
  Web().On(AppConfig::CONFIG_URL_2, ScriptedReply::Ok(Doc()));
  StartRoot();
  // The limit lies between the two steps: 29.75 s is still waiting, 30.25 s has timed out.
  StepSeconds(29.75);
  EXPECT_EQ(Web().requests().size(), 1u);
  EXPECT_FALSE(LogContains("Config failed to load"));
  StepSeconds(0.5);
  EXPECT_TRUE(LogContains("Config failed to load"));
  ASSERT_EQ(Web().requests().size(), 2u);
  EXPECT_EQ(Web().cancelled(), 1) << "the unanswered request is dropped";
  ASSERT_TRUE(WaitForState(AppConfig::STATE_LOADED));
  EXPECT_TRUE(LogContains("Config loaded from: " + Url(1)));
}

TEST_F(AppConfigTest, AHitchCountsOnlyTheEngineMaximumFrameTime) {
  // Three 9 s frames count 1/3 s each: 1 s, not the 15 s the SDK's 5 s cap would let through.
  {
    SCOPED_TRACE("retry");
    UsePackagedCopy(nullptr);
    StartRoot();
    ASSERT_TRUE(WaitForState(AppConfig::STATE_FAILED));
    size_t requests = Web().requests().size();
    // These frames add 1 s, so the wait stands at 29.5 s after the next step and at 30.5 s after
    // the last one. Counted at 5 s each, they would give 43.5 s by the next step and the retry
    // would have come too early.
    Step(3, 9.0);
    StepSeconds(28.5);
    EXPECT_EQ(AppConfig::state, AppConfig::STATE_FAILED);
    EXPECT_EQ(Web().requests().size(), requests);
    StepSeconds(1);
    ASSERT_EQ(Web().requests().size(), requests + 2) << "the retry tries both hosts again";
    EXPECT_EQ(Web().requests()[requests].url, Url(0));
  }
  {
    SCOPED_TRACE("download time-out");
    // Clears the first part's state, so that its failure messages and requests don't count in the
    // checks below.
    RestartProcess();
    Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Hang());
    Web().On(AppConfig::CONFIG_URL_2, ScriptedReply::Ok(Doc()));
    StartRoot();
    Step(3, 9.0);
    StepSeconds(28.5);
    EXPECT_FALSE(LogContains("Config failed to load"));
    EXPECT_EQ(Web().requests().size(), 1u);
    StepSeconds(1);
    EXPECT_TRUE(LogContains("Config failed to load"));
    EXPECT_EQ(Web().requests().size(), 2u);
  }
}

TEST_F(AppConfigTest, WithoutReachabilityTheCacheIsAppliedWithinTwoFrames) {
  engine::Application::Facts().internetReachability = engine::NetworkReachability::NotReachable;
  // The prefix covers both hosts and neither answers, so only the missing network can end the
  // requests this early.
  Web().On("https://", ScriptedReply::Hang());
  WriteCache(Doc());
  StartRoot();
  Step(2);
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
  EXPECT_TRUE(LogContains("Config loaded from: cached"));
  // Both hosts are still asked in turn; being offline shortens the wait for each but skips
  // neither.
  EXPECT_EQ(Web().requests().size(), 2u);
}

TEST_F(AppConfigTest, AFinishedDownloadIsHandledOnceEvenWhenReachabilityDrops) {
  Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Ok(Doc()));
  StartRoot();
  // Drops the network while the request is under way. The finished reply must win: treating the
  // same request as failed too would log a failure and ask host two.
  engine::Application::Facts().internetReachability = engine::NetworkReachability::NotReachable;
  ASSERT_TRUE(WaitForState(AppConfig::STATE_LOADED));
  EXPECT_TRUE(LogContains("Config loaded from: " + Url(0)));
  EXPECT_FALSE(LogContains("Config failed to load"));
  EXPECT_EQ(Web().requests().size(), 1u);
}

// The ad-quality start-up as the ad services install it: it records its start and answers when told to.
class AdQualityDouble {
 public:
  AdQualityDouble() {
    // The callback keeps a pointer to this object, so the object has to stay alive for as long as
    // frames may run the start-up. It only counts; the answer comes from the test calling
    // SetAppConfigLoaded, or never.
    AppConfig::ad_quality_startup = [this] { ++starts; };
  }
  int starts = 0;
};

// Applying a document and being loaded are separate steps: the settings are readable as soon as
// the start-up has begun, while the state stays at loading until the answer arrives.
TEST_F(AppConfigTest, TheGateWaitsForTheAdQualityAnswer) {
  AdQualityDouble adQuality;
  Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Ok(Doc()));
  StartRoot();
  ASSERT_TRUE(StepUntil([&] { return adQuality.starts == 1; }));
  EXPECT_TRUE(AppConfig::settings.has_value()) << "applied";
  Step(10);
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADING) << "not loaded before the start-up answers";
  EXPECT_TRUE(AppConfig::initializing_app_config_data);
  // The refusal must also leave the applied settings untouched, which is why ads_enabled is still
  // false afterwards.
  EXPECT_FALSE(AppConfig::InitData(Doc(R"("ads_enabled": true)"))) << "a second document is refused";
  EXPECT_FALSE(AppConfig::settings->ads_enabled);
  EXPECT_FALSE(LogContains("Config failed to load"));

  AppConfig::SetAppConfigLoaded();  // the start-up's success (or its failure: both end the same way)
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
  EXPECT_FALSE(AppConfig::initializing_app_config_data);
  AppConfig::SetAppConfigLoaded();
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED) << "a later answer changes nothing";
  EXPECT_EQ(adQuality.starts, 1);
}

TEST_F(AppConfigTest, AnAnswerFromTheSdkThreadOpensTheGateOnTheMainThread) {
  AdQualityDouble adQuality;
  Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Ok(Doc()));
  StartRoot();
  ASSERT_TRUE(StepUntil([&] { return adQuality.starts == 1; }));
  // Joining ensures that the call has returned before the state is read. Loading at that point
  // therefore means the change was handed over to the main thread, not that the thread was slow.
  std::thread([] { AppConfig::SetAppConfigLoaded(); }).join();
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADING);
  // One frame is enough to carry out the handed-over change.
  Step();
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
}

TEST_F(AppConfigTest, TheGateOpensFiveSecondsAfterAnUnansweredStartUp) {
  AdQualityDouble adQuality;
  Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Ok(Doc()));
  StartRoot();
  ASSERT_TRUE(StepUntil([&] { return adQuality.starts == 1; }));
  // The time runs from the frame in which the start-up began. Two frames are held back to check
  // that the gate is still shut, and then added to complete the five seconds.
  StepSeconds(5 - 2 * FRAME);
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADING);
  StepSeconds(2 * FRAME);
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
  EXPECT_FALSE(AppConfig::initializing_app_config_data);
}

TEST_F(AppConfigTest, WithoutAnAdQualityStartUpTheGateOpensAtOnce) {
  Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Ok(Doc()));
  StartRoot();
  // The wait ends as soon as settings exist and no frame is stepped after it, so the state has to
  // become loaded in that same frame.
  ASSERT_TRUE(StepUntil([] { return AppConfig::settings.has_value(); }));
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
}

// A one-second frame lies below the 5 s default cap and passes whole; once the document sets the
// cap to 0.5, an equal frame counts half a second.
TEST_F(AppConfigTest, TheSettingsCapTheSdkFrameTime) {
  Step(1, 1.0);
  EXPECT_FLOAT_EQ(TimeUtils::unscaled_delta_time(), 1.0f) << "5 s while no settings exist";
  Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Ok(Doc(R"("unscaled_delta_time_cap": 0.5)")));
  StartRoot();
  ASSERT_TRUE(WaitForState(AppConfig::STATE_LOADED));
  Step(1, 1.0);
  EXPECT_FLOAT_EQ(TimeUtils::unscaled_delta_time(), 0.5f);
}

TEST_F(AppConfigTest, TheSdkServicesSeeTheAppliedConfiguration) {
  // The service can be had before loading starts. It then reports the loading state, and an absent
  // policy link as empty text.
  IAppConfigInfo* seen = engine::Services::Get<IAppConfigInfo>("AppConfigTest");
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->State(), AppConfig::STATE_LOADING);
  EXPECT_EQ(seen->PrivacyPolicyLink(), "");
  // Set before StartRoot so that the account is derived from this bundle id.
  engine::Application::Facts().bundleIdentifier = "com.toyforge.cars";
  Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Ok(Doc(R"("privacy_policy_link": "https://policy.example/p")")));
  StartRoot();
  ASSERT_TRUE(WaitForState(AppConfig::STATE_LOADED));
  seen = engine::Services::Get<IAppConfigInfo>("AppConfigTest");
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->State(), AppConfig::STATE_LOADED);
  EXPECT_EQ(seen->ProductionAppId(), "2002");
  EXPECT_EQ(seen->PrivacyPolicyLink(), "https://policy.example/p");
  EXPECT_EQ(seen->Account(), AppConfig::ACCOUNT_TOYFORGE);
}

TEST_F(AppConfigTest, HostLabels) {
  struct Case {
    const char* url;
    const char* label;
  };
  for (auto [url, label] : std::initializer_list<Case>{
           {"https://config.pipwick.invalid/x.json", "config"},
           {"https://cdn2.example.com/a", "cdn2"},
           {"http://localhost/a", "localhost"},
           {"https://Config.example.com/", "undefined"},
           {"https://x:1//ab.c", "ab"},
           {"https://host:8080/a", "undefined"},
           {"no address", "undefined"},
           {"https://a_b.example/", "undefined"},
       })
    EXPECT_EQ(AppConfig::GetURLSubdomain(url), label) << url;
}

TEST_F(AppConfigTest, TheXmlCompanionOfADocument) {
  // The id is escaped for XML, so "a<b" becomes "a&lt;b" and the companion stays well formed.
  EXPECT_EQ(AppConfig::GenerateAppConfigXML(Doc("", "DE", "a<b")),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><settings><production_app_id>a&lt;b"
            "</production_app_id></settings></data>");
  // A document that can't be parsed gives empty text and a log entry.
  EXPECT_EQ(AppConfig::GenerateAppConfigXML("{\"info\""), "");
  EXPECT_TRUE(LogContains("AppConfig: Failed to generate AppConfig with error: "));
}

TEST_F(AppConfigTest, OnlyDocumentTextIsCached) {
  AppConfig::WriteConfigToFile("");
  AppConfig::WriteConfigToFile("<html>");
  // Any write that had been queued would be finished by now, so the missing files show that both
  // texts were turned away.
  StepUntil([] { return FileWrapper::PendingPathCount() == 0; });
  EXPECT_FALSE(engine::Files::Exists(CachePath()));
  EXPECT_FALSE(engine::Files::Exists(CachePath(AppConfig::CONFIG_FILE_NAME_XML)));
}

// The configuration fetched over real HTTP from a server on the loopback interface.
class AppConfigLoopbackTest : public testing::ConfigFixture {
 protected:
  engine::testing::LoopbackServer server;
};

TEST_F(AppConfigLoopbackTest, TheConfigurationIsFetchedWithItsPathAndQuery) {
  std::string path, lang, production, query;
  // The handler only records what arrived and the checks follow once loading is over. The pattern
  // accepts any file name, so a wrong path shows up as a failed comparison below.
  server.server().Get(R"(/configs/(.+))", [&](const httplib::Request& req, httplib::Response& res) {
    path = req.path;
    lang = req.get_param_value("lang");
    production = req.get_param_value("production_app_id");
    query = std::to_string(req.params.size());
    res.set_content(Doc(), "application/json");
  });
  ASSERT_TRUE(server.Start());
  // Replaces the scripted replies with real transfers, which the loopback server needs.
  engine::WebRequest::SetBackend(engine::WebRequest::MakeCurlBackend());
  engine::Application::Facts().systemLanguage = "French";
  // Must come before StartRoot, as the request addresses are built from this list there.
  AppConfig::config_hosts = {server.BaseUrl() + "/configs/", AppConfig::CONFIG_URL_2};
  StartRoot();
  ASSERT_TRUE(engine::testing::PumpFramesUntil([] { return AppConfig::state == AppConfig::STATE_LOADED; }));
  EXPECT_EQ(path, "/configs/com.pipwick.app.pawlingshome.free.android.json");
  EXPECT_EQ(lang, "fr");
  EXPECT_EQ(production, "1505");
  // Two parameters in all, so nothing is sent besides the language and the production id.
  EXPECT_EQ(query, "2");
  EXPECT_TRUE(LogContains("Config loaded from: " + server.BaseUrl() + "/configs/"));
  EXPECT_EQ(AppConfig::production_app_id, "2002");
}

}  // namespace
}  // namespace Pipwick
