/*
 * Connects the Amazon login to the Authentication facade. SignIn and SignOut pass callbacks to
 * AmazonLoginBridge, and those callbacks report the outcome. The login itself already yields an
 * access token, so a single post to the account service completes the sign-in. The component is
 * there to run that post as a routine, and it stays only in the Amazon build.
 */
#include "accounts_hub/accounts/login_with_amazon_wrapper.h"

#include "accounts_hub/accounts/account_records.h"
#include "accounts_hub/accounts/account_request.h"
#include "accounts_hub/accounts/amazon_login_bridge.h"
#include "accounts_hub/accounts/authentication.h"
#include "accounts_hub/accounts/authentication_data.h"
#include "accounts_hub/hub_data/authentication_config.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "foundation/app_config.h"

namespace Pipwick {
namespace {

using Instance = engine::Singleton<LoginWithAmazonWrapper>;
constexpr int AMAZON = Authentication::AUTHENTICATED_WITH_AMAZON;
const char* const FAILED = "Error: LoginWithAmazonWrapper - failed to sign in.";

}  // namespace

LoginWithAmazonWrapper* LoginWithAmazonWrapper::instance() { return Instance::Instance(); }

void LoginWithAmazonWrapper::Awake() {
  // On other builds the object goes before it can claim the instance, so no wrapper is registered
  // from here.
  if (Authentication::BuildPlatform() != Authentication::Platform::Amazon) {
    engine::Destroy(gameObject());
    return;
  }
  if (!Instance::Instance()) transform()->SetParent(nullptr);
  Instance::Claim(this, true);
}

void LoginWithAmazonWrapper::Init() { AmazonLoginBridge::Init(); }

void LoginWithAmazonWrapper::SignIn(bool) {
  AmazonLoginBridge::Login([](const AuthorizationResult& r) { OnLoginSuccess(r); },
                           [](const AuthCancellation& c) { OnLoginCancel(c); }, [](const AuthError& e) { OnLoginError(e); });
}

// Needs no routine, so it works without a live component.
void LoginWithAmazonWrapper::SignOut() {
  AmazonLoginBridge::Logout([] { OnLogoutSuccess(); }, [](const AuthError& e) { OnLogoutError(e); });
}

void LoginWithAmazonWrapper::OnLoginSuccess(const AuthorizationResult& result) {
  LoginWithAmazonWrapper* owner = Instance::Instance();
  // Checked when the login answers, as the object may have gone since SignIn. No routine can
  // report then, so the failure is reported here.
  if (!owner || !owner->gameObject()->activeInHierarchy()) {
    engine::Log::Error("LoginWithAmazonWrapper::OnLoginSuccess: there is no wrapper object");
    Authentication::SignedInFailedCallback(AMAZON, FAILED);
    return;
  }
  owner->StartCoroutine(AccountSignIn(result));
}

// Takes the result by value, because the routine outlives the callback whose reference it was
// given.
engine::Routine LoginWithAmazonWrapper::AccountSignIn(AuthorizationResult result) {
  engine::WebForm form;
  form.AddField("token", result.access_token);
  form.AddField("deviceId", AuthenticationData::device_id());
  form.AddField("country", AppConfig::info.country.value_or(""));
  auto request = AccountRequest::Post(AuthenticationConfig::amazon_sign_in_url, form);
  co_await AccountRequest::Finished(request);
  std::optional<UserData> data;
  if (AccountRequest::Succeeded(*request)) {
    data = AccountReplies::Read<UserData>(request->text(), "LoginWithAmazonWrapper::AccountSignIn");
  } else {
    engine::Log::Warning("LoginWithAmazonWrapper::AccountSignIn: the request failed: " + request->error());
  }
  // A failed request and an unreadable reply both leave `data` empty and share this one report.
  if (!data) {
    Authentication::SignedInFailedCallback(AMAZON, FAILED);
    co_return;
  }
  // Token and e-mail are stored only after a readable account reply, so a failed attempt keeps the
  // old ones, and before the callback, so its listeners find the new ones.
  Authentication::SetAccessToken(result.access_token);
  // A login without user details overwrites the stored address with an empty one.
  AuthenticationData::set_email(result.user ? result.user->email : "");
  Authentication::SignedInSuccessfullyCallback(AMAZON, "LoginWithAmazonWrapper - signed in successfully.", data);
}

// The facade gets a cancellation as a failed sign-in; the message lacks the "Error:" prefix that
// the other failures carry.
void LoginWithAmazonWrapper::OnLoginCancel(const AuthCancellation&) {
  Authentication::SignedInFailedCallback(AMAZON, "LoginWithAmazonWrapper - sign in canceled.");
}

void LoginWithAmazonWrapper::OnLoginError(const AuthError& error) {
  engine::Log::Info("Amazon OnLoginError\n" + error.ToString());
  Authentication::SignedInFailedCallback(AMAZON, "Error: LoginWithAmazonWrapper - " + error.ToString());
}

void LoginWithAmazonWrapper::OnLogoutSuccess() {
  Authentication::SignedOutSuccessfullyCallback("Amazon successfully signed out.");
}

void LoginWithAmazonWrapper::OnLogoutError(const AuthError& error) {
  Authentication::SignedOutFailedCallback("Amazon sign out error: " + error.ToString());
}

}  // namespace Pipwick
