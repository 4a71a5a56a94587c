/*
 * Runs the Apple and Amazon sign-ins end to end, from `Authentication::SignIn` through the
 * provider's wrapper and a faked account route to the events that listeners get. Apple answers
 * wait in `ScriptedApplePlugin` until the test gives them, so the test decides when a step goes
 * on; Amazon answers come from `SimulatedAmazonLogin`, whose outcomes can be queued before the
 * call. Where a test needs a certain platform, it sets it before `StartAccounts`, because the
 * wrappers read the platform when they awake. Later steps of a test build on the stored id,
 * account or provider left by earlier ones, so their order matters.
 */
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "accounts_hub/accounts/account_test_fixture.h"
#include "accounts_hub/accounts/amazon_login_bridge.h"
#include "accounts_hub/accounts/authentication.h"
#include "accounts_hub/accounts/authentication_data.h"
#include "accounts_hub/accounts/login_with_amazon_wrapper.h"
#include "accounts_hub/accounts/sign_in_with_apple_wrapper.h"
#include "engine/subscriptions.h"
#include "foundation/saved_data.h"
#include "platform/amazon_login/simulated_amazon_login.h"

namespace Pipwick {
namespace {

using platform::SimulatedAmazonLogin;
using testing::Route;

// A Sign in with Apple plug-in whose answers the test gives, one per call, on the main thread.
class ScriptedApplePlugin : public ISignInWithApplePlugin {
 public:
  // Only records the call and keeps the answer; nothing goes on until `AnswerLogin`, which lets a
  // test look at the state while a login is still pending.
  void Login(std::function<void(const AppleLoginArgs&)> answer) override {
    calls.push_back("login");
    pendingLogins.push_back(std::move(answer));
  }
  void GetCredentialState(const std::string& userId, std::function<void(const AppleCredentialStateArgs&)> answer) override {
    calls.push_back("credential " + userId);
    pendingStates.push_back(std::move(answer));
  }
  // Gives the oldest pending login its answer. The function is moved out and popped before it
  // runs, so a new login asked for from inside the answer joins the queue without disturbing this
  // one. There must be a pending login: `front` on an empty deque is undefined.
  void AnswerLogin(const AppleLoginArgs& args) {
    auto answer = std::move(pendingLogins.front());
    pendingLogins.pop_front();
    answer(args);
  }
  // Works like `AnswerLogin`, on its own queue. A refused state makes the wrapper ask for a login
  // inside this call, so `pendingLogins` already holds that login when this returns.
  void AnswerState(const AppleCredentialStateArgs& args) {
    auto answer = std::move(pendingStates.front());
    pendingStates.pop_front();
    answer(args);
  }
  // One log for both kinds of call, so a test can check their order, such as a credential query
  // followed by a login.
  std::vector<std::string> calls;
  std::deque<std::function<void(const AppleLoginArgs&)>> pendingLogins;
  std::deque<std::function<void(const AppleCredentialStateArgs&)>> pendingStates;
};

class SignInProvidersTest : public testing::AccountFixture {
 protected:
  // Messages are kept in lists, not as flags, so a sign-in that reported twice would show as a
  // `count` of 2.
  struct Outcome {
    std::vector<std::string> succeeded, failed;
    size_t count() const { return succeeded.size() + failed.size(); }
  };
  void Watch() {
    subs_.Add(Authentication::UserSignedInSuccessfully(),
              [this](const std::string& m, const std::optional<UserData>&) { outcome_.succeeded.push_back(m); });
    subs_.Add(Authentication::UserSignedInFailed(), [this](const std::string& m) { outcome_.failed.push_back(m); });
  }
  Outcome outcome_;
  // Declared after `outcome_`, so it is destroyed first: the handlers added by `Watch` write into
  // `outcome_`.
  engine::Subscriptions subs_;
};

TEST_F(SignInProvidersTest, AppleOnAnAppleBuild) {
  Authentication::SetBuildPlatform(Authentication::Platform::Apple);
  auto plugin = std::make_shared<ScriptedApplePlugin>();
  SignInWithAppleWrapper::SetPlugin(plugin);
  StartAccounts();
  ASSERT_NE(SignInWithAppleWrapper::instance(), nullptr);
  Watch();
  const AppleUserInfo USER{"apple-user-1", "apple-identity-token", "kid@icloud.example", "Kid"};

  // No stored id: a full login; its id is stored; the account service is asked with the identity token.
  SetRoute("/signInWithApple", {200, R"({"status": "whatever", "pseudoId": "pseudo-apple"})"});
  // A pseudo id that exists before the sign-in is what makes the wrapper add `anonymous_user_id`
  // to the form below.
  AuthenticationData::set_pseudo_id("pseudo-anonymous");
  Authentication::SignIn();
  EXPECT_TRUE(LogContains("Try sign in"));
  ASSERT_EQ(plugin->calls, std::vector<std::string>{"login"});
  plugin->AnswerLogin({std::nullopt, USER});
  EXPECT_EQ(SavedData::GetString(SignInWithAppleWrapper::APPLE_UUID_KEY), "apple-user-1");
  // The login's answer only starts the account request, so the outcome arrives some frames later
  // and has to be pumped for. The reply's status "whatever" does not stop the sign-in: a readable
  // reply is enough here.
  ASSERT_TRUE(Pump([&] { return outcome_.count() == 1; }));
  EXPECT_EQ(outcome_.succeeded, std::vector<std::string>{"SignInWithAppleWrapper - signed in successfully."});
  // The fields are compared as an ordered list, so this also fixes the order in which
  // `AccountSignIn` adds them.
  EXPECT_EQ(ReceivedAt("/signInWithApple")[0].fields,
            (std::vector<std::pair<std::string, std::string>>{{"device_id_singular", "app-set-1"},
                                                               {"token", "apple-identity-token"},
                                                               {"deviceId", "00000"},
                                                               {"country", "DE"},
                                                               {"anonymous_user_id", "pseudo-anonymous"}}));
  // The token and the e-mail come from the plug-in's user info; the account reply above holds
  // neither.
  EXPECT_EQ(Authentication::access_token(), std::optional<std::string>("apple-identity-token"));
  EXPECT_EQ(AuthenticationData::email(), "kid@icloud.example");
  EXPECT_EQ(Authentication::authentication_provider(), 2);

  // A stored id whose credential is no longer authorised falls back to a full login; an unreadable
  // account reply fails that sign-in.
  SetRoute("/signInWithApple", {200, "not json"});
  Authentication::SignIn();
  ASSERT_EQ(plugin->calls.back(), "credential apple-user-1");
  // No error, but not authorised: the wrapper asks for a login within this call, so the next line
  // needs no pumping.
  plugin->AnswerState({std::nullopt, false, {}});
  ASSERT_EQ(plugin->calls.back(), "login");
  plugin->AnswerLogin({std::nullopt, USER});
  ASSERT_TRUE(Pump([&] { return outcome_.count() == 2; }));
  EXPECT_EQ(outcome_.failed, std::vector<std::string>{"Error: SignInWithAppleWrapper - failed to sign in."});

  // A login error forgets the stored id.
  Authentication::SignIn();
  // The stored id is still there although the last sign-in failed, because `OnLogin` saves it
  // before the account service is asked. So this sign-in, too, starts with a credential query, and
  // an error there leads to a login just as a refusal does.
  plugin->AnswerState({std::string("revoked"), false, {}});
  plugin->AnswerLogin({std::string("cancelled"), {}});
  // A login error is reported inside `AnswerLogin`, with no request in between, so the second
  // failure is there at once.
  EXPECT_EQ(outcome_.failed.size(), 2u);
  // The default "unset" tells an emptied key from a missing one: the wrapper overwrites the id and
  // leaves the key in place.
  EXPECT_EQ(SavedData::GetString(SignInWithAppleWrapper::APPLE_UUID_KEY, "unset"), "");

  // Token requests: a second one while the first runs is dropped.
  std::vector<std::string> tokens;
  SignInWithAppleWrapper::RequestToken([&](const std::optional<std::string>& t) { tokens.push_back(t.value_or("none")); });
  SignInWithAppleWrapper::RequestToken([&](const std::optional<std::string>& t) { tokens.push_back("second " + t.value_or("none")); });
  // The second request was turned away before it reached the plug-in, so one login is pending, not
  // two.
  EXPECT_EQ(plugin->pendingLogins.size(), 1u);
  plugin->AnswerLogin({std::nullopt, USER});
  // The first answer has cleared the progress flag, so this request goes through; its error
  // arrives as an empty optional, recorded as "none".
  SignInWithAppleWrapper::RequestToken([&](const std::optional<std::string>& t) { tokens.push_back(t.value_or("none")); });
  plugin->AnswerLogin({std::string("error"), {}});
  // No entry starts with "second ", which shows that the dropped request's callback did not run
  // later either.
  EXPECT_EQ(tokens, (std::vector<std::string>{"apple-identity-token", "none"}));
  EXPECT_FALSE(SignInWithAppleWrapper::login_in_progress());
}

TEST_F(SignInProvidersTest, OnTheAndroidBuildTheAppleTokenRequestAnswersAtOnceWithNoToken) {
  SignInWithAppleWrapper::SetPlugin(std::make_shared<ScriptedApplePlugin>());
  StartAccounts();
  Step();
  // The outer optional tells whether the callback ran, the inner one whether it brought a token.
  // Here the outer must be set and the inner empty.
  std::optional<std::optional<std::string>> got;
  SignInWithAppleWrapper::RequestToken([&](const std::optional<std::string>& t) { got = t; });
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, std::nullopt);
}

TEST_F(SignInProvidersTest, AmazonOnAnAmazonBuild) {
  Authentication::SetBuildPlatform(Authentication::Platform::Amazon);
  StartAccounts();
  // The Amazon set-up is checked after the hub data has been applied and a frame has run; by then
  // the plug-in must have been told which object and which method names to answer to.
  HubDataApplied();
  Step();
  ASSERT_TRUE(Authentication::isInit());
  auto seen = SimulatedAmazonLogin::Seen();
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"initWrapper", "setLoginCallbackNames", "setLogoutCallbackNames"}));
  EXPECT_EQ(seen.objectName, "AmazonLoginBridge");
  EXPECT_EQ(seen.loginCallbackNames,
            (std::vector<std::string>{"OnAmazonLoginSuccess", "OnAmazonLoginCancel", "OnAmazonLoginError"}));
  EXPECT_EQ(seen.logoutCallbackNames, (std::vector<std::string>{"OnAmazonLogoutSuccess", "OnAmazonLogoutError"}));
  Watch();

  // No outcome is queued for this first login, so the simulator gives its built-in successful
  // answer. The pseudo id stored here is the one the failure cases below must leave alone.
  SetRoute("/signInWithAmazon", {200, R"({"status": "OK", "pseudoId": "pseudo-amazon"})"});
  Authentication::SignIn();
  ASSERT_TRUE(Pump([&] { return outcome_.count() == 1; }));
  EXPECT_EQ(outcome_.succeeded, std::vector<std::string>{"LoginWithAmazonWrapper - signed in successfully."});
  EXPECT_EQ(ReceivedAt("/signInWithAmazon")[0].fields,
            (std::vector<std::pair<std::string, std::string>>{
                {"token", "simulated-amazon-token"}, {"deviceId", "00000"}, {"country", "DE"}}));
  EXPECT_EQ(AuthenticationData::email(), "player@example.invalid");
  EXPECT_EQ(AuthenticationData::pseudo_id(), "pseudo-amazon");
  EXPECT_EQ(Authentication::authentication_provider(), 5);

  // One failing sign-in: what the plug-in answers, what the account service would reply, and the
  // one message listeners must get.
  struct Case {
    SimulatedAmazonLogin::Outcome outcome;
    const char* message;
    Route account;
    const char* expected;
  };
  // The first five cases use this good reply, so their failure can come only from the plug-in's
  // answer. The last two pair a good login with a bad account reply, one unreadable and one with
  // status 502.
  const Route OK{200, R"({"status": "OK", "pseudoId": "pseudo-amazon"})"};
  // Has both the access token and the user. The case with the token alone is refused as
  // UNREADABLE_ANSWER, just like text that is not JSON.
  const char* GOOD = R"({"access_token": "amzn-token", "user": {"email": "a@example.com"}})";
  for (const Case& c : std::initializer_list<Case>{
           {SimulatedAmazonLogin::Outcome::Cancel, R"({"description": "user closed"})", OK,
            "LoginWithAmazonWrapper - sign in canceled."},
           {SimulatedAmazonLogin::Outcome::Error, R"({"error_type": "ERROR_NETWORK", "error_category": "ACTION"})", OK,
            "Error: LoginWithAmazonWrapper - Type: ERROR_NETWORK, Category: ACTION"},
           {SimulatedAmazonLogin::Outcome::Error, "not json", OK, "Error: LoginWithAmazonWrapper - Type: , Category: "},
           {SimulatedAmazonLogin::Outcome::Success, "not json", OK,
            "Error: LoginWithAmazonWrapper - Type: UNREADABLE_ANSWER, Category: ERROR_CATEGORY_UNKNOWN"},
           {SimulatedAmazonLogin::Outcome::Success, R"({"access_token": "amzn-token"})", OK,
            "Error: LoginWithAmazonWrapper - Type: UNREADABLE_ANSWER, Category: ERROR_CATEGORY_UNKNOWN"},
           {SimulatedAmazonLogin::Outcome::Success, GOOD, {200, "<html>"}, "Error: LoginWithAmazonWrapper - failed to sign in."},
           {SimulatedAmazonLogin::Outcome::Success, GOOD, {502, ""}, "Error: LoginWithAmazonWrapper - failed to sign in."},
       }) {
    // Emptied for each case, so that a count of 1 means this case's own callback.
    outcome_ = {};
    SimulatedAmazonLogin::QueueLogin(c.outcome, c.message);
    SetRoute("/signInWithAmazon", c.account);
    Authentication::SignIn();
    ASSERT_TRUE(Pump([&] { return outcome_.count() == 1; })) << c.message;
    // Keeps running after the first outcome, so that a second callback for the same sign-in would
    // be caught by the count check below.
    PumpFor(5);
    EXPECT_EQ(outcome_.failed, std::vector<std::string>{c.expected}) << c.message;
    EXPECT_EQ(outcome_.count(), 1u) << c.message;
    // A failed sign-in resets the provider from 5 to 0, yet the pseudo id of the earlier success
    // stays.
    EXPECT_EQ(Authentication::authentication_provider(), 0) << c.message;
    EXPECT_EQ(AuthenticationData::pseudo_id(), "pseudo-amazon") << c.message << ": the account stays";
  }

  // Both sign-out events write to one list, so its order and size show which event came for which
  // call, and that neither call raised both.
  std::vector<std::string> out;
  subs_.Add(Authentication::UserSignedOutSuccessfully(), [&](const std::string& m) { out.push_back(m); });
  subs_.Add(Authentication::UserSignedOutFailed(), [&](const std::string& m) { out.push_back(m); });
  Authentication::SignOut(false);
  ASSERT_TRUE(Pump([&] { return out.size() == 1; }));
  // Queued only for the second sign-out; the first ran on the simulator's default and succeeded.
  // The type "E" and category "C" must come back inside the error text.
  SimulatedAmazonLogin::QueueLogout(SimulatedAmazonLogin::Outcome::Error, R"({"error_type": "E", "error_category": "C"})");
  Authentication::SignOut(false);
  ASSERT_TRUE(Pump([&] { return out.size() == 2; }));
  EXPECT_EQ(out, (std::vector<std::string>{"Amazon successfully signed out.", "Amazon sign out error: Type: E, Category: C"}));
}

}  // namespace
}  // namespace Pipwick
