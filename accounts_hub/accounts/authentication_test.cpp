/*
 * Drives the account facade through its static calls and provider callbacks, without a real
 * sign-in. The tests check which component instances survive scene loads, when the provider set-up
 * runs, and how a provider's result changes the stored account, the current provider and the
 * events. Listeners append to a list in the order they are called, so the sequence of steps can be
 * compared as well as the outcome.
 */
#include "accounts_hub/accounts/authentication.h"

#include <string>
#include <vector>

#include "accounts_hub/accounts/authentication_data.h"
#include "accounts_hub/accounts/database_connector.h"
#include "accounts_hub/accounts/google_sign_in_wrapper.h"
#include "accounts_hub/accounts/login_with_amazon_wrapper.h"
#include "accounts_hub/accounts/sign_in_with_apple_wrapper.h"
#include "accounts_hub/hub_data/subscription_data_config.h"
#include "accounts_hub/testing/hub_fixture.h"
#include "engine/subscriptions.h"
#include "foundation/saved_data.h"
#include "platform/singular_sdk.h"

namespace Pipwick {
namespace {

class AuthenticationTest : public accounts_hub::testing::HubFixture {
 protected:
  // The save store comes after the base fixture's set-up and before each test body, because the
  // callbacks under test write account values.
  void SetUp() override {
    HubFixture::SetUp();
    SavedData::Init();
  }
  // The one template brings the facade together with the database connector and the provider
  // wrappers.
  void LoadAccounts(const char* scene = "Intro") {
    LoadScene(R"({"objects": [{"template": "Authentication"}]})", scene);
  }
};

TEST_F(AuthenticationTest, OneInstanceOfEachSurvivesSceneLoadsAndInitWaitsForTheHubData) {
  LoadAccounts();
  Authentication* first = Authentication::instance();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(DatabaseConnector::instance(), nullptr);
  ASSERT_NE(GoogleSignInWrapper::instance(), nullptr);
  // The frames give the wrappers of the other platforms time to go; the hub data is not loaded
  // yet, so `isInit` must still be false after them.
  Step(3);
  EXPECT_EQ(SignInWithAppleWrapper::instance(), nullptr) << "no Apple sign-in on this build";
  EXPECT_EQ(LoginWithAmazonWrapper::instance(), nullptr) << "no Amazon sign-in on this build";
  EXPECT_EQ(engine::GameObject::Find("SignInWithAppleWrapper"), nullptr);
  EXPECT_FALSE(Authentication::isInit());
  EXPECT_FALSE(LogContains("Init Authentication"));

  LoadAccounts("Start");  // the intro scene's copies come again with a later load
  // Later copies need frames to remove themselves before the objects are counted.
  Step(2);
  EXPECT_EQ(Authentication::instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<Authentication>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<DatabaseConnector>().size(), 1u);
  EXPECT_EQ(engine::FindObjectsOfType<GoogleSignInWrapper>().size(), 1u);

  // Setting this flag is all it takes: the set-up starts by itself within the next frames, and the
  // log count below shows that it ran once although several frames passed.
  SubscriptionDataConfig::isLoaded = true;
  Step(3);
  EXPECT_TRUE(Authentication::isInit());
  EXPECT_TRUE(GoogleSignInWrapper::initialized());
  int inits = 0;
  for (const auto& e : engine::Log::History()) inits += e.text == "Init Authentication";
  EXPECT_EQ(inits, 1);
}

TEST_F(AuthenticationTest, ExcecuteOnPlatformRunsTheBuildsAction) {
  std::vector<std::string> ran;
  auto android = [&] { ran.push_back("android"); };
  auto apple = [&] { ran.push_back("apple"); };
  auto amazon = [&] { ran.push_back("amazon"); };
  Authentication::ExcecuteOnPlatform(android, apple, amazon);
  // With a null action for the build's own platform nothing runs, and neither of the other two
  // steps in. Three calls therefore leave two entries.
  Authentication::ExcecuteOnPlatform(nullptr, apple, amazon);
  Authentication::SetBuildPlatform(Authentication::Platform::Amazon);
  Authentication::ExcecuteOnPlatform(android, apple, amazon);
  EXPECT_EQ(ran, (std::vector<std::string>{"android", "amazon"}));
}

TEST_F(AuthenticationTest, AFailedSignInCountsOnlyForTheInteractiveProviders) {
  AuthenticationData::set_signed_in(true);
  AuthenticationData::set_pseudo_id("pseudo-1");
  std::vector<std::string> failed;
  engine::Subscriptions subs;
  subs.Add(Authentication::UserSignedInFailed(), [&](const std::string& m) { failed.push_back(m); });
  // The provider is set to 3 before each call, so finding 3 afterwards proves that the call
  // changed nothing. Code 7 belongs to no declared provider and is ignored like the rest.
  for (int code : {0, 3, 4, 6, 8, 7}) {
    Authentication::set_authentication_provider(3);
    Authentication::SignedInFailedCallback(code, "ignored " + std::to_string(code));
    EXPECT_EQ(Authentication::authentication_provider(), 3) << code;
  }
  EXPECT_TRUE(failed.empty());
  EXPECT_FALSE(LogContains("ignored"));
  // For these codes the provider drops from 3 to 0, and the message is both logged and passed to
  // the listeners.
  for (int code : {1, 2, 5}) {
    Authentication::set_authentication_provider(3);
    Authentication::SignedInFailedCallback(code, "failed " + std::to_string(code));
    EXPECT_EQ(Authentication::authentication_provider(), 0) << code;
    EXPECT_TRUE(LogContains("failed " + std::to_string(code)));
  }
  EXPECT_EQ(failed, (std::vector<std::string>{"failed 1", "failed 2", "failed 5"}));
  EXPECT_TRUE(AuthenticationData::signed_in()) << "a failed sign-in keeps the stored account";
  EXPECT_EQ(AuthenticationData::pseudo_id(), "pseudo-1");
}

TEST_F(AuthenticationTest, ASuccessfulSignInStoresTheAccountThenAnnouncesIt) {
  std::vector<std::string> order;
  engine::Subscriptions subs;
  subs.Add(AuthenticationData::OnSignedInStateChanged(), [&](bool v) { order.push_back(std::string("signed_in ") + (v ? "1" : "0")); });
  subs.Add(AuthenticationData::OnAnonymousUserValueChanged(), [&](bool v) { order.push_back(std::string("anonymous ") + (v ? "1" : "0")); });
  // Records the provider as seen from inside the event, which shows that it is set before the
  // announcement.
  subs.Add(Authentication::UserSignedInSuccessfully(), [&](const std::string& m, const std::optional<UserData>& d) {
    order.push_back("success " + m + " provider " + std::to_string(Authentication::authentication_provider()) +
                    (d ? " with " + d->pseudoId : " without data"));
  });
  UserData data;
  data.status = "OK";
  data.pseudoId = "pseudo-9";
  data.anonymousUser = true;
  Authentication::SignedInSuccessfullyCallback(5, "signed in", data);
  // The anonymous flag is written before the signed-in flag, and the success event comes last, so
  // its listeners find the account already stored.
  EXPECT_EQ(order, (std::vector<std::string>{"anonymous 1", "signed_in 1", "success signed in provider 5 with pseudo-9"}));
  EXPECT_EQ(AuthenticationData::pseudo_id(), "pseudo-9");
  EXPECT_EQ(platform::SingularSimulator::record().customUserId, std::optional<std::string>("pseudo-9"));
  EXPECT_TRUE(LogContains("UserData::Status:OK, PseudoId: pseudo-9"));

  order.clear();
  // Without a record the anonymous flag is not written, hence no "anonymous" entry. The signed-in
  // flag is written again and announced although it was already true.
  Authentication::SignedInSuccessfullyCallback(1, "again", std::nullopt);
  EXPECT_EQ(order, (std::vector<std::string>{"signed_in 1", "success again provider 1 without data"}));
  EXPECT_EQ(AuthenticationData::pseudo_id(), "pseudo-9") << "no record: the pseudo id stays";

  Authentication::SignedOutSuccessfullyCallback("bye");
  EXPECT_EQ(platform::SingularSimulator::record().customUserId, std::nullopt);
  // One "set" for two sign-ins: the one without a record passed no id on.
  EXPECT_EQ(platform::SingularSimulator::record().customUserIdCalls,
            (std::vector<std::string>{"set pseudo-9", "unset"}));
}

TEST_F(AuthenticationTest, TheSummaryAndRecordsLeaveOutTheEmailAddress) {
  AuthenticationData::set_signed_in(true);
  AuthenticationData::set_pseudo_id("pseudo-1");
  AuthenticationData::set_email("kid@example.com");
  EXPECT_TRUE(Authentication::IsAllDataSet());
  SilentSignInData{"OK", true, true, false}.print();
  UserData{"OK", "pseudo-1", false, false}.print();
  EXPECT_TRUE(LogContains("Authentication::IsAllDataSet: signed in: True, pseudo id: pseudo-1"));
  // The address is in the stored state at this point, so the whole log history is searched for it,
  // not just the summary line.
  for (const auto& e : engine::Log::History()) EXPECT_EQ(e.text.find("kid@example.com"), std::string::npos) << e.text;
}

}  // namespace
}  // namespace Pipwick
