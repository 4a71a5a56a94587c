/*
 * Loads scenes with a root in them and checks what the root does to the services, the save store
 * and the overlay. Recorders in the service slots append to one trace, so a test can compare the
 * order of calls as a list of texts. The slots have to be filled before the intro scene loads,
 * because the root makes its start-up calls while the scene loads. Tests that look at later calls
 * clear the trace first.
 */
#include "foundation/pipwick.h"

#include "engine/files.h"
#include "engine/scene.h"
#include "foundation/saved_data.h"
#include "foundation/sdk_debug.h"
#include "foundation/testing/foundation_fixture.h"

namespace Pipwick {
namespace {

// The recorders capture this fixture and write to its members, so they may run only while the
// fixture lives.
class PipwickTest : public testing::FoundationFixture {
 protected:
  // Fills every service slot with a recorder.
  void RecordServices() {
    auto& s = Pipwick::services();
    // Builds a recorder for slots without arguments; it keeps the pointer to the text, which is
    // fine for string literals because they last for the whole program.
    auto note = [this](const char* what) {
      return [this, what] { trace.push_back(what); };
    };
    s.app_config_init = [this] {
      // The entry itself tells whether the store was ready, so a wrong start order shows up as a
      // different text in the trace.
      trace.push_back(SavedData::initialized ? "app_config_init" : "app_config_init before the store");
    };
    s.ab_testing_init = note("ab_testing_init");
    s.ad_services_init = note("ad_services_init");
    s.google_analytics_init = note("google_analytics_init");
    s.fps_tracker_init = note("fps_tracker_init");
    s.track_pageview = [this](const std::string& page) { trace.push_back("pageview " + page); };
    // Records the play time seen at the call, which shows whether the store has already stepped in
    // this frame.
    s.app_config_update = [this] { trace.push_back("app_config_update at " + std::to_string(SavedData::total_play_time)); };
    s.ad_services_update = note("ad_services_update");
    s.google_analytics_update = note("google_analytics_update");
    s.fps_tracker_update = note("fps_tracker_update");
    // Read anew at each call, so a test can start or end an ad between frames by changing the
    // flag.
    s.is_ad_showing = [this] { return ad_showing; };
    s.ad_services_pause = [this](bool p) { trace.push_back(p ? "pause" : "resume"); };
  }
  void LoadIntro() { engine::SceneManager::LoadScene(0); }
  // Counts entries instead of looking for one, so a second registration would be noticed.
  static long StatsTrackerRegistrations() {
    const auto& services = SDKDebug::activated_debug_services();
    return std::count(services.begin(), services.end(), SDKDebug::ServiceName::StatsTracker);
  }

  std::vector<std::string> trace;
  bool ad_showing = false;
};

TEST_F(PipwickTest, StartsTheServicesInOrderOnce) {
  RecordServices();
  LoadIntro();
  ASSERT_NE(Pipwick::instance(), nullptr);
  EXPECT_EQ(trace, (std::vector<std::string>{"app_config_init", "ab_testing_init", "ad_services_init",
                                             "google_analytics_init", "fps_tracker_init", "pageview Loader"}));
  EXPECT_TRUE(LogContains("Bundle ID: com.pipwick.app.pawlingshome.free, platform: Android, package version: 2021-02-25"));
  EXPECT_EQ(StatsTrackerRegistrations(), 1);
  EXPECT_EQ(SavedData::session_num, 1);
}

TEST_F(PipwickTest, StepsTheServicesEveryFrameInOrder) {
  RecordServices();
  LoadIntro();
  trace.clear();
  Step(2, 0.25);
  // Two frames of 0.25 seconds: the store adds its time first, so the configuration sees 0.25 and
  // then 0.5. If the store stepped last, the first entry would read 0.000000.
  EXPECT_EQ(trace, (std::vector<std::string>{"app_config_update at 0.250000", "ad_services_update",
                                             "google_analytics_update", "fps_tracker_update",
                                             "app_config_update at 0.500000", "ad_services_update",
                                             "google_analytics_update", "fps_tracker_update"}))
      << "the save store steps first";
}

TEST_F(PipwickTest, ASecondRootDestroysItselfAtOnce) {
  RecordServices();
  LoadIntro();
  Pipwick* first = Pipwick::instance();
  Step(1);
  LoadIntro();  // the intro scene again: its root is a copy
  Step(1);
  EXPECT_EQ(Pipwick::instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<Pipwick>().size(), 1u);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "app_config_init"), 1);
  // One frame before the second load and one after it make two; a copy that also stepped would add
  // a third.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "ad_services_update"), 2) << "one step per frame";
  EXPECT_EQ(SavedData::session_num, 1);
  EXPECT_EQ(StatsTrackerRegistrations(), 1) << "the copy starts nothing";
}

TEST_F(PipwickTest, OverlayIsActiveExactlyWhileAnAdShows) {
  RecordServices();
  LoadIntro();
  engine::GameObject* overlay = Pipwick::adOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->name(), "AdOverlay");
  // Checked before the first frame, so it is Awake and not Update that hides the overlay.
  EXPECT_FALSE(overlay->activeSelf()) << "hidden from the start";
  Step(1);
  EXPECT_FALSE(overlay->activeSelf());
  ad_showing = true;
  Step(1);
  EXPECT_TRUE(overlay->activeSelf());
  // Further frames with the flag unchanged must leave the overlay on.
  Step(3);
  EXPECT_TRUE(overlay->activeSelf());
  ad_showing = false;
  Step(1);
  EXPECT_FALSE(overlay->activeSelf()) << "the first frame after the ad";
}

TEST_F(PipwickTest, WorksWithoutAnOverlayOrServices) {
  // The root has no child here and the test installs no recorders, so start-up and frames have to
  // cope without them.
  LoadScene(R"({"objects": [{"name": "Root", "components": [{"type": "Pipwick"}]}]})");
  EXPECT_EQ(Pipwick::adOverlay(), nullptr);
  Step(10);
  // With no overlay this call has to return without doing anything.
  Pipwick::SetOverlay(true);
  EXPECT_TRUE(SavedData::initialized);
  EXPECT_GT(SavedData::total_play_time, 0);
}

TEST_F(PipwickTest, ForwardsPauseAndSavesOnQuit) {
  RecordServices();
  LoadIntro();
  trace.clear();
  engine::Engine::SendApplicationPause(true);
  engine::Engine::SendApplicationPause(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"pause", "resume"}));
  SavedData::SetString("pet", "Bo");
  RestartProcess();  // quits: the root saves
  SavedData::Init();
  EXPECT_EQ(SavedData::GetString("pet"), "Bo");
  // The scene load counted session 1, and the Init after the restart counts session 2.
  EXPECT_EQ(SavedData::session_num, 2);
}

TEST_F(PipwickTest, AutosavesASecondAfterTheFirstChange) {
  LoadIntro();
  Step(2 * 64);  // past the autosave of what the services store while they start
  WaitForWrites();
  // Taken once the start-up writes are done, so a later difference can come only from the change
  // below.
  std::string before = Read("saved_data.json");
  SavedData::SetString("pet", "Bo");
  // The change must stay unwritten for 63 frames and reach the file with the 64th.
  Step(63);
  WaitForWrites();
  EXPECT_EQ(Read("saved_data.json"), before);
  Step(1);
  WaitForWrites();
  EXPECT_NE(Read("saved_data.json").find("\"v\":\"Bo\""), std::string::npos);
}

TEST_F(PipwickTest, KeepsAcrossSceneLoads) {
  LoadIntro();
  Pipwick* root = Pipwick::instance();
  engine::SceneManager::LoadScene("Start");
  Step(2);
  // The same pointer shows that the root itself survived and was not replaced by a new one.
  EXPECT_EQ(Pipwick::instance(), root);
  EXPECT_NE(Pipwick::adOverlay(), nullptr);
}

}  // namespace
}  // namespace Pipwick
