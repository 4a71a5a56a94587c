/*
 * Runs the wrapper in simulated frames and checks the analytics requests that come out. SetUp and
 * StartRun start Google Analytics first; PlaceWrapper then loads a scene that holds the component,
 * Play moves play time and frames together, and Hits reads the sent events back out of the
 * recorded request addresses. The count of shown ads is a service whose number the tests set by
 * hand. The tests of the static Track calls put no wrapper in a scene.
 */
#include "foundation/analytics_wrapper.h"

#include "engine/log.h"
#include "engine/services.h"
#include "foundation/firebase_wrapper.h"
#include "foundation/google_analytics.h"
#include "foundation/testing/analytics_fixture.h"
#include "platform/firebase_analytics.h"

namespace Pipwick {
namespace {

class AnalyticsWrapperTest : public testing::AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    // The id and the loaded flag are set before StartRun, so they are in place when
    // GoogleAnalytics::Init and Update run inside it.
    config.settings.ga_id = "UA-1-1";
    config.loaded = true;
    StartRun();
  }
  // The number is saved before Init runs. The sampling test below stores 0.5 against a configured
  // share of 0.1 and ends in STATE_SKIPPED.
  void StartRun(double gaNumber = 0.5) {
    SavedData::Init();
    SavedData::SetDouble(GoogleAnalytics::GA_TRACK_AMOUNT, gaNumber);
    // Only a missing key is filled, so a value saved by an earlier run survives a restart.
    if (!SavedData::HasKey(GoogleAnalytics::GA_TRACK_ENABLED)) SavedData::SetInt(GoogleAnalytics::GA_TRACK_ENABLED, 1);
    GoogleAnalytics::Init();
    GoogleAnalytics::Update();
    engine::Services::Provide<IAdsShownCount>(shownCount);
  }
  void PlaceWrapper() {
    LoadScene(R"({"objects": [{"name": "Analytics", "components": [{"type": "AnalyticsWrapper"}]}]})");
    Step();
  }
  /// Play time moves as the save store's frame step moves it.
  void Play(double seconds) {
    // A quarter is exact in binary, so the sum does not drift: Play(60) makes exactly 240 steps.
    // Play time moves before the step, so the frame already sees the new value.
    for (double t = 0; t < seconds; t += 0.25) {
      SavedData::total_play_time += 0.25;
      Step(1, 0.25);
    }
  }
  // The category must be given percent-encoded, as it stands in the request. Each result is the
  // text between it and the &ua= parameter, for example ea=Jumper&el=played&ev=1.
  std::vector<std::string> Hits(const std::string& category) {
    std::vector<std::string> out;
    const std::string marker = "&ec=" + category + "&";
    for (auto& r : Web().requests())
      if (auto at = r.url.find(marker); at != std::string::npos)
        out.push_back(r.url.substr(at + marker.size(), r.url.find("&ua=") - at - marker.size()));
    return out;
  }
  // The ad services' count of shown ads.
  struct ShownCount : IAdsShownCount {
    int TotalShown() const override { return shown; }
    int shown = 0;
  };
  std::shared_ptr<ShownCount> shownCount = std::make_shared<ShownCount>();
  // Members are initialised in the order of declaration, so this reference has to stay below
  // shownCount.
  int& shown = shownCount->shown;
};

TEST_F(AnalyticsWrapperTest, AdsWatchedOverTimeEveryFiveMinutesOfPlay) {
  PlaceWrapper();
  Play(60);
  shown = 2;
  // 60 + 239 = 299 seconds, one second short of the first report.
  Play(4 * 60 - 1);
  EXPECT_TRUE(Hits("Ads%20Watched%20Over%20Time").empty());
  // Five frames bring play time to 300.25 seconds, just past minute 5.
  Play(1.25);
  EXPECT_EQ(Hits("Ads%20Watched%20Over%20Time"), std::vector<std::string>{"ea=Minute%205&el=2&ev=2"});
  EXPECT_EQ(SavedData::GetInt("AdsWatched"), 2);
  // No ad was shown in the second five minutes, so the report says 0: each one carries the ads
  // since the report before it, while the saved total stays at 2.
  Play(5 * 60);
  EXPECT_EQ(Hits("Ads%20Watched%20Over%20Time"),
            (std::vector<std::string>{"ea=Minute%205&el=2&ev=2", "ea=Minute%2010&el=0&ev=0"}));
  EXPECT_EQ(SavedData::GetInt("AdsWatched"), 2);
}

TEST_F(AnalyticsWrapperTest, SavedPlayTimeAndAdsCarryOverFromEarlierRuns) {
  // Twelve minutes round down to the five-minute mark 10, so the next report is due at minute 15.
  SavedData::total_play_time = 12 * 60;
  SavedData::SetInt("AdsWatched", 7);
  shown = 1;  // shown in this run before the wrapper started
  PlaceWrapper();
  auto* wrapper = AnalyticsWrapper::instance();
  EXPECT_EQ(wrapper->last_minutes_tracked, 10);
  EXPECT_EQ(wrapper->totalAdsWatched, 7);
  EXPECT_EQ(wrapper->sessionAdsWatched, 1);
  Play(2 * 60 + 59);
  EXPECT_TRUE(Hits("Ads%20Watched%20Over%20Time").empty());
  // One ad was already counted at the start, so the report gives 4 - 1 = 3 and the saved total
  // becomes 7 + 3 = 10.
  shown = 4;
  Play(1.25);
  EXPECT_EQ(Hits("Ads%20Watched%20Over%20Time"), std::vector<std::string>{"ea=Minute%2015&el=3&ev=3"});
  EXPECT_EQ(SavedData::GetInt("AdsWatched"), 10);
}

TEST_F(AnalyticsWrapperTest, TheAdsOverTimeStatisticsStartOnceAndStepEveryFrame) {
  struct OverTime : IAdsOverTime {
    void Initialize() override { initialized++; }
    void Update() override { updates++; }
    int initialized = 0, updates = 0;
  };
  auto overTime = std::make_shared<OverTime>();
  engine::Services::Provide<IAdsOverTime>(overTime);
  PlaceWrapper();
  // PlaceWrapper has already stepped one frame, which makes ten updates.
  Step(9);
  EXPECT_EQ(overTime->initialized, 1);
  EXPECT_EQ(overTime->updates, 10);
}

TEST_F(AnalyticsWrapperTest, WithoutTheAdServicesTheWrapperCountsNoAdsAndSaysSoOnce) {
  engine::Services::Withdraw<IAdsShownCount>(shownCount.get());  // no ad services in this process
  shown = 3;
  PlaceWrapper();
  Play(5 * 60 + 0.25);
  EXPECT_EQ(Hits("Ads%20Watched%20Over%20Time"), std::vector<std::string>{"ea=Minute%205&el=0&ev=0"});
  int lines = 0;
  for (const auto& e : engine::Log::History())
    if (e.text == "AnalyticsWrapper::Update: the service AdsShownCount is not there; the default answers") ++lines;
  EXPECT_EQ(lines, 1) << "once, not every frame";
  EXPECT_TRUE(LogContains("AnalyticsWrapper::Start: the service AdsOverTime is not there; the default answers"));
}

TEST_F(AnalyticsWrapperTest, OneLiveWrapperKeptAcrossScenes) {
  PlaceWrapper();
  auto* first = AnalyticsWrapper::instance();
  engine::SceneManager::LoadSceneFromText("Start", R"({"objects": [{"name": "Again", "components": [{"type": "AnalyticsWrapper"}]}]})");
  Step(2);
  EXPECT_EQ(AnalyticsWrapper::instance(), first);
  // The second object stays in the scene; only its wrapper component is gone.
  EXPECT_EQ(engine::GameObject::Find("Again")->GetComponent<AnalyticsWrapper>(), nullptr);
}

TEST_F(AnalyticsWrapperTest, OnceEventsGoOutOncePerInstallationEvenWhenDropped) {
  AnalyticsWrapper::TrackEventOnce("first_jumper", "Jumper", "played", 1);
  AnalyticsWrapper::TrackEventOnce("first_jumper", "Jumper", "played", 1);
  EXPECT_EQ(Hits("First%20Time"), std::vector<std::string>{"ea=Jumper&el=played&ev=1"});
  EXPECT_EQ(SavedData::GetInt("tracked first_jumper"), 1);
  // Without a label and a value, the el and ev parameters are left out of the request.
  AnalyticsWrapper::TrackEventOnce("ClickedPlay", "Clicked Play");
  EXPECT_EQ(Hits("First%20Time"), (std::vector<std::string>{"ea=Jumper&el=played&ev=1", "ea=Clicked%20Play"}));

  // A sampled-out installation sends nothing but still marks the event as done.
  SavedData::Save();
  Restart();
  config.settings.ga_track_amount = 0.1;
  StartRun(0.5);
  ASSERT_EQ(GoogleAnalytics::state, GoogleAnalytics::STATE_SKIPPED);
  AnalyticsWrapper::TrackEventOnce("first_drawing", "Drawing", "played", 1);
  EXPECT_TRUE(Hits("First%20Time").empty());
  EXPECT_EQ(SavedData::GetInt("tracked first_drawing"), 1);
}

TEST_F(AnalyticsWrapperTest, AdLocationEventsNeedFirebaseAndAKnownFirstVersion) {
  AnalyticsWrapper::TrackAdLocationEvent("house_reward");
  LoadScene(R"({"objects": [{"name": "Firebase", "components": [{"type": "FirebaseWrapper"}]}]})");
  StepSeconds(1);
  ASSERT_TRUE(FirebaseWrapper::is_initialized());
  const int version = SavedData::first_launch_version_code;
  SavedData::first_launch_version_code = 0;
  AnalyticsWrapper::TrackAdLocationEvent("house_reward");
  // Covers both calls so far: the one made before Firebase was started and the one made with
  // version code 0.
  EXPECT_TRUE(platform::FirebaseSimulator::Events().empty());
  SavedData::first_launch_version_code = version;
  // If the saved code were 0 as well, the last call would repeat the case above instead of testing
  // a known version.
  ASSERT_NE(version, 0);
  AnalyticsWrapper::TrackAdLocationEvent("house_reward");
  ASSERT_EQ(platform::FirebaseSimulator::EventNames(), std::vector<std::string>{"ad_location"});
  EXPECT_EQ(std::get<std::string>(*platform::FirebaseSimulator::Events()[0].Find("ad_location")), "house_reward");
}

}  // namespace
}  // namespace Pipwick
