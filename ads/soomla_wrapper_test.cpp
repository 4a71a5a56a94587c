/*
 * Runs the ad-quality start-up through an ordinary configuration load against a simulated SDK and
 * checks when the configuration's gate opens. A test scripts the SDK's answer first, because
 * `Apply` already starts the SDK; after `Apply` it steps or measures time and reads
 * `AppConfig::state`. The cases are a missing key, a success, a failure, no answer, an answer
 * after the delay has ended, and a second process that finds a saved user id.
 */
#include "ads/soomla_wrapper.h"

#include <gtest/gtest.h>

#include "ads/ads_components.h"
#include "foundation/saved_data.h"
#include "foundation/testing/config_fixture.h"
#include "platform/soomla/simulated_ad_quality.h"

namespace Pipwick {
namespace {

using engine::testing::ScriptedReply;
using platform::adquality::SimulatedAdQuality;

class SoomlaWrapperTest : public testing::ConfigFixture {
 protected:
  void RegisterComponents() override {
    ConfigFixture::RegisterComponents();
    RegisterAdsComponents();
  }
  // Serves a configuration with the given ad-quality key, starts the root and steps until the document
  // has been applied (the gate may still be closed).
  void Apply(const std::string& key) {
    // The key is pasted into the JSON text unescaped, so it must hold no quote or backslash.
    // "aq-key" gives `"soomla_app_key": "aq-key"`.
    Web().On(AppConfig::CONFIG_URL_1, ScriptedReply::Ok(Doc(R"("soomla_app_key": ")" + key + R"(")")));
    StartRoot();
    // ASSERT_TRUE needs a function returning void, so the time of applying is kept in a field
    // instead of being returned.
    ASSERT_TRUE(StepUntil([] { return AppConfig::settings.has_value(); }));
    appliedAt = engine::Time::realtimeSinceStartup();
  }
  // Steps until the configuration is loaded; the real seconds since it was applied.
  double SecondsUntilLoaded() {
    // The SDK answers on its own thread. Waiting for it in each step keeps the measured time from
    // depending on how the threads happen to be scheduled.
    EXPECT_TRUE(StepUntil([] {
      SimulatedAdQuality::Get().WaitIdle();
      return AppConfig::state == AppConfig::STATE_LOADED;
    }));
    return engine::Time::realtimeSinceStartup() - appliedAt;
  }
  double appliedAt = 0;
};

TEST_F(SoomlaWrapperTest, WithoutAKeyTheConfigurationIsLoadedAtOnce) {
  Apply("");
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
  EXPECT_TRUE(LogContains("SoomlaWrapper:Init Soomla app key is null or empty, app key: "));
  EXPECT_FALSE(SoomlaWrapper::is_initialized());
  EXPECT_EQ(SimulatedAdQuality::Get().Seen().initializeCalls, 0);
  // The key is checked before an id is made, so a start without a key leaves nothing in the saved
  // data.
  EXPECT_FALSE(SavedData::HasKey(SoomlaWrapper::SOOMLA_UID_KEY));
}

TEST_F(SoomlaWrapperTest, TheSdkAnswerOpensTheGate) {
  SimulatedAdQuality::Get().SetAnswerDelay(1);
  Apply("aq-key");
  EXPECT_TRUE(SoomlaWrapper::is_initialized());
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADING);
  EXPECT_TRUE(AppConfig::initializing_app_config_data);
  double seconds = SecondsUntilLoaded();
  EXPECT_GE(seconds, 1.0);
  // The answer is due after 1 s. The 0.2 s of slack covers whole frames, yet stays far below 5 s,
  // so the delay's end cannot be what opened the gate.
  EXPECT_LT(seconds, 1.2);
  EXPECT_FALSE(AppConfig::initializing_app_config_data);

  const auto& seen = SimulatedAdQuality::Get().Seen();
  EXPECT_EQ(seen.appKey, "aq-key");
  EXPECT_EQ(seen.consent, false);
  EXPECT_FALSE(seen.testMode);
  EXPECT_TRUE(seen.hasCallback);
  ASSERT_EQ(seen.userId.size(), 10u);
  EXPECT_EQ(seen.userId.find_first_not_of(SoomlaWrapper::UID_CHARACTERS), std::string::npos) << seen.userId;
  EXPECT_EQ(SavedData::GetString(SoomlaWrapper::SOOMLA_UID_KEY), seen.userId);
}

TEST_F(SoomlaWrapperTest, AFailedStartOpensTheGateToo) {
  SimulatedAdQuality::Get().SetAnswer(SimulatedAdQuality::Answer::Failure,
                                      platform::adquality::ISAdQualityInitError::EXCEPTION_ON_INIT, "boom");
  Apply("aq-key");
  // This bound tells the failure answer apart from the 5 s delay, which would open the gate as
  // well.
  EXPECT_LT(SecondsUntilLoaded(), 1.2);
  EXPECT_TRUE(LogContains("Ad Quality Sdk Init Failed: EXCEPTION_ON_INIT, error: boom"));
}

TEST_F(SoomlaWrapperTest, ASilentSdkHoldsTheGateForFiveSeconds) {
  SimulatedAdQuality::Get().SetAnswer(SimulatedAdQuality::Answer::Never);
  Apply("aq-key");
  // Brackets the delay: still closed two frames before 5 s, open once those two frames have run.
  StepSeconds(5 - 2 * FRAME);
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADING);
  StepSeconds(2 * FRAME);
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
  EXPECT_FALSE(AppConfig::initializing_app_config_data);
}

TEST_F(SoomlaWrapperTest, TheTimeOutAloneOpensTheGate) {
  // With no answer coming and no time stepped, the direct call to `TimeOut` is the one thing that
  // can open the gate here.
  SimulatedAdQuality::Get().SetAnswer(SimulatedAdQuality::Answer::Never);
  Apply("aq-key");
  SoomlaWrapper::TimeOut();
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
  SoomlaWrapper::TimeOut();  // a second end changes nothing
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
}

TEST_F(SoomlaWrapperTest, AnAnswerAfterTheTimeOutChangesNothing) {
  // The answer is due at 8 s, past the 5 s delay. Stepping 5 s and then 4 s reaches 9 s; the wait
  // and the two further steps let the answer cross from the SDK's thread to the main thread.
  SimulatedAdQuality::Get().SetAnswerDelay(8);
  Apply("aq-key");
  StepSeconds(5);
  ASSERT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
  StepSeconds(4);
  SimulatedAdQuality::Get().WaitIdle();
  Step(2);
  EXPECT_TRUE(SimulatedAdQuality::Get().Answered());
  EXPECT_EQ(AppConfig::state, AppConfig::STATE_LOADED);
  EXPECT_FALSE(AppConfig::initializing_app_config_data);
}

TEST_F(SoomlaWrapperTest, TheUserIdIsMadeOncePerInstall) {
  Apply("aq-key");
  std::string first = SavedData::GetString(SoomlaWrapper::SOOMLA_UID_KEY);
  ASSERT_EQ(first.size(), 10u);
  SecondsUntilLoaded();
  SoomlaWrapper::Init();  // once per process
  EXPECT_EQ(SimulatedAdQuality::Get().Seen().initializeCalls, 1);
  // The next process must find the id in the stored data, so the save is made and pending tasks
  // are run out before the restart.
  ASSERT_TRUE(SavedData::Save());
  StepUntil([] { return engine::TaskPool::Pending() == 0; });

  RestartProcess();
  engine::Random::InitState(12345);  // another draw would give another id
  Apply("aq-key");
  EXPECT_EQ(SimulatedAdQuality::Get().Seen().userId, first);
  EXPECT_EQ(SavedData::GetString(SoomlaWrapper::SOOMLA_UID_KEY), first);
}

}  // namespace
}  // namespace Pipwick
