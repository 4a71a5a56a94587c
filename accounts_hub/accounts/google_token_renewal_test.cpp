#include <string>

#include "accounts_hub/accounts/authentication.h"
#include "accounts_hub/accounts/google_sign_in_wrapper.h"
#include "accounts_hub/hub_data/authentication_config.h"
#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/testing/hub_fixture.h"
#include "foundation/saved_data.h"
#include "platform/google_sign_in/google_sign_in.h"

namespace Pipwick {
namespace {

using platform::GoogleSignInSimulator;
using Outcome = platform::GoogleSignInTask::Outcome;

// The renewal clock on fixed frames of 0.25 s, with the code exchange on the scripted web backend.
class GoogleTokenRenewalTest : public accounts_hub::testing::HubFixture {
 protected:
  static constexpr double DT = 0.25;
  static constexpr const char* EXCHANGE = "https://accounts.test/refreshGoogleToken";

  void SetUp() override {
    HubFixture::SetUp();
    SavedData::Init();
    AuthenticationConfig::google_api_refresh_access_token_url = EXCHANGE;
    LoadScene(R"({"objects": [{"template": "Authentication"}]})", "Accounts");
    Authentication::OnDeviceIdReceived("app-set-1");
    SubscriptionDataConfig::isLoaded = true;
    Step(1, DT);
    ASSERT_TRUE(GoogleSignInWrapper::initialized());
  }
  static int Renewals() { return GoogleSignInSimulator::record().silentSignInCalls; }
  // Steps one frame at a time until a renewal starts; the number of frames it took.
  int FramesUntilARenewal(int limit) {
    int before = Renewals();
    for (int frames = 1; frames <= limit; ++frames) {
      Step(1, DT);
      if (Renewals() != before) return frames;
    }
    return -1;
  }
};

TEST_F(GoogleTokenRenewalTest, TheClockRenewsOnTheFirstFramePast480SecondsAndOnlyWithProvider1) {
  engine::testing::ScriptedReply slow = engine::testing::ScriptedReply::Ok("renewed-token");
  slow.polls = 70;  // 17.5 s: within the request time-out
  Web().On(EXCHANGE, slow);
  ASSERT_EQ(AuthenticationConfig::renew_access_token_timeout, 480);

  // With provider 3 (after a silent sign-in) the clock stands still.
  Authentication::set_authentication_provider(Authentication::AUTHENTICATED_WITH_LOCAL_GOOGLE_PLAY);
  Step(3000, DT);
  EXPECT_EQ(GoogleSignInWrapper::renew_access_token_timer(), 0);
  EXPECT_EQ(Renewals(), 0);

  // Provider 1: frame k sees 0.25 * (k - 1) s on the clock; 480.25 > 480 first on frame 1922.
  Authentication::set_authentication_provider(Authentication::AUTHENTICATED_WITH_GOOGLE);
  EXPECT_EQ(FramesUntilARenewal(5000), 1922);
  EXPECT_TRUE(GoogleSignInWrapper::is_renewing_access_token());

  // The exchange takes 70 frames; the clock runs on past 480 s and no second renewal starts.
  Step(60, DT);
  EXPECT_EQ(Renewals(), 1);
  EXPECT_GT(GoogleSignInWrapper::renew_access_token_timer(), 480);
  ASSERT_TRUE(StepUntil([] { return !GoogleSignInWrapper::is_renewing_access_token(); }, 200, DT));
  EXPECT_EQ(Authentication::access_token(), std::optional<std::string>("renewed-token"));
  EXPECT_EQ(GoogleSignInWrapper::renew_access_token_timer(), 0) << "the exchange restarts the clock";
  EXPECT_EQ(Web().RequestsTo(EXCHANGE).size(), 1u);

  // Provider 3 again: the clock keeps its value; back to 1 it resumes from there.
  Step(8, DT);
  double held = GoogleSignInWrapper::renew_access_token_timer();
  EXPECT_EQ(held, 2.0);
  Authentication::set_authentication_provider(Authentication::AUTHENTICATED_WITH_LOCAL_GOOGLE_PLAY);
  Step(4000, DT);
  EXPECT_EQ(GoogleSignInWrapper::renew_access_token_timer(), held);
  EXPECT_EQ(Renewals(), 1);
  Authentication::set_authentication_provider(Authentication::AUTHENTICATED_WITH_GOOGLE);
  EXPECT_EQ(FramesUntilARenewal(5000), 1922 - 8);
}

TEST_F(GoogleTokenRenewalTest, ARenewalWhosePluginSignInFailsLetsTheNextPeriodTryAgain) {
  Web().On(EXCHANGE, engine::testing::ScriptedReply::Ok("renewed-token"));
  GoogleSignInSimulator::QueueSilentSignIn({Outcome::Faulted, {}, false});
  Authentication::set_authentication_provider(Authentication::AUTHENTICATED_WITH_GOOGLE);
  EXPECT_EQ(FramesUntilARenewal(5000), 1922);
  // The plug-in answers one frame later (0.25 s); the renewal ends without an exchange.
  Step(1, DT);
  EXPECT_FALSE(GoogleSignInWrapper::is_renewing_access_token());
  EXPECT_FALSE(GoogleSignInWrapper::is_generating_token());
  EXPECT_EQ(GoogleSignInWrapper::renew_access_token_timer(), 0);
  EXPECT_TRUE(Web().RequestsTo(EXCHANGE).empty());
  EXPECT_TRUE(LogContains("GoogleSignInWrapper::RenewAccessToken: the silent sign-in failed"));
  // The next period: 1922 frames after the restart.
  EXPECT_EQ(FramesUntilARenewal(5000), 1922);
  ASSERT_TRUE(StepUntil([] { return !GoogleSignInWrapper::is_renewing_access_token(); }, 200, DT));
  EXPECT_EQ(Authentication::access_token(), std::optional<std::string>("renewed-token"));
}

TEST_F(GoogleTokenRenewalTest, ARenewalAskedForWithAnotherProviderReportsNoToken) {
  Authentication::set_authentication_provider(Authentication::AUTHENTICATED_WITH_LOCAL_GOOGLE_PLAY);
  std::optional<std::optional<std::string>> got;
  GoogleSignInWrapper::RenewAccessToken([&](const std::optional<std::string>& token) { got = token; });
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, std::nullopt);
  EXPECT_EQ(Renewals(), 0);
}

}  // namespace
}  // namespace Pipwick
