/*
 * Runs the tracker inside a loaded scene with stepped time and checks what comes out of it:
 * analytics requests, saved keys, log lines and the on-screen label. The fixture sets up the save
 * store and analytics before a tracker is placed, and the same set-up is repeated after a
 * simulated restart. The expected rate of 64 is that of the stepped frames.
 */
#include "foundation/scene_fps_tracker.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/google_analytics.h"
#include "foundation/testing/analytics_fixture.h"

namespace Pipwick {
namespace {

class SceneFPSTrackerTest : public testing::AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    config.settings.ga_id = "UA-1-1";
    config.loaded = true;
    StartRun();
  }
  // Kept apart from SetUp because a restarted process needs it again. The store comes first since
  // the two analytics settings are written into it, and they are in place before analytics starts.
  void StartRun() {
    SavedData::Init();
    SavedData::SetDouble(GoogleAnalytics::GA_TRACK_AMOUNT, 0.5);
    SavedData::SetInt(GoogleAnalytics::GA_TRACK_ENABLED, 1);
    GoogleAnalytics::Init();
    GoogleAnalytics::Update();
  }
  // The extra values are pasted into the component's JSON object right after "type", so a
  // non-empty argument must begin with a comma.
  void PlaceTracker(const std::string& values = "") {
    LoadScene(R"({"objects": [{"name": "FPS", "components": [{"type": "SceneFPSTracker")" + values + "}]}]}", "Game");
  }
  // Keeps only the part of each FPS request from its category up to "&ua=", so the tests can
  // compare category, action, label and value without the rest of the URL.
  std::vector<std::string> FpsHits() {
    std::vector<std::string> out;
    for (auto& r : Web().requests())
      if (auto at = r.url.find("&ec=FPS&"); at != std::string::npos) out.push_back(r.url.substr(at, r.url.find("&ua=") - at));
    return out;
  }
};

TEST_F(SceneFPSTrackerTest, MeasuresTenSecondsAfterFiveAndReportsOncePerInstallation) {
  PlaceTracker();
  // The steps of 4.9 s and 0.2 s lie on either side of the 5 s delay. The 10.5 s that follow cover
  // the 10 s measurement with a little to spare.
  StepSeconds(4.9);
  EXPECT_FALSE(SceneFPSTracker::instance()->measuringInProgress);
  StepSeconds(0.2);
  EXPECT_TRUE(SceneFPSTracker::instance()->measuringInProgress);
  EXPECT_TRUE(LogContains("Started measuring FPS for 'Game'"));
  StepSeconds(10.5);
  EXPECT_EQ(FpsHits(), std::vector<std::string>{"&ec=FPS&ea=Game%20%28Android%29&el=64&ev=64"});
  EXPECT_EQ(SavedData::GetInt("tracked FPS_Game (Android)"), 1);
  EXPECT_TRUE(LogContains("FPS tracked successfully for 'Game'"));
  EXPECT_FALSE(SceneFPSTracker::instance()->measuringInProgress);

  // The key has to be written out before the restart, as the second run is meant to find it in the
  // saved data.
  SavedData::Save();
  Restart();
  StartRun();
  PlaceTracker();
  // Longer than delay and measurement together (15 s), so a second event would have been sent by
  // now.
  StepSeconds(20);
  EXPECT_TRUE(FpsHits().empty());
  EXPECT_TRUE(LogContains("FPS already tracked in 'Game'"));
}

TEST_F(SceneFPSTrackerTest, TheConfiguredLocationAndDelay) {
  struct Case {
    const char* name;
    const char* location;
  };
  // The first name must come back unchanged; the second, with its spaces and capital, must count
  // as "default" and give the scene's name.
  for (auto [name, location] : std::initializer_list<Case>{{"Jumper menu", "Jumper menu"}, {" Default ", "Game"}}) {
    PlaceTracker(std::string(R"(, "autoStart": false, "locationName": ")") + name + "\"");
    auto* tracker = SceneFPSTracker::instance();
    // Six seconds outlast the default delay of 5 s, so an automatic start would show here.
    StepSeconds(6);
    EXPECT_FALSE(tracker->measuringInProgress) << "no auto start";
    tracker->StartMeasuring(1);
    StepSeconds(1.1);
    EXPECT_TRUE(tracker->measuringInProgress);
    EXPECT_EQ(tracker->Location(), location);
    tracker->StopMeasuring(false);
  }
}

TEST_F(SceneFPSTrackerTest, StoppingReportsOnlyWhenAsked) {
  PlaceTracker(R"(, "autoStart": false)");
  auto* tracker = SceneFPSTracker::instance();
  tracker->StartMeasuring(0, "Shop");
  StepSeconds(2);
  tracker->StopMeasuring(false);
  EXPECT_TRUE(FpsHits().empty());
  // This form leaves the location alone, so the second measurement still belongs to "Shop", as the
  // expected event shows.
  tracker->StartMeasuring(0);
  // Far short of the full duration, yet the result is still 64 because the average uses the time
  // really measured.
  StepSeconds(2);
  tracker->StopMeasuring(true);
  ASSERT_EQ(FpsHits().size(), 1u);
  EXPECT_EQ(FpsHits()[0], "&ec=FPS&ea=Shop%20%28Android%29&el=64&ev=64");
}

TEST_F(SceneFPSTrackerTest, WithTheConsoleOpenTheResultIsShownAndNotSaved) {
  SceneFPSTracker::SetConsoleOpenQuery([] { return true; });
  PlaceTracker();
  // The result appears at about 15 s, so at 16 s it has been on screen for about one second; the
  // 10.1 s stepped further down then carry it past its 10 s.
  StepSeconds(16);
  EXPECT_TRUE(FpsHits().empty());
  EXPECT_FALSE(SavedData::HasKey("tracked FPS_Game (Android)"));
  const std::string text = "'Game' average FPS: 64. Measure duration: 10s.";
  EXPECT_TRUE(LogContains(text));
  auto* tracker = SceneFPSTracker::instance();
  ASSERT_TRUE(tracker->debugText);
  EXPECT_EQ(tracker->debugText->text, text);
  EXPECT_EQ(tracker->debugText->fontSize, 30);
  EXPECT_FALSE(tracker->debugText->raycastTarget);
  engine::GameObject* label = tracker->debugText->gameObject();
  EXPECT_EQ(label->name(), "Text");
  EXPECT_EQ(label->transform()->parent()->gameObject()->name(), "FPS measure container");
  EXPECT_NE(label->transform()->parent()->gameObject()->GetComponent<engine::Canvas>(), nullptr);
  auto* rect = label->GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->anchoredPosition.x, -230);
  EXPECT_EQ(rect->anchoredPosition.y, -200);
  EXPECT_TRUE(label->activeSelf());
  StepSeconds(10.1);
  EXPECT_FALSE(label->activeSelf()) << "hidden after 10 s";

  // Nothing was saved, so BeginMeasuring does not refuse. After 11 s the new result is about a
  // second old, and `label` can be checked again because the tracker reuses it.
  tracker->StartMeasuring(0);
  StepSeconds(11);
  EXPECT_TRUE(label->activeSelf()) << "measured again";
}

TEST_F(SceneFPSTrackerTest, ASecondTrackerRemovesItsComponent) {
  // A is expected to wake first and become the instance, so it is B whose component has to go.
  LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "SceneFPSTracker"}]},
                            {"name": "B", "components": [{"type": "SceneFPSTracker"}]}]})", "Game");
  Step();
  EXPECT_TRUE(LogContains("Found another SceneFPSTracker instance, destroying this script..."));
  EXPECT_EQ(SceneFPSTracker::instance()->gameObject()->name(), "A");
  EXPECT_NE(engine::GameObject::Find("B"), nullptr) << "only the component goes";
  EXPECT_EQ(engine::GameObject::Find("B")->GetComponent<SceneFPSTracker>(), nullptr);
}

}  // namespace
}  // namespace Pipwick
