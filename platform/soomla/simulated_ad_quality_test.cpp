/*
 * Checks when, on which thread and with what result the simulated ad-quality SDK answers a start.
 * A listener records the answer on the SDK's thread; the tests step device time past the delay and
 * then call WaitIdle before reading it. Stepping alone is not enough, because the answer is handed
 * to another thread once it falls due.
 */
#include "platform/soomla/simulated_ad_quality.h"

#include <atomic>

#include "engine/device.h"
#include "engine/tasks.h"
#include "engine/testing/engine_fixture.h"

namespace platform::adquality {
namespace {

class Listener : public ISAdQualityInitCallback {
 public:
  void adQualitySdkInitSuccess() override {
    offMain = !engine::MainThread::IsMainThread();
    answer = "success";
  }
  void adQualitySdkInitFailed(ISAdQualityInitError error, const std::string& message) override {
    offMain = !engine::MainThread::IsMainThread();
    answer = std::string(ToString(error)) + " " + message;
  }
  std::atomic<bool> offMain{false};
  std::string answer;  // written on the SDK's thread, read after WaitIdle
};

class SimulatedAdQualityTest : public engine::testing::EngineFixture {
 protected:
  // Starts the process's SDK with a new listener and returns what that listener heard within the
  // given time. An empty string means no answer has arrived.
  std::string Start(const std::string& key, const std::string& user, double seconds) {
    listener = std::make_shared<Listener>();
    IronSourceAdQuality::Initialize(key, {user, listener, false});
    StepSeconds(seconds);
    SimulatedAdQuality::Get().WaitIdle();
    return listener->answer;
  }
  std::shared_ptr<Listener> listener;
};

TEST_F(SimulatedAdQualityTest, ItAnswersAfterItsDelayOnItsOwnThread) {
  IronSourceAdQuality::SetUserConsent(false);
  EXPECT_EQ(Start("key", "USER000001", 0.5), "");
  // The two half-second steps add up to the default delay of 1 s, so the answer falls due here and
  // not in the step before.
  StepSeconds(0.5);
  SimulatedAdQuality::Get().WaitIdle();
  EXPECT_EQ(listener->answer, "success");
  EXPECT_TRUE(listener->offMain);
  const auto& seen = SimulatedAdQuality::Get().Seen();
  EXPECT_EQ(seen.consent, false);
  EXPECT_EQ(seen.appKey, "key");
  EXPECT_EQ(seen.userId, "USER000001");
  EXPECT_FALSE(seen.testMode);
}

TEST_F(SimulatedAdQualityTest, FailuresAndSilence) {
  struct Case {
    const char* key;
    const char* user;
    SimulatedAdQuality::Answer answer;
    bool online;
    const char* expected;
  };
  using A = SimulatedAdQuality::Answer;
  // The first three cases ask for Success and still expect a failure, which shows that bad input
  // or a missing network outranks the chosen answer. The fourth relies on the default error and
  // message of SetAnswer.
  for (auto [key, user, answer, online, expected] : std::initializer_list<Case>{
           {"", "U", A::Success, true, "ILLEGAL_APP_KEY app key is empty"},
           {"key", "", A::Success, true, "ILLEGAL_USER_ID user id is empty"},
           {"key", "U", A::Success, false, "NO_NETWORK_CONNECTION no network connection"},
           {"key", "U", A::Failure, true, "CONFIG_LOAD_TIMEOUT config request timed out"},
           {"key", "U", A::Never, true, ""},
       }) {
    engine::Application::Facts().internetReachability =
        online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
    SimulatedAdQuality sdk;  // a fresh SDK for each case
    sdk.SetAnswer(answer);
    auto listener = std::make_shared<Listener>();
    sdk.Initialize(key, {user, listener, false});
    // Far beyond the 1 s delay, so the empty result of the Never case means silence rather than an
    // answer still to come.
    StepSeconds(60);
    sdk.WaitIdle();
    EXPECT_EQ(listener->answer, expected) << key << "/" << user;
  }
}

TEST_F(SimulatedAdQualityTest, ASecondStartIsIgnored) {
  EXPECT_EQ(Start("key", "U", 1), "success");
  auto first = listener;
  // Start replaced the listener, so the empty string shows that the second one was not called,
  // even after twice the delay.
  EXPECT_EQ(Start("key", "U", 2), "");
  EXPECT_EQ(SimulatedAdQuality::Get().Seen().initializeCalls, 2);
}

}  // namespace
}  // namespace platform::adquality
