/*
 * Carries a sign-in from the Apple plug-in to the account service and reports its end to
 * `Authentication`. `SignIn` asks for the state of a stored user id or, without one, for a full
 * login; a good answer to either starts the `AccountSignIn` coroutine on the wrapper's own object.
 * Token requests use the same plug-in login but touch neither the stored id nor the account.
 * Plug-in answers come later, so the handlers look the wrapper up again and do not rely on what
 * held when the question was asked.
 */
#include "accounts_hub/accounts/sign_in_with_apple_wrapper.h"

#include <utility>

#include "accounts_hub/accounts/account_records.h"
#include "accounts_hub/accounts/account_request.h"
#include "accounts_hub/accounts/authentication.h"
#include "accounts_hub/accounts/authentication_data.h"
#include "accounts_hub/hub_data/authentication_config.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/singleton.h"
#include "foundation/app_config.h"
#include "foundation/saved_data.h"

namespace Pipwick {
namespace {

struct AppleState {
  std::shared_ptr<ISignInWithApplePlugin> plugin;
  // Set by `RequestToken` only; a sign-in neither sets nor checks it.
  bool login_in_progress = false;
};

// Built on first use, so it is ready whenever static initialisers or callers first reach it.
AppleState& S() {
  static AppleState state;
  return state;
}

// A reset also drops the plug-in, so it has to be given again through `SetPlugin` afterwards.
engine::ProcessState::Registrar reset("Pipwick::SignInWithAppleWrapper", [] { S() = AppleState{}; }, 100);

using Instance = engine::Singleton<SignInWithAppleWrapper>;

constexpr int APPLE = Authentication::AUTHENTICATED_WITH_APPLE;
const char* const FAILED = "Error: SignInWithAppleWrapper - failed to sign in.";

// The plug-in is there only on an Apple build whose wrapper lives.
ISignInWithApplePlugin* Plugin() { return Instance::Instance() ? S().plugin.get() : nullptr; }

}  // namespace

SignInWithAppleWrapper* SignInWithAppleWrapper::instance() { return Instance::Instance(); }
void SignInWithAppleWrapper::SetPlugin(std::shared_ptr<ISignInWithApplePlugin> plugin) { S().plugin = std::move(plugin); }
bool SignInWithAppleWrapper::login_in_progress() { return S().login_in_progress; }

void SignInWithAppleWrapper::Awake() {
  // The return matters as much as the destruction: going on would claim the instance, and `Plugin`
  // would then hand out a plug-in on a build that is not Apple's.
  if (Authentication::BuildPlatform() != Authentication::Platform::Apple) {
    engine::Destroy(gameObject());
    return;
  }
  // Asked before `Claim`, since afterwards the instance is set and the first wrapper could no
  // longer be told from a later one.
  if (!Instance::Instance()) transform()->SetParent(nullptr);
  Instance::Claim(this, true);
}

// The flag is ignored: silent and visible sign-ins take the same path.
void SignInWithAppleWrapper::SignIn(bool) {
  ISignInWithApplePlugin* plugin = Plugin();
  if (!plugin) {
    engine::Log::Error("SignInWithAppleWrapper::SignIn: there is no Sign in with Apple on this build");
    Authentication::SignedInFailedCallback(APPLE, FAILED);
    return;
  }
  std::string stored = SavedData::GetString(APPLE_UUID_KEY, "");
  if (!stored.empty()) {
    plugin->GetCredentialState(stored, [](const AppleCredentialStateArgs& args) { OnCredentialState(args); });
  } else {
    plugin->Login([](const AppleLoginArgs& args) { OnLogin(args); });
  }
}

void SignInWithAppleWrapper::OnCredentialState(const AppleCredentialStateArgs& args) {
  // An error and a refusal are treated alike: neither ends the sign-in, both fall back to a full
  // login. The stored id is left as it is, because `OnLogin` will replace or empty it.
  if (args.error || !args.authorized) {
    if (ISignInWithApplePlugin* plugin = Plugin()) {
      plugin->Login([](const AppleLoginArgs& login) { OnLogin(login); });
    } else {
      Authentication::SignedInFailedCallback(APPLE, FAILED);
    }
    return;
  }
  engine::Log::Info("User info: Display name: " + args.userInfo.displayName);
  SignInWithAppleWrapper* owner = Instance::Instance();
  // The coroutine needs a live, active object to run on; without one the sign-in is reported as
  // failed here.
  if (!owner || !owner->gameObject()->activeInHierarchy()) {
    Authentication::SignedInFailedCallback(APPLE, FAILED);
    return;
  }
  owner->StartCoroutine(AccountSignIn(args.userInfo));
}

void SignInWithAppleWrapper::OnLogin(const AppleLoginArgs& args) {
  if (args.error) {
    SavedData::SetString(APPLE_UUID_KEY, "");
    Authentication::SignedInFailedCallback(APPLE, FAILED);
    return;
  }
  // Saved before the account service is asked, so the id stays even if that request fails, and the
  // next sign-in starts with a credential query.
  SavedData::SetString(APPLE_UUID_KEY, args.userInfo.userId);
  SignInWithAppleWrapper* owner = Instance::Instance();
  if (!owner || !owner->gameObject()->activeInHierarchy()) {
    Authentication::SignedInFailedCallback(APPLE, FAILED);
    return;
  }
  owner->StartCoroutine(AccountSignIn(args.userInfo));
}

// `user` is taken by value because the coroutine outlives the plug-in's answer; a reference would
// dangle after the first wait. It first waits, frame by frame, for the device id, which the form
// then dereferences.
engine::Routine SignInWithAppleWrapper::AccountSignIn(AppleUserInfo user) {
  while (!Authentication::device_id()) co_await engine::NextFrame{};
  engine::WebForm form;
  form.AddField("device_id_singular", *Authentication::device_id());
  form.AddField("token", user.idToken);
  form.AddField("deviceId", AuthenticationData::device_id());
  form.AddField("country", AppConfig::info.country.value_or(""));
  std::string pseudo_id = AuthenticationData::pseudo_id();
  if (!pseudo_id.empty()) form.AddField("anonymous_user_id", pseudo_id);
  auto request = AccountRequest::Post(AuthenticationConfig::apple_sign_in_url, form);
  co_await AccountRequest::Finished(request);
  std::optional<UserData> data;
  // Two failures meet in an empty `data`: a failed request, and a reply that came but could not be
  // read, such as "not json" with status 200.
  if (AccountRequest::Succeeded(*request)) {
    data = AccountReplies::Read<UserData>(request->text(), "SignInWithAppleWrapper::AccountSignIn");
  } else {
    engine::Log::Warning("SignInWithAppleWrapper::AccountSignIn: the request failed: " + request->error());
  }
  if (!data) {
    Authentication::SignedInFailedCallback(APPLE, FAILED);
    co_return;
  }
  // Token and e-mail are set only once the reply has been read, so a failure leaves the old ones,
  // and before the callback, so listeners already see the new ones.
  Authentication::SetAccessToken(user.idToken);
  AuthenticationData::set_email(user.email);
  Authentication::SignedInSuccessfullyCallback(APPLE, "SignInWithAppleWrapper - signed in successfully.", data);
}

void SignInWithAppleWrapper::SignOut() {
  // Sign-out makes no plug-in call; with the id emptied, the next sign-in goes straight to a full
  // login.
  SavedData::SetString(APPLE_UUID_KEY, "");
  Authentication::SignedOutSuccessfullyCallback("SignInWithAppleWrapper - signed out successfully.");
}

void SignInWithAppleWrapper::RequestToken(std::function<void(const std::optional<std::string>&)> callback) {
  ISignInWithApplePlugin* plugin = Plugin();
  if (!plugin) {
    if (callback) callback(std::nullopt);
    return;
  }
  if (S().login_in_progress) return;
  // Raised before the plug-in is called: an answer given within `Login` would otherwise clear the
  // flag first and leave it raised for good.
  S().login_in_progress = true;
  plugin->Login([callback](const AppleLoginArgs& args) {
    // Cleared before the callback runs, so the callback may itself request another token.
    S().login_in_progress = false;
    OnTokenReceived(args, callback);
  });
}

void SignInWithAppleWrapper::OnTokenReceived(const AppleLoginArgs& args,
                                             const std::function<void(const std::optional<std::string>&)>& callback) {
  if (!callback) return;
  if (args.error) {
    callback(std::nullopt);
  } else {
    callback(args.userInfo.idToken);
  }
}

}  // namespace Pipwick
