/*
 * Drives the connector through its public calls against the fixture's server and checks the
 * answers, the forms received, the log and the stored account. A test sets replies with
 * `SetRoute`, starts a request, then steps frames with `Pump` until a condition holds. Most checks
 * are table-driven. The connector's flags are static, so the sign-in outcomes restart the process
 * for each row, while the consent and deletion rows share one process and count posts relative to
 * the previous rows.
 */
#include "accounts_hub/accounts/database_connector.h"

#include <optional>
#include <string>
#include <vector>

#include "accounts_hub/accounts/account_test_fixture.h"
#include "accounts_hub/accounts/authentication.h"
#include "accounts_hub/accounts/authentication_data.h"
#include "engine/subscriptions.h"
#include "foundation/saved_data.h"
#include "platform/singular_sdk.h"

namespace Pipwick {
namespace {

using testing::Route;

class DatabaseConnectorTest : public testing::AccountFixture {
 protected:
  // Consent and anonymous start false, the opposite of what the successful reply in
  // `SilentSignInOutcomes` carries, so applying that reply shows as a change.
  void SignedInAs(const std::string& pseudo_id) {
    AuthenticationData::set_signed_in(true);
    AuthenticationData::set_pseudo_id(pseudo_id);
    AuthenticationData::set_email("kid@example.com");
    AuthenticationData::set_anonymous_user(false);
    AuthenticationData::set_email_consent(false);
  }
  // Lets one `EXPECT_EQ` compare the whole account; GoogleTest finds `PrintTo` and prints the
  // fields by name when a comparison fails.
  struct Stored {
    bool signed_in;
    std::string pseudo_id, email;
    bool anonymous_user, email_consent;
    bool operator==(const Stored&) const = default;
    friend void PrintTo(const Stored& s, std::ostream* os) {
      *os << "{signed_in " << s.signed_in << ", pseudo_id '" << s.pseudo_id << "', email '" << s.email
          << "', anonymous_user " << s.anonymous_user << ", email_consent " << s.email_consent << "}";
    }
  };
  // Reads the account through its properties, while `Saved` reads the save store by key. Comparing
  // both catches a change that reached one and not the other.
  static Stored Now() {
    return {AuthenticationData::signed_in(), AuthenticationData::pseudo_id(), AuthenticationData::email(),
            AuthenticationData::anonymous_user(), AuthenticationData::email_consent()};
  }
  // Flags are stored as text: "1" reads as true and anything else as false.
  static Stored Saved() {
    return {SavedData::GetString(AuthenticationData::SUBSCRIPTION_SIGNED_IN) == "1",
            SavedData::GetString(AuthenticationData::SUBSCRIPTION_PSEUDO_ID),
            SavedData::GetString(AuthenticationData::SUBSCRIPTION_EMAIL),
            SavedData::GetString(AuthenticationData::SUBSCRIPTION_ANONYMOUS_USER) == "1",
            SavedData::GetString(AuthenticationData::SUBSCRIPTION_EMAIL_CONSENT) == "1"};
  }
  // Runs one silent sign-in to its end (the running flag back to false).
  bool SilentSignInToTheEnd(const std::function<void()>& meanwhile = nullptr) {
    // The flag is also false before the sign-in begins, so waiting for false alone could end at
    // once. The handler is added before the call so that the start cannot be missed.
    bool started = false;
    engine::Subscriptions subs;
    subs.Add(DatabaseConnector::OnSilentSignInRunningValueChanged(), [&](bool running) {
      if (running) started = true;
    });
    Authentication::SignInSilently();
    // Runs before any frame is pumped here, so a sign-out passed in takes effect while the sign-in
    // is still unanswered.
    if (meanwhile) meanwhile();
    return Pump([&] { return started && !DatabaseConnector::SilentSignInRunning(); }, 15);
  }
};

// The rows end in one of three ways: accepted (account updated, provider 3), refused or signed out
// (account emptied, provider 0), or failed (account untouched, provider 0).
TEST_F(DatabaseConnectorTest, SilentSignInOutcomes) {
  const std::string OK = R"({"status": "OK", "canLogin": true, "emailConsent": true, "anonymousUser": true})";
  // Must match what `SignedInAs("pseudo-7")` stores: it is the expected state of the failing rows,
  // and the end of the loop recognises those rows by it.
  const Stored before{true, "pseudo-7", "kid@example.com", false, false};
  // `nonce` and `reply` are what the two endpoints answer, and `down` points the requests at an
  // address meant to refuse them. `silentPosts` is 0 where the nonce fails, since the sign-in is
  // then never posted.
  struct Case {
    const char* name;
    Route nonce;
    Route reply;
    bool down;
    bool signOutMeanwhile;
    Stored after;
    int provider;
    int silentPosts;
    const char* log;
  };
  const Route NONCE{200, R"({"nonce": 4242, "expires": 1893456000000})"};
  // In "signed out meanwhile" the reply still says canLogin true, yet the account must stay empty:
  // a late answer may not bring it back. "slow" sets the route's third value and ends in a
  // time-out. In "over the size bound" the padding alone is `MAX_REPLY_BYTES` long, so the whole
  // reply exceeds the bound although it is valid JSON that would allow the login.
  for (const Case& c : std::initializer_list<Case>{
           {"canLogin true", NONCE, {200, OK}, false, false, {true, "pseudo-7", "kid@example.com", true, true}, 3, 1,
            "Authentication_UserSignedInSuccessfully 2"},
           {"canLogin false", NONCE, {200, R"({"status": "OK", "canLogin": false})"}, false, false,
            {false, "", "", false, false}, 0, 1, "Authentication_UserSignedInSuccessfully 2"},
           {"signed out meanwhile", NONCE, {200, OK}, false, true, {false, "", "", false, false}, 0, 1,
            "SilentSignInData::Status:OK"},
           {"500", NONCE, {500, "server error"}, false, false, before, 0, 1, "SilentSignIn error:\n"},
           {"garbage", NONCE, {200, "<html>not json</html>"}, false, false, before, 0, 1,
            "DatabaseConnector::SignInSilently: the reply does not read"},
           {"not an object", NONCE, {200, "[1, 2]"}, false, false, before, 0, 1,
            "DatabaseConnector::SignInSilently: the reply does not read"},
           {"slow", NONCE, {200, OK, true}, false, false, before, 0, 1, "Request timeout"},
           {"over the size bound", NONCE, {200, R"({"status": "OK", "canLogin": true, "pad": ")" +
                                                   std::string(AccountReplies::MAX_REPLY_BYTES, 'x') + "\"}"},
            false, false, before, 0, 1, "SilentSignIn error:\n"},
           {"nonce fails", {500, "no nonce"}, {200, OK}, false, false, before, 0, 0, "SilentSignIn error:\n"},
           {"down", NONCE, {200, OK}, true, false, before, 0, 0, "SilentSignIn error:\n"},
       }) {
    // The post counts below are absolute, and flags or an account left by the previous row would
    // change the result, so each row starts afresh.
    RestartProcess();
    StartAccounts();
    SetRoute("/getNonce", c.nonce);
    SetRoute("/silentSignIn", c.reply);
    if (c.down) PointEndpointsAt("http://127.0.0.1:1");
    SignedInAs("pseudo-7");
    // Cleared after the set-up, so the expected log text has to come from this sign-in.
    engine::Log::ClearHistory();

    ASSERT_TRUE(SilentSignInToTheEnd(c.signOutMeanwhile ? std::function<void()>([] { Authentication::SignOut(false); })
                                                        : nullptr))
        << c.name;
    EXPECT_EQ(Now(), c.after) << c.name;
    EXPECT_EQ(Saved(), c.after) << c.name << ": the save store holds what the properties say";
    EXPECT_EQ(Authentication::authentication_provider(), c.provider) << c.name;
    // Checked for each row because the nonce flag must be released even when the nonce request
    // itself failed.
    EXPECT_FALSE(DatabaseConnector::get_nonce_is_being_executed()) << c.name;
    EXPECT_EQ(static_cast<int>(ReceivedAt("/silentSignIn").size()), c.silentPosts) << c.name;
    EXPECT_TRUE(LogContains(c.log)) << c.name;
    // An accepted login hands the pseudo id to the Singular simulator as its user id; the refused
    // row below expects none to be set.
    if (c.provider == 3) {
      EXPECT_EQ(platform::SingularSimulator::record().customUserId, std::optional<std::string>("pseudo-7")) << c.name;
    }
    if (std::string(c.name) == "canLogin false") {
      EXPECT_EQ(platform::SingularSimulator::record().customUserId, std::nullopt) << c.name;
    }
    if (c.silentPosts == 1) {
      // Names are compared first, so a wrong order or a missing field shows up without the values.
      // The nonce 4242 from the route comes back as the text "4242".
      auto sent = ReceivedAt("/silentSignIn")[0];
      EXPECT_EQ(sent.names(), (std::vector<std::string>{"deviceId", "auth_provider", "country", "platform",
                                                        "device_id_singular", "publicKey", "pseudoId", "nonce"}))
          << c.name;
      EXPECT_EQ(sent.fields, (std::vector<std::pair<std::string, std::string>>{
                                 {"deviceId", "00000"}, {"auth_provider", "3"}, {"country", "DE"},
                                 {"platform", "android"}, {"device_id_singular", "app-set-1"},
                                 {"publicKey", "app-key-1"}, {"pseudoId", "pseudo-7"}, {"nonce", "4242"}}))
          << c.name;
      auto nonce = ReceivedAt("/getNonce");
      // One sign-in asks for exactly one nonce, and for the same pseudo id and device id that the
      // sign-in form carries.
      ASSERT_EQ(nonce.size(), 1u) << c.name;
      EXPECT_EQ(nonce[0].fields, (std::vector<std::pair<std::string, std::string>>{{"pseudoId", "pseudo-7"},
                                                                                    {"deviceId", "00000"}}))
          << c.name;
    }

    // Picks the failing rows. If a failure left the busy flag set, the second sign-in would wait
    // on it and `Pump` would give up.
    if (c.after == before) {
      // After a failure frames go on and the next silent sign-in goes out and is answered.
      PointEndpointsAt(BaseUrl());
      SetRoute("/getNonce", NONCE);
      SetRoute("/silentSignIn", {200, OK});
      // Taken as a base because the rows differ: after "500" the count goes from 1 to 2, after
      // "nonce fails" from 0 to 1.
      size_t posts = ReceivedAt("/silentSignIn").size();
      ASSERT_TRUE(SilentSignInToTheEnd()) << c.name;
      EXPECT_EQ(ReceivedAt("/silentSignIn").size(), posts + 1) << c.name;
      EXPECT_EQ(Authentication::authentication_provider(), 3) << c.name;
    }
  }
}

// A silent sign-in needs both the signed-in mark and a pseudo id; each row lacks at least one of
// them.
TEST_F(DatabaseConnectorTest, AnIncompleteStoredAccountStartsNoSilentSignIn) {
  StartAccounts();
  struct Case {
    bool signed_in;
    const char* pseudo_id;
  };
  for (auto [signed_in, pseudo_id] : std::initializer_list<Case>{{true, ""}, {false, "pseudo-7"}, {false, ""}}) {
    AuthenticationData::set_signed_in(signed_in);
    AuthenticationData::set_pseudo_id(pseudo_id);
    // Set to a non-zero code, so a provider wrongly reset to 0 would be noticed.
    Authentication::set_authentication_provider(1);
    bool raised = false;
    engine::Subscriptions subs;
    subs.Add(DatabaseConnector::OnSilentSignInRunningValueChanged(), [&](bool) { raised = true; });
    Authentication::SignInSilently();
    // There is no condition to wait for when nothing should happen, so frames simply run for a
    // while to give an unwanted start time to show.
    PumpFor(20);
    EXPECT_FALSE(raised) << pseudo_id;
    EXPECT_EQ(Authentication::authentication_provider(), 1) << "the provider stays";
  }
  EXPECT_TRUE(ReceivedPaths().empty());
  // Comes from the first row, the one that is signed in with an empty pseudo id.
  EXPECT_TRUE(LogContains("Authentication::IsAllDataSet: signed in: True, pseudo id: (none)"));
}

// Runs the parameter routine directly, without a request around it, and compares the field names
// in order for each provider code.
TEST_F(DatabaseConnectorTest, TheCommonFieldsByProviderCode) {
  StartAccounts();
  AuthenticationData::set_pseudo_id("pseudo-7");
  Authentication::SetAccessToken("provider-token");
  const std::vector<std::string> common{"deviceId", "auth_provider", "country", "platform", "device_id_singular"};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> all = common;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  struct Case {
    int code;
    std::vector<std::string> names;
  };
  // Code 1 adds a project id to the token; 2 and 5 send the token alone. Code 3 needs a nonce
  // besides the key and the pseudo id, while 4 and 6 do without it. 0 and 8 match no case of the
  // switch and get just the common fields.
  for (const Case& c : std::vector<Case>{{1, with({"token", "project_id"})},
                                         {2, with({"token"})},
                                         {5, with({"token"})},
                                         {3, with({"publicKey", "pseudoId", "nonce"})},
                                         {4, with({"publicKey", "pseudoId"})},
                                         {6, with({"publicKey", "pseudoId"})},
                                         {0, common},
                                         {8, common}}) {
    auto form = std::make_shared<engine::WebForm>();
    std::optional<bool> complete;
    DatabaseConnector::instance()->StartCoroutine(
        DatabaseConnector::AddAuthenticationParams(c.code, form, [&](bool done) { complete = done; }));
    ASSERT_TRUE(Pump([&] { return complete.has_value(); })) << c.code;
    EXPECT_TRUE(*complete) << c.code;
    std::vector<std::string> names;
    for (const auto& part : form->parts()) names.push_back(part.name);
    EXPECT_EQ(names, c.names) << c.code;
    // Index 1 is "auth_provider", the second common field, so this relies on the order checked
    // just above.
    EXPECT_EQ(form->parts()[1].data, std::to_string(c.code));
  }
  // Without a key and a pseudo id the stored-account codes add neither, and say so.
  AppConfig::settings->app_key.reset();
  AuthenticationData::set_pseudo_id("");
  auto form = std::make_shared<engine::WebForm>();
  bool done = false;
  DatabaseConnector::instance()->StartCoroutine(
      DatabaseConnector::AddAuthenticationParams(6, form, [&](bool) { done = true; }));
  ASSERT_TRUE(Pump([&] { return done; }));
  // Five parts, the common ones and nothing more: the routine still finishes and calls back when
  // the key and the pseudo id are missing.
  EXPECT_EQ(form->parts().size(), common.size());
  EXPECT_TRUE(LogContains("Public key is null"));
  EXPECT_TRUE(LogContains("Pseudo id is null"));
}

// The second call must wait until the first has ended, and the first caller must be answered
// before the second sign-in starts.
TEST_F(DatabaseConnectorTest, TwoSilentSignInsInOneFrameRunOneAfterTheOther) {
  StartAccounts();
  SignedInAs("pseudo-7");
  std::vector<bool> running;
  std::vector<std::string> order;
  engine::Subscriptions subs;
  // Noting the number of posts received at each change shows that the second request is not sent
  // while the first is running.
  subs.Add(DatabaseConnector::OnSilentSignInRunningValueChanged(), [&](bool value) {
    running.push_back(value);
    order.push_back(std::string("running ") + (value ? "true" : "false") + " after " +
                    std::to_string(ReceivedAt("/silentSignIn").size()) + " posts");
  });
  int answers = 0;
  DatabaseConnector::SignInSilently("", "", [&](const std::optional<SilentSignInData>& d) {
    order.push_back(std::string("answer 1 ") + (d ? "record" : "none"));
    ++answers;
  });
  DatabaseConnector::SignInSilently("", "", [&](const std::optional<SilentSignInData>& d) {
    order.push_back(std::string("answer 2 ") + (d ? "record" : "none"));
    ++answers;
  });
  ASSERT_TRUE(Pump([&] { return answers == 2; }));
  EXPECT_EQ(running, (std::vector<bool>{true, false, true, false}));
  // The first routine clears the flag and answers without suspending in between, so "answer 1"
  // always comes before the second "running true". That second start sees 1 post, its end 2.
  EXPECT_EQ(order, (std::vector<std::string>{"running true after 0 posts", "running false after 1 posts",
                                             "answer 1 record", "running true after 1 posts",
                                             "running false after 2 posts", "answer 2 record"}));
  EXPECT_EQ(ReceivedAt("/silentSignIn").size(), 2u);
}

// The rows share one process, so a flag left set by a failing row would also block the next row of
// the same kind.
TEST_F(DatabaseConnectorTest, ConsentAndDeletion) {
  StartAccounts();
  SignedInAs("pseudo-7");
  // With provider 1 the common fields are followed by "token" and "project_id", as the names
  // checked below expect.
  Authentication::set_authentication_provider(1);
  Authentication::SetAccessToken("google-access-token-1");
  struct Case {
    const char* name;
    const char* path;
    Route route;
    // The answer as text, because the consent read has three results: "true", "false" and "none"
    // for an empty one.
    std::string expected;
  };
  // "anything at all" succeeds because setting the consent does not read the reply body; the same
  // kind of text makes the consent read answer "none". "delete refused" arrives with status 200,
  // so the false comes from the record and not from the request.
  for (const Case& c : std::initializer_list<Case>{
           {"set consent", "/setContactByEmailConsent", {200, "anything at all"}, "true"},
           {"set consent 500", "/setContactByEmailConsent", {500, "{}"}, "false"},
           {"set consent slow", "/setContactByEmailConsent", {200, "{}", true}, "false"},
           {"get consent", "/getContactByEmailConsent", {200, R"({"consentToContactByEmail": true})"}, "true"},
           {"get consent garbage", "/getContactByEmailConsent", {200, "consent: yes"}, "none"},
           {"get consent 503", "/getContactByEmailConsent", {503, ""}, "none"},
           {"delete", "/deleteAppleUser", {200, R"({"status": "OK", "successfullyDeleted": true})"}, "true"},
           {"delete refused", "/deleteAppleUser", {200, R"({"status": "ERROR", "successfullyDeleted": false})"}, "false"},
           {"delete garbage", "/deleteAppleUser", {200, "{\"status\": "}, "false"},
           {"delete 500", "/deleteAppleUser", {500, "boom"}, "false"},
       }) {
    SetRoute(c.path, c.route);
    // Rows that use the same path add up, so each is measured from its own starting count.
    size_t before = ReceivedAt(c.path).size();
    std::optional<std::string> got;
    std::string kind = c.path;
    if (kind == "/setContactByEmailConsent") {
      DatabaseConnector::SetConsentContactByEmail(true, [&](bool ok) { got = ok ? "true" : "false"; });
    } else if (kind == "/getContactByEmailConsent") {
      DatabaseConnector::GetConsentContactByEmail([&](const std::optional<UserConsentContactByEmail>& r) {
        got = r ? (r->consentToContactByEmail ? "true" : "false") : "none";
      });
    } else {
      DatabaseConnector::DeleteAccount("apple-identity-token", [&](bool ok) { got = ok ? "true" : "false"; });
    }
    ASSERT_TRUE(Pump([&] { return got.has_value(); }, 30)) << c.name;
    EXPECT_EQ(*got, c.expected) << c.name;
    EXPECT_FALSE(DatabaseConnector::set_consent_contact_by_email_is_being_executed()) << c.name;
    EXPECT_FALSE(DatabaseConnector::get_consent_contact_by_email_is_being_executed()) << c.name;
    EXPECT_FALSE(DatabaseConnector::delete_account_is_being_executed()) << c.name;
    auto sent = ReceivedAt(c.path);
    // Exactly one more post, for the failing rows too: a failed request is not sent again.
    ASSERT_EQ(sent.size(), before + 1) << c.name;
    if (kind == "/deleteAppleUser") {
      // The deletion form holds the token and none of the common fields, although a provider is
      // set.
      EXPECT_EQ(sent.back().fields, (std::vector<std::pair<std::string, std::string>>{{"token", "apple-identity-token"}}));
    } else {
      std::vector<std::string> names{"deviceId", "auth_provider", "country", "platform", "device_id_singular",
                                     "token", "project_id"};
      if (kind == "/setContactByEmailConsent") names.push_back("consent");
      EXPECT_EQ(sent.back().names(), names) << c.name;
      EXPECT_EQ(sent.back().field("auth_provider"), "1") << c.name;
      EXPECT_EQ(sent.back().field("token"), "google-access-token-1") << c.name;
      if (kind == "/setContactByEmailConsent") {
        EXPECT_EQ(sent.back().field("consent"), "1") << c.name;
      }
    }
  }
  EXPECT_TRUE(LogContains("DeleteAccount error:\nHTTP/1.1 500"));
  EXPECT_TRUE(LogContains("DeleteUserData::Status:OK, Successfully deleted: True"));
  // The stored email consent is still false although one row set the consent successfully: the
  // connector does not write the answer into the account data.
  EXPECT_EQ(Now(), (Stored{true, "pseudo-7", "kid@example.com", false, false})) << "requests leave the stored state";
}

// Loads the scene by hand instead of calling `StartAccounts`, so that the country and the app-set
// id are both still missing when the request starts.
TEST_F(DatabaseConnectorTest, RequestsWaitForTheCountryAndTheAppSetId) {
  LoadScene(R"({"objects": [{"template": "Authentication"}]})", "Accounts");
  AppConfig::info.country.reset();
  Authentication::set_authentication_provider(2);
  Authentication::SetAccessToken("apple-token");
  std::optional<bool> got;
  DatabaseConnector::SetConsentContactByEmail(false, [&](bool ok) { got = ok; });
  PumpFor(30);
  // Satisfies the first of the two waits; the request must still be held by the second, which ends
  // when the device id arrives.
  AppConfig::info.country = "FR";
  PumpFor(30);
  EXPECT_FALSE(got.has_value());
  EXPECT_TRUE(ReceivedPaths().empty()) << "nothing goes out before the app-set id";
  Authentication::OnDeviceIdReceived("app-set-9");
  ASSERT_TRUE(Pump([&] { return got.has_value(); }));
  EXPECT_TRUE(*got);
  // "FR" shows that the country is read after the wait. The consent was passed as false, so it
  // arrives as "0", behind the token.
  EXPECT_EQ(ReceivedAt("/setContactByEmailConsent")[0].fields,
            (std::vector<std::pair<std::string, std::string>>{{"deviceId", "00000"}, {"auth_provider", "2"},
                                                               {"country", "FR"}, {"platform", "android"},
                                                               {"device_id_singular", "app-set-9"},
                                                               {"token", "apple-token"}, {"consent", "0"}}));
  EXPECT_TRUE(LogContains("Device ID: app-set-9"));
}

}  // namespace
}  // namespace Pipwick
