/*
 * Runs the intro scene from start to loaded configuration and checks what reaches the analytics
 * clients. Requests to the scripted host show the Google Analytics and event log traffic, while
 * the platform simulators record what the attribution and Firebase clients receive. The tests step
 * frames by hand, since several clients start or send only some steps after the load.
 */
#include "foundation/analytics_services.h"

#include "engine/files.h"
#include "engine/scene.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/google_analytics.h"
#include "foundation/quillog_wrapper.h"
#include "foundation/saved_data.h"
#include "foundation/singular_wrapper.h"
#include "foundation/testing/config_fixture.h"
#include "platform/firebase_analytics.h"
#include "platform/platform_components.h"
#include "platform/singular_sdk.h"

namespace Pipwick {
namespace {

using engine::testing::ScriptedReply;

// The real intro scene with the real configuration, downloaded from a scripted host.
class AnalyticsServicesTest : public testing::ConfigFixture {
 protected:
  // The platform components are added to those of the fixture, so the base call has to stay.
  void RegisterComponents() override {
    ConfigFixture::RegisterComponents();
    RegisterPlatformComponents();
  }
  void LoadIntro() { engine::SceneManager::LoadScene(0); }
  static std::string Settings() {
    return R"("ga_id": "UA-7-1", "ga_track_amount": 1.0, "quillog_enabled": true,
              "quillog_url": "https://log.example.invalid/event", "quillog_max_events": 5,
              "quillog_init_amount": 1.0, "singular_api_key": "key", "singular_api_secret": "secret")";
  }
  std::vector<std::string> Urls(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& r : Web().RequestsTo(prefix)) out.push_back(r.url);
    return out;
  }
};

TEST_F(AnalyticsServicesTest, AStartWithADownloadedConfigurationFeedsEveryClient) {
  Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Ok(Doc(Settings())));
  LoadIntro();
  EXPECT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_INITIALIZING);
  // The page view is raised before the configuration supplies a tracking id, so it waits in
  // url_stack.
  ASSERT_TRUE(GoogleAnalytics::url_stack);
  EXPECT_NE(GoogleAnalytics::url_stack->front().url.find("&cd=Loader&"), std::string::npos);
  ASSERT_TRUE(WaitForState(AppConfig::STATE_LOADED));
  Step();
  ASSERT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_ENABLED);

  const auto hits = Urls(GoogleAnalytics::CollectEndpoint());
  // The waiting page view goes out first and the "Config Loaded" event second, which is why the
  // hits are checked by position.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NE(hits[0].find("tid=UA-7-1&t=screenview"), std::string::npos) << hits[0];
  EXPECT_NE(hits[0].find("&cd=Loader&an=app&av=1.0.0&"), std::string::npos) << hits[0];
  EXPECT_NE(hits[1].find("&t=event"), std::string::npos) << hits[1];
  EXPECT_NE(hits[1].find("&ec=Config%20Loaded&ea=config&ua="), std::string::npos) << hits[1];

  const auto entries = Urls("https://log.example.invalid/event");
  ASSERT_EQ(entries.size(), 1u);
  // The value is the load time, which varies, so the check stops before it and resumes at the
  // message.
  EXPECT_TRUE(entries[0].starts_with("https://log.example.invalid/event?category=app_config&object=none"
                                     "&type=config_loaded&value="))
      << entries[0];
  EXPECT_NE(entries[0].find("&msg=source%20config&plaform=android&"), std::string::npos) << entries[0];
  EXPECT_TRUE(entries[0].ends_with("&production_app_id=2002")) << "the applied document's id";

  EXPECT_TRUE(SingularWrapper::is_initialized());
  // The attribution events are looked at only after a second of steps.
  StepSeconds(1);
  EXPECT_EQ(platform::SingularSimulator::EventNames().front(), "app_open");
  EXPECT_EQ(platform::SingularSimulator::record().key, "key");
  EXPECT_TRUE(FirebaseWrapper::is_initialized());
}

TEST_F(AnalyticsServicesTest, TheRootStepsTheFrameRateStatistics) {
  Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Ok(Doc(Settings())));
  LoadIntro();
  ASSERT_NE(RootFpsTracker(), nullptr);
  Step(64);
  EXPECT_EQ(RootFpsTracker()->total_frames, 64);
  // Together with the 64 steps above this makes 60 * 64 = 3840 steps, one minute at 64 frames per
  // second, hence "After 1 min" with the value 64.
  Step(59 * 64);
  const auto hits = Urls(GoogleAnalytics::CollectEndpoint());
  ASSERT_FALSE(hits.empty());
  EXPECT_NE(hits.back().find("&ec=FPS&ea=After%201%20min&ev=64&"), std::string::npos) << hits.back();
}

TEST_F(AnalyticsServicesTest, WithoutKeysTheAttributionClientStaysStopped) {
  LoadIntro();  // no host answers: the packaged copy, which has no keys
  ASSERT_TRUE(WaitForState(AppConfig::STATE_LOADED));
  EXPECT_FALSE(SingularWrapper::is_initialized());
  EXPECT_TRUE(platform::SingularSDK::IsAllTrackingStopped());
  EXPECT_FALSE(QuillogWrapper::enabled);
  // The applied configuration starts the event log even when its settings leave it disabled, so
  // initialized and enabled differ here.
  EXPECT_TRUE(QuillogWrapper::initialized);
}

TEST_F(AnalyticsServicesTest, TheSaveStoresRecoveryReportWaitsForFirebase) {
  LoadIntro();
  SavedData::SetString("pet", "Bo");
  // The value must have reached the disk before the restart, or there would be nothing to restore.
  Step(2 * 64);
  WaitForWrites();
  RestartProcess();
  // All three files go, so the value read below has to come from another copy.
  for (const char* file : {"saved_data.json", "saved_data_temp.json", "saved_data_backup.json"})
    engine::Files::Delete(Path(file));

  LoadIntro();
  EXPECT_EQ(SavedData::GetString("pet"), "Bo") << "restored from the mirror";
  // The event is raised while the save store starts; TrackEventWhenReady holds it until Firebase
  // is up, and the later check finds it as the first event.
  EXPECT_FALSE(FirebaseWrapper::is_initialized()) << "the report was raised before Firebase could start";
  StepSeconds(1);
  ASSERT_TRUE(FirebaseWrapper::is_initialized());
  const auto& events = platform::FirebaseSimulator::Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0].name, "saved_data_recovered");
  EXPECT_EQ(std::get<std::string>(*events[0].Find("error_cause")), "file_does_not_exist");
}

TEST_F(AnalyticsServicesTest, TheIntroHoldsTheSdkWrappersForTheWholeRun) {
  LoadIntro();
  Step();
  // Leaving the intro would destroy ordinary scene objects, so finding the wrappers afterwards
  // shows that they outlive their scene.
  engine::SceneManager::LoadScene("Start");
  StepSeconds(1);
  EXPECT_TRUE(FirebaseWrapper::is_initialized());
  EXPECT_NE(platform::SingularSDK::instance(), nullptr);
  EXPECT_NE(engine::FindObjectOfType<SingularWrapper>(), nullptr);
}

}  // namespace
}  // namespace Pipwick
