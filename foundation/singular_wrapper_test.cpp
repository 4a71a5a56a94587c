/*
 * Runs the wrapper in a scene against a simulated SDK and reads back the settings and event names
 * which that SDK recorded. StartRun builds one run, StepSeconds lets the countdown in Update pass,
 * and RestartProcess ends the run so that the next StartRun begins with cleared flags but the same
 * saved data. Tests of first_open depend on that sequence, since the event may be owed across two
 * runs.
 */
#include "foundation/singular_wrapper.h"

#include "engine/time.h"
#include "foundation/saved_data.h"
#include "foundation/testing/foundation_fixture.h"
#include "platform/platform_components.h"

namespace Pipwick {
namespace {

using platform::SingularSimulator;
using Names = std::vector<std::string>;

class SingularWrapperTest : public testing::FoundationFixture {
 protected:
  // The base registration is kept and the platform components are added, because the scene text
  // names the type "SingularSDK".
  void RegisterComponents() override {
    FoundationFixture::RegisterComponents();
    RegisterPlatformComponents();
  }
  // A run: the save store, then the scene with the SDK's component and the wrapper.
  void StartRun(bool withSdk = true) {
    // The save store comes before the scene, so that the wrapper's Start finds it ready and can
    // mark first_open as pending.
    SavedData::Init();
    LoadScene(withSdk ? R"({"objects": [{"name": "Singular", "components": [
                   {"type": "SingularSDK"}, {"type": "SingularWrapper"}]}]})"
                      : R"({"objects": [{"name": "Singular", "components": [{"type": "SingularWrapper"}]}]})");
    Step();
  }
};

TEST_F(SingularWrapperTest, InitStartsTheSdkWithItsSettingsAndSendsAppOpen) {
  StartRun();
  SingularWrapper::Init("key", "secret");
  EXPECT_TRUE(SingularWrapper::is_initialized());
  EXPECT_TRUE(LogContains("Singular initialized"));
  StepSeconds(1);
  const auto& r = SingularSimulator::record();
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.key, "key");
  EXPECT_EQ(r.secret, "secret");
  EXPECT_EQ(r.sessionTimeout, 43200);
  EXPECT_TRUE(r.limitDataSharing);
  EXPECT_TRUE(r.under13);
  EXPECT_EQ(SingularSimulator::EventNames().front(), "app_open");

  // Returns at the initialized check, before the new key and secret are looked at.
  SingularWrapper::Init("other", "other");
  EXPECT_EQ(SingularSimulator::record().startCalls, 1) << "a second Init does nothing";
}

TEST_F(SingularWrapperTest, StoppedTrackingFromAnEarlierRunIsResumed) {
  StartRun();
  // Puts the stop in place before Init, which has to lift it exactly once for app_open to get
  // through.
  platform::SingularSDK::StopAllTracking();
  SingularWrapper::Init("key", "secret");
  StepSeconds(1);
  EXPECT_FALSE(platform::SingularSDK::IsAllTrackingStopped());
  EXPECT_EQ(SingularSimulator::record().resumeCalls, 1);
  EXPECT_EQ(SingularSimulator::EventNames().front(), "app_open");
}

TEST_F(SingularWrapperTest, MissingKeyOrSecretStopsTrackingAndLeavesEverythingSilent) {
  struct Case {
    std::optional<std::string> key, secret;
  };
  // An empty text and a missing one must act alike, for the key as well as for the secret.
  for (auto& [key, secret] : std::vector<Case>{{"key", ""}, {"", "secret"}, {std::nullopt, "secret"}, {"key", std::nullopt}}) {
    StartRun();
    SingularWrapper::Init(key, secret);
    EXPECT_FALSE(SingularWrapper::is_initialized());
    EXPECT_TRUE(platform::SingularSDK::IsAllTrackingStopped());
    SingularWrapper::TrackEvent("x");
    SingularWrapper::TrackAdImpressionEvent("Kidoz", "video", "10");
    // Ten seconds is twice the default timeout, so a countdown that ran without a started SDK
    // would show up as a first_open event.
    StepSeconds(10);
    EXPECT_TRUE(SingularSimulator::Events().empty());
    EXPECT_EQ(SingularSimulator::record().startCalls, 0);
    // Gives the next case a new run, with no state left over from this one.
    RestartProcess();
  }
}

TEST_F(SingularWrapperTest, MissingSdkComponentIsOneErrorLine) {
  // The scene holds the wrapper alone, so Init finds no SDK instance even though key and secret
  // are good.
  StartRun(false);
  SingularWrapper::Init("key", "secret");
  EXPECT_FALSE(SingularWrapper::is_initialized());
  EXPECT_TRUE(LogContains("SingularWrapper:Init: Singular SDK instance is null"));
}

TEST_F(SingularWrapperTest, FirstOpenGoesOutOnceAboutFiveSecondsAfterTheStartOfAFirstRun) {
  StartRun();
  ASSERT_TRUE(SavedData::first_run);
  SingularWrapper::Init("key", "secret");
  // The two checks stand on either side of the five-second timeout: only app_open at 4.75 s, and
  // first_open as well at 5.25 s.
  StepSeconds(4.75);
  EXPECT_EQ(SingularSimulator::EventNames(), Names{"app_open"});
  StepSeconds(0.5);
  EXPECT_EQ(SingularSimulator::EventNames(), (Names{"app_open", "first_open"}));
  EXPECT_TRUE(SingularWrapper::first_open_tracked);
  // The countdown stays below zero from here on, so only first_open_tracked prevents a second
  // event.
  StepSeconds(10);
  EXPECT_EQ(SingularSimulator::EventNames(), (Names{"app_open", "first_open"}));

  RestartProcess();
  StartRun();
  ASSERT_FALSE(SavedData::first_run);
  SingularWrapper::Init("key", "secret");
  // The countdown runs out in this run too, but first_run is false and the pending key was deleted
  // on sending, so nothing is owed.
  StepSeconds(10);
  EXPECT_EQ(SingularSimulator::EventNames(), Names{"app_open"}) << "a later run sends no first_open";
}

TEST_F(SingularWrapperTest, FirstOpenOfAShortFirstRunIsSentInTheNextRun) {
  StartRun();
  SingularWrapper::Init("key", "secret");
  // Two seconds is short of the timeout, so the run ends with the pending mark still set.
  StepSeconds(2);
  // Writes the mark out, since the next run learns of the debt only from the save store.
  SavedData::Save();
  RestartProcess();

  StartRun();
  ASSERT_FALSE(SavedData::first_run);
  SingularWrapper::Init("key", "secret");
  // The new component counts its five seconds from the beginning; the two seconds of the first run
  // are not credited.
  StepSeconds(6);
  EXPECT_EQ(SingularSimulator::EventNames(), (Names{"app_open", "first_open"}));
  EXPECT_FALSE(SavedData::HasKey(SingularWrapper::FIRST_OPEN_PENDING_KEY));
}

TEST_F(SingularWrapperTest, FirstOpenCountsRealTimeWhileTheGameIsStopped) {
  StartRun();
  SingularWrapper::Init("key", "secret");
  // Scaled time stands still at 0, so the event can only come from the unscaled time that Update
  // subtracts.
  engine::Time::SetTimeScale(0);
  StepSeconds(6);
  EXPECT_EQ(SingularSimulator::EventNames(), (Names{"app_open", "first_open"}));
}

TEST_F(SingularWrapperTest, AdImpressionMilestonesAndFirstDay) {
  StartRun();
  SingularWrapper::Init("key", "secret");
  StepSeconds(1);
  // Drops app_open, so that the expected list holds ad events only.
  SingularSimulator::ClearEvents();
  SingularWrapper::TrackAdImpressionEvent("Kidoz", "video", "10");
  SingularWrapper::TrackAdImpressionEvent("Kidoz", "video", "11");
  ASSERT_EQ(SingularSimulator::EventNames(), (Names{"ad_finished", "ad_finished_10", "ad_finished"}));
  // Entry 0 is the ad_finished of the first call, which carries the attributes; the milestone
  // follows it as an event of its own.
  const auto& attributes = SingularSimulator::Events()[0].attributes;
  EXPECT_EQ(attributes, (std::map<std::string, std::string>{
                            {"ad_network", "Kidoz"}, {"ad_type", "video"}, {"finished_count", "10"}}));

  SingularSimulator::ClearEvents();
  // Of the four calls only day 0 with "2" and with "25" send an event. The count "3" is no
  // milestone, and the call for day 1 falls outside the first day.
  SingularWrapper::TrackAdFirst24hImpressions(0, "2");
  SingularWrapper::TrackAdFirst24hImpressions(0, "3");
  SingularWrapper::TrackAdFirst24hImpressions(1, "4");
  SingularWrapper::TrackAdFirst24hImpressions(0, "25");
  EXPECT_EQ(SingularSimulator::EventNames(), (Names{"ad_finished_24h_2", "ad_finished_24h_25"}));
}

TEST_F(SingularWrapperTest, ConversionValueIsLogged) {
  // No scene is needed, because the listener uses no SDK or saved state.
  SingularWrapper wrapper;
  wrapper.OnConversionValueUpdated(12);
  EXPECT_TRUE(LogContains("Singular updated conversion value to 12"));
}

}  // namespace
}  // namespace Pipwick
