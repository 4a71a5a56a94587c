/*
 * Drives the sign-in and sign-out through the Authentication facade, with a simulated plug-in and
 * scripted routes in place of the two web endpoints. The table test breaks the chain at each stage
 * and checks how far it got, which stored values survived and what was logged. The other tests
 * cover calls made before initialisation, the configuration handed to the plug-in, and the two
 * kinds of sign-out. The set-up order matters: StartAccounts, then HubDataApplied, then at least
 * one Step, after which the facade counts as initialised.
 */
#include "accounts_hub/accounts/google_sign_in_wrapper.h"

#include <optional>
#include <string>
#include <vector>

#include "accounts_hub/accounts/account_test_fixture.h"
#include "accounts_hub/accounts/authentication.h"
#include "accounts_hub/accounts/authentication_data.h"
#include "engine/subscriptions.h"
#include "platform/google_sign_in/google_sign_in.h"
#include "platform/singular_sdk.h"

namespace Pipwick {
namespace {

using platform::GoogleSignInSimulator;
using platform::GoogleSignInTask;
using testing::Route;
using Outcome = GoogleSignInTask::Outcome;

class GoogleSignInWrapperTest : public testing::AccountFixture {
 protected:
  // Two lists rather than one message, so that a second event or one of the wrong kind shows up in
  // the checks.
  struct Result {
    std::vector<std::string> succeeded, failed;
  };
  // Signs in and waits for the one facade event.
  Result SignIn() {
    Result result;
    // Declared after `result` and so destroyed first; the handlers write to `result` by reference.
    engine::Subscriptions subs;
    subs.Add(Authentication::UserSignedInSuccessfully(),
             [&](const std::string& m, const std::optional<UserData>&) { result.succeeded.push_back(m); });
    subs.Add(Authentication::UserSignedInFailed(), [&](const std::string& m) { result.failed.push_back(m); });
    // The handlers have to be in place by now, because an uninitialised wrapper reports its
    // failure without waiting for anything.
    Authentication::SignIn();
    bool ended = Pump([&] { return result.succeeded.size() + result.failed.size() > 0; }, 30);
    EXPECT_TRUE(ended);
    PumpFor(10);  // no second event follows
    return result;
  }
};

// Each row changes one stage and leaves the later ones able to succeed. A wrong step past the
// failure would therefore show up as an extra request or a success message, not as another
// failure.
TEST_F(GoogleSignInWrapperTest, SignInOutcomes) {
  const char* const ACCOUNT_FAILED = "Error: GoogleSignInWrapper - failed to sign in.";
  const char* const NO_TOKEN = "Error: GoogleSignInWrapper - failed to acquire access token.";
  const char* const NO_CODE = "Error: GoogleSignInWrapper - failed to acquire authorization code.";
  const char* const SUCCESS = "GoogleSignInWrapper - signed in successfully.";
  struct Case {
    const char* name;
    // The last member makes the plug-in throw instead of returning a task; only the row "plug-in
    // throws" sets it.
    GoogleSignInSimulator::Answer plugin;
    Route exchange;
    Route account;
    const char* message;
    // Expected requests to each endpoint. For example, 1 and 0 mean that the exchange was tried
    // and gave no usable token, so the account service was not asked.
    int exchanges;
    int accountPosts;
  };
  const GoogleSignInSimulator::Answer USER{Outcome::Success, {"auth-code-1", "kid@example.com", "Kid"}, false};
  const Route TOKEN{200, "google-access-token-1"};
  for (const Case& c : std::initializer_list<Case>{
           {"OK", USER, TOKEN, {200, R"({"status": "OK", "pseudoId": "pseudo-g", "anonymousUser": false})"}, SUCCESS, 1, 1},
           {"status containing OK", USER, TOKEN, {200, R"({"status": "SIGNIN_OK", "pseudoId": "pseudo-g"})"}, SUCCESS, 1, 1},
           {"status ERROR", USER, TOKEN, {200, R"({"status": "ERROR", "pseudoId": "pseudo-g"})"}, ACCOUNT_FAILED, 1, 1},
           {"no status", USER, TOKEN, {200, R"({"pseudoId": "pseudo-g"})"}, ACCOUNT_FAILED, 1, 1},
           {"account 500", USER, TOKEN, {500, R"({"status": "OK"})"}, ACCOUNT_FAILED, 1, 1},
           {"account garbage", USER, TOKEN, {200, "OK but not JSON"}, ACCOUNT_FAILED, 1, 1},
           {"account slow", USER, TOKEN, {200, R"({"status": "OK"})", true}, ACCOUNT_FAILED, 1, 1},
           {"token empty", USER, {200, ""}, {200, R"({"status": "OK"})"}, NO_TOKEN, 1, 0},
           {"token with a space", USER, {200, "token part"}, {200, R"({"status": "OK"})"}, NO_TOKEN, 1, 0},
           {"token with a newline", USER, {200, "token\n"}, {200, R"({"status": "OK"})"}, NO_TOKEN, 1, 0},
           {"token over the bound", USER, {200, std::string(AccountReplies::MAX_REPLY_BYTES + 1, 'x')},
            {200, R"({"status": "OK"})"}, NO_TOKEN, 1, 0},
           {"exchange 500", USER, {500, "token-in-an-error"}, {200, R"({"status": "OK"})"}, NO_TOKEN, 1, 0},
           {"exchange slow", USER, {200, "google-access-token-1", true}, {200, R"({"status": "OK"})"}, NO_TOKEN, 1, 0},
           {"plug-in cancelled", {Outcome::Canceled, {}, false}, TOKEN, {200, R"({"status": "OK"})"}, NO_CODE, 0, 0},
           {"plug-in faulted", {Outcome::Faulted, {}, false}, TOKEN, {200, R"({"status": "OK"})"}, NO_CODE, 0, 0},
           {"plug-in without a user", {Outcome::NoUser, {}, false}, TOKEN, {200, R"({"status": "OK"})"}, NO_CODE, 0, 0},
           {"plug-in throws", {Outcome::Success, {}, true}, TOKEN, {200, R"({"status": "OK"})"}, NO_CODE, 0, 0},
       }) {
    // The wrapper's state is static, so each row begins with a restarted process, and the counts
    // below belong to that row alone.
    RestartProcess();
    StartAccounts();
    HubDataApplied();
    Step();
    // Without this, a failed set-up would show up as "is not initialized" in each row and hide the
    // real cause.
    ASSERT_TRUE(Authentication::isInit()) << c.name;
    // A signed-in player from before: a failure keeps the account.
    AuthenticationData::set_signed_in(true);
    AuthenticationData::set_pseudo_id("pseudo-old");
    AuthenticationData::set_email("old@example.com");
    // Neither of the values expected afterwards, 1 on success and 0 on failure, so the check below
    // proves that the sign-in changed it.
    Authentication::set_authentication_provider(3);
    GoogleSignInSimulator::QueueSignIn(c.plugin);
    SetRoute("/refreshGoogleToken", c.exchange);
    SetRoute("/signInWithGoogle", c.account);
    // Cleared after the set-up, so the log checks below see only what this sign-in wrote.
    engine::Log::ClearHistory();

    Result r = SignIn();
    bool success = std::string(c.message) == SUCCESS;
    // The expected message selects the list to compare. An event of the wrong kind leaves that
    // list empty, and the comparison fails.
    EXPECT_EQ(success ? r.succeeded : r.failed, std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(r.succeeded.size() + r.failed.size(), 1u) << c.name;
    // Diagnostic only: when a row that should succeed has failed, the log is printed with the test
    // result.
    if (!r.failed.empty() && success) for (auto& e : engine::Log::History()) ADD_FAILURE() << e.text;
    EXPECT_EQ(static_cast<int>(ReceivedAt("/refreshGoogleToken").size()), c.exchanges) << c.name;
    EXPECT_EQ(static_cast<int>(ReceivedAt("/signInWithGoogle").size()), c.accountPosts) << c.name;
    // True for both outcomes, since the player was signed in before: a failed attempt does not
    // sign anyone out.
    EXPECT_TRUE(AuthenticationData::signed_in()) << c.name;
    EXPECT_EQ(AuthenticationData::pseudo_id(), success ? "pseudo-g" : "pseudo-old") << c.name;
    EXPECT_EQ(AuthenticationData::email(), success ? "kid@example.com" : "old@example.com") << c.name;
    EXPECT_EQ(Authentication::authentication_provider(), success ? 1 : 0) << c.name;
    // Checked in failing rows too, because a flag left set would stop the renewal clock from
    // starting a renewal.
    EXPECT_FALSE(GoogleSignInWrapper::is_renewing_access_token()) << c.name;
    // Neither the token nor the e-mail address may reach the log, whatever the outcome.
    for (const auto& entry : engine::Log::History()) {
      EXPECT_EQ(entry.text.find("google-access-token-1"), std::string::npos) << c.name << ": " << entry.text;
      EXPECT_EQ(entry.text.find("kid@example.com"), std::string::npos) << c.name << ": " << entry.text;
    }
    // Comparing the whole vector also fixes the order of the fields and rules out extra ones.
    if (c.exchanges == 1) {
      EXPECT_EQ(ReceivedAt("/refreshGoogleToken")[0].fields,
                (std::vector<std::pair<std::string, std::string>>{
                    {"code", "auth-code-1"}, {"project_id", AuthenticationConfig::google_api_project_id}, {"deviceId", "00000"}}))
          << c.name;
    }
    // The two device fields differ on purpose: "app-set-1" is the id held by Authentication,
    // "00000" the one from AuthenticationData.
    if (c.accountPosts == 1) {
      EXPECT_EQ(ReceivedAt("/signInWithGoogle")[0].fields,
                (std::vector<std::pair<std::string, std::string>>{{"device_id_singular", "app-set-1"},
                                                                   {"token", "google-access-token-1"},
                                                                   {"project_id", AuthenticationConfig::google_api_project_id},
                                                                   {"deviceId", "00000"},
                                                                   {"country", "DE"}}))
          << c.name;
    }
    if (success) {
      EXPECT_EQ(Authentication::access_token(), std::optional<std::string>("google-access-token-1"));
      // The pseudo id of the account reply also has to arrive at the Singular SDK as the custom
      // user id.
      EXPECT_EQ(platform::SingularSimulator::record().customUserId, std::optional<std::string>("pseudo-g"));
      EXPECT_TRUE(LogContains("Authentication_UserSignedInSuccessfully 2"));
    }
  }
}

// HubDataApplied is left out, so Init has not run. Zero plug-in calls and no request show that the
// routine stopped at its first check.
TEST_F(GoogleSignInWrapperTest, BeforeTheHubDataIsAppliedSignInFailsAtOnce) {
  StartAccounts();
  Step(3);
  ASSERT_FALSE(Authentication::isInit());
  Result r = SignIn();
  EXPECT_EQ(r.failed, std::vector<std::string>{"Error: GoogleSignInWrapper - is not initialized."});
  EXPECT_EQ(GoogleSignInSimulator::record().signInCalls, 0);
  EXPECT_TRUE(ReceivedPaths().empty());
}

TEST_F(GoogleSignInWrapperTest, InitConfiguresThePluginOnceWithTheClientIdOfThatMoment) {
  StartAccounts();
  AuthenticationConfig::google_api_web_client_id = "client-from-hub-data";
  HubDataApplied();
  Step(5);
  // Changed after Init, with more frames to follow: the plug-in must keep the first id, and the
  // single configure call shows that later frames do not run Init again.
  AuthenticationConfig::google_api_web_client_id = "client-applied-later";
  Step(5);
  auto configuration = platform::GoogleSignIn::Configuration();
  ASSERT_TRUE(configuration);
  EXPECT_TRUE(configuration->RequestEmail);
  EXPECT_TRUE(configuration->RequestIdToken);
  EXPECT_TRUE(configuration->RequestAuthCode);
  EXPECT_FALSE(configuration->UseGameSignIn);
  EXPECT_EQ(configuration->WebClientId, "client-from-hub-data");
  EXPECT_EQ(GoogleSignInSimulator::record().configureCalls, 1);
  EXPECT_TRUE(LogContains("Init Authentication"));
}

TEST_F(GoogleSignInWrapperTest, SignOutResetsTheClockAndReports) {
  StartAccounts();
  std::vector<std::string> out;
  engine::Subscriptions subs;
  subs.Add(Authentication::UserSignedOutSuccessfully(), [&](const std::string& m) { out.push_back("ok " + m); });
  subs.Add(Authentication::UserSignedOutFailed(), [&](const std::string& m) { out.push_back("failed " + m); });
  // Sent before the wrapper is initialised, this gives the "failed" entry that comes first in the
  // list below.
  Authentication::SignOut(false);
  HubDataApplied();
  Step();
  AuthenticationData::set_signed_in(true);
  AuthenticationData::set_pseudo_id("p");
  AuthenticationData::set_email("e@example.com");
  AuthenticationData::set_anonymous_user(true);
  AuthenticationData::set_email_consent(true);
  // With true the plug-in is still signed out and success is reported, but the stored account
  // stays. The call with false further down clears the signed-in mark, pseudo id and e-mail.
  Authentication::SignOut(true);
  EXPECT_TRUE(AuthenticationData::signed_in()) << "a sign-out from the silent sign-in keeps the stored account";
  EXPECT_EQ(AuthenticationData::pseudo_id(), "p");
  Authentication::SignOut(false);
  EXPECT_FALSE(AuthenticationData::signed_in());
  EXPECT_EQ(AuthenticationData::pseudo_id(), "");
  EXPECT_EQ(AuthenticationData::email(), "");
  EXPECT_TRUE(AuthenticationData::anonymous_user()) << "kept";
  EXPECT_TRUE(AuthenticationData::email_consent()) << "kept";
  EXPECT_EQ(out, (std::vector<std::string>{"failed Error: GoogleSignInWrapper - is not initialized.",
                                           "ok GoogleSignInWrapper - signed out successfully.",
                                           "ok GoogleSignInWrapper - signed out successfully."}));
  // Three sign-outs but two plug-in calls, as the first one ended before it reached the plug-in.
  EXPECT_EQ(GoogleSignInSimulator::record().signOutCalls, 2);
}

}  // namespace
}  // namespace Pipwick
