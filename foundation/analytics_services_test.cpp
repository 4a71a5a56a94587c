#include "foundation/analytics_services.h"

#include "engine/files.h"
#include "engine/scene.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/google_analytics.h"
#include "foundation/pipwick.h"
#include "foundation/singular_wrapper.h"
#include "foundation/testing/analytics_fixture.h"
#include "platform/firebase_analytics.h"
#include "platform/platform_components.h"

namespace Pipwick {
namespace {

class AnalyticsServicesTest : public testing::AnalyticsFixture {
 protected:
  void RegisterComponents() override {
    AnalyticsFixture::RegisterComponents();
    RegisterPlatformComponents();
  }
  void LoadIntro() { engine::SceneManager::LoadScene(0); }
};

TEST_F(AnalyticsServicesTest, TheRootStartsAndStepsGoogleAnalyticsAndTheFrameRateStatistics) {
  config.settings.ga_id = "UA-1-1";
  LoadIntro();
  EXPECT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_INITIALIZING);
  ASSERT_TRUE(GoogleAnalytics::url_stack);
  ASSERT_EQ(GoogleAnalytics::url_stack->size(), 1u);
  EXPECT_NE(GoogleAnalytics::url_stack->front().url.find("&cd=Loader&"), std::string::npos);
  ASSERT_NE(RootFpsTracker(), nullptr);

  Step(64);
  EXPECT_EQ(RootFpsTracker()->total_frames, 64);
  config.loaded = true;
  Step();
  EXPECT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_ENABLED);
  auto sent = Web().RequestsTo(GoogleAnalytics::CollectEndpoint());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].url.ends_with("&qt=1015")) << sent[0].url;

  Step(59 * 64);
  const std::string last = Web().RequestsTo(GoogleAnalytics::CollectEndpoint()).back().url;
  EXPECT_NE(last.find("&ec=FPS&ea=After%201%20min&ev=64"), std::string::npos) << last;
}

TEST_F(AnalyticsServicesTest, TheSaveStoresRecoveryReportWaitsForFirebase) {
  LoadIntro();
  SavedData::SetString("pet", "Bo");
  Step(2 * 64);
  WaitForWrites();
  RestartProcess();
  InstallConfig();
  for (const char* file : {"saved_data.json", "saved_data_temp.json", "saved_data_backup.json"})
    engine::Files::Delete(Path(file));

  LoadIntro();
  EXPECT_EQ(SavedData::GetString("pet"), "Bo") << "restored from the mirror";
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
  engine::SceneManager::LoadScene("Start");
  StepSeconds(1);
  EXPECT_TRUE(FirebaseWrapper::is_initialized());
  EXPECT_NE(platform::SingularSDK::instance(), nullptr);
  EXPECT_NE(engine::FindObjectOfType<SingularWrapper>(), nullptr);
}

}  // namespace
}  // namespace Pipwick
