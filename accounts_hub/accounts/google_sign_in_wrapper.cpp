/*
 * Runs the Google sign-in as a chain: the plug-in yields a server auth code, CodeExchange trades
 * it for an access token, and AccountSignIn posts that token to the account service. A renewal
 * starts from the plug-in's silent sign-in, uses the same CodeExchange and stops there. State is
 * kept in one static GoogleState, but the routines need a live, active component to run on. Init
 * has to come first; until then sign-in, sign-out and renewal report a failure. Update drives the
 * periodic renewal.
 */
#include "accounts_hub/accounts/google_sign_in_wrapper.h"

#include <memory>
#include <utility>

#include "accounts_hub/accounts/account_request.h"
#include "accounts_hub/accounts/authentication_data.h"
#include "accounts_hub/hub_data/authentication_config.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/singleton.h"
#include "foundation/app_config.h"
#include "foundation/time_utils.h"

namespace Pipwick {
namespace {

using platform::GoogleSignIn;

// Held apart from the component, so the static methods can read it without an instance and one
// assignment resets it all.
struct GoogleState {
  std::optional<platform::GoogleSignInConfiguration> configuration;
  bool initialized = false;
  // Lock of RenewRoutine, held from before the silent sign-in until after the callback. A second
  // renewal waits for it frame by frame.
  bool is_generating_token = false;
  // In seconds. Init, a sign-out, a finished code exchange and a failed silent sign-in set it back
  // to 0.
  double renew_access_token_timer = 0;
  // Keeps Update from starting a second renewal. CodeExchange sets it too, so it is also true
  // during the exchange of an interactive sign-in.
  bool is_renewing_access_token = false;
};

GoogleState& S() {
  static GoogleState state;
  return state;
}

engine::ProcessState::Registrar reset("Pipwick::GoogleSignInWrapper", [] { S() = GoogleState{}; }, 100);

using Instance = engine::Singleton<GoogleSignInWrapper>;

// False when there is no live wrapper to run the routine on (a routine that ends at once has run).
bool Run(engine::Routine routine) {
  GoogleSignInWrapper* owner = Instance::Instance();
  // On false the routine is not handed to StartCoroutine, so the callers report the failure in its
  // place.
  if (!owner || !owner->gameObject()->activeInHierarchy()) return false;
  owner->StartCoroutine(std::move(routine));
  return true;
}

// The lambda holds its own shared_ptr, which keeps the task alive for as long as something waits
// on it.
engine::WaitUntil Completed(const std::shared_ptr<platform::GoogleSignInTask>& task) {
  return engine::WaitUntil([task] { return task->IsCompleted(); });
}

const char* const NOT_INITIALIZED = "Error: GoogleSignInWrapper - is not initialized.";

}  // namespace

GoogleSignInWrapper* GoogleSignInWrapper::instance() { return Instance::Instance(); }
const std::optional<platform::GoogleSignInConfiguration>& GoogleSignInWrapper::configuration() {
  return S().configuration;
}
bool GoogleSignInWrapper::initialized() { return S().initialized; }
bool GoogleSignInWrapper::is_generating_token() { return S().is_generating_token; }
double GoogleSignInWrapper::renew_access_token_timer() { return S().renew_access_token_timer; }
bool GoogleSignInWrapper::is_renewing_access_token() { return S().is_renewing_access_token; }

void GoogleSignInWrapper::Awake() {
  // The first copy moves its object to the top of the hierarchy before it claims the instance; a
  // later copy finds one and stays where it is.
  if (!Instance::Instance()) transform()->SetParent(nullptr);
  Instance::Claim(this, true);
}

void GoogleSignInWrapper::Init() {
  platform::GoogleSignInConfiguration configuration;
  configuration.RequestEmail = true;
  configuration.RequestIdToken = true;
  // Sign-in and renewal both pass the user's AuthCode to CodeExchange, so the code has to be
  // requested here.
  configuration.RequestAuthCode = true;
  configuration.UseGameSignIn = false;
  // Copied now: a client id applied later has no effect until Init runs again.
  configuration.WebClientId = AuthenticationConfig::google_api_web_client_id;
  S().configuration = configuration;
  GoogleSignIn::SetConfiguration(configuration);
  S().renew_access_token_timer = 0;
  S().is_renewing_access_token = false;
  S().initialized = true;
}

void GoogleSignInWrapper::SignIn(bool) {
  if (!Run(SignInRoutine())) {
    engine::Log::Error("GoogleSignInWrapper::SignIn: there is no wrapper object");
    Authentication::SignedInFailedCallback(Authentication::AUTHENTICATED_WITH_GOOGLE, NOT_INITIALIZED);
  }
}

void GoogleSignInWrapper::SignOut() {
  if (!Run(SignOutRoutine())) Authentication::SignedOutFailedCallback(NOT_INITIALIZED);
}

void GoogleSignInWrapper::RenewAccessToken(Authentication::OnRenewAccessTokenCallback callback) {
  // RenewRoutine gets its own copy of the callback, so this one is still usable when the routine
  // could not run.
  if (!Run(RenewRoutine(callback)) && callback) callback(std::nullopt);
}

void GoogleSignInWrapper::Update() {
  // With another provider the clock keeps its value instead of restarting, and goes on from there
  // when Google is the provider again.
  if (Authentication::authentication_provider() != Authentication::AUTHENTICATED_WITH_GOOGLE) return;
  // The test is strict and comes before the addition. With a time-out of 2 s and frames of 0.5 s,
  // frame 5 sees 2.0 and does nothing; frame 6 sees 2.5 and renews.
  if (S().renew_access_token_timer > AuthenticationConfig::renew_access_token_timeout && !S().is_renewing_access_token) {
    // Has to be set here, because CodeExchange sets it only after the silent sign-in. The clock
    // stays past the time-out meanwhile, and each frame would start another renewal.
    S().is_renewing_access_token = true;
    RenewAccessToken(nullptr);
  }
  S().renew_access_token_timer += TimeUtils::capped_unscaled_delta_time();
}

engine::Routine GoogleSignInWrapper::SignInRoutine() {
  constexpr int GOOGLE = Authentication::AUTHENTICATED_WITH_GOOGLE;
  if (!S().initialized) {
    Authentication::SignedInFailedCallback(GOOGLE, NOT_INITIALIZED);
    co_return;
  }
  std::shared_ptr<platform::GoogleSignInTask> task;
  // An exception leaves the task null, which the check below treats like a faulted task, so this
  // path also ends in one failure callback.
  try {
    task = GoogleSignIn::DefaultInstance().SignIn();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GoogleSignInWrapper::Login: ") + e.what());
  }
  if (task) co_await Completed(task);
  std::optional<platform::GoogleSignInUser> user = task ? task->Result() : std::nullopt;
  // A task can complete without a fault and still carry no user, so the user is tested on its own.
  if (!task || task->IsFaulted() || task->IsCanceled() || !user) {
    Authentication::SignedInFailedCallback(GOOGLE, "Error: GoogleSignInWrapper - failed to acquire authorization code.");
    co_return;
  }

  // Carries the child routine's result back. It starts as WAITING, so a child that ended without
  // calling back would count as failed.
  auto exchanged = std::make_shared<std::pair<int, std::optional<std::string>>>(STATE_RENEW_ACCESS_TOKEN_WAITING, std::nullopt);
  // Child routines are made before the co_await: no temporaries with destructors inside it.
  engine::Routine exchange = CodeExchange(user->AuthCode, [exchanged](int state, std::optional<std::string> token) {
    *exchanged = {state, std::move(token)};
  });
  co_await std::move(exchange);
  if (exchanged->first != STATE_RENEW_ACCESS_TOKEN_SUCCESS || !exchanged->second) {
    Authentication::SignedInFailedCallback(GOOGLE, "Error: GoogleSignInWrapper - failed to acquire access token.");
    co_return;
  }

  auto signedIn = std::make_shared<std::pair<int, std::optional<UserData>>>(STATE_SIGN_IN_WAITING, std::nullopt);
  engine::Routine account = AccountSignIn(*exchanged->second, [signedIn](int state, std::optional<UserData> data) {
    *signedIn = {state, std::move(data)};
  });
  co_await std::move(account);
  if (signedIn->first != STATE_SIGN_IN_SUCCESS || !signedIn->second) {
    Authentication::SignedInFailedCallback(GOOGLE, "Error: GoogleSignInWrapper - failed to sign in.");
    co_return;
  }
  // Stored only once the account service has accepted the sign-in, so a failed attempt keeps the
  // earlier address.
  AuthenticationData::set_email(user->Email);
  Authentication::SignedInSuccessfullyCallback(GOOGLE, "GoogleSignInWrapper - signed in successfully.", signedIn->second);
}

// The parameters are taken by value because the routine lives on across frames. Both outcomes end
// in one call of `done`.
engine::Routine GoogleSignInWrapper::CodeExchange(std::string auth_code,
                                                  std::function<void(int, std::optional<std::string>)> done) {
  S().is_renewing_access_token = true;
  engine::WebForm form;
  form.AddField("code", auth_code);
  form.AddField("project_id", AuthenticationConfig::google_api_project_id);
  form.AddField("deviceId", AuthenticationData::device_id());
  auto request = AccountRequest::Post(AuthenticationConfig::google_api_refresh_access_token_url, form);
  co_await AccountRequest::Finished(request);
  std::optional<std::string> token;
  if (AccountRequest::Succeeded(*request)) {
    // A successful request can still give no token, for example when the body is empty or contains
    // a space.
    token = AccountReplies::ReadToken(request->text(), "GoogleSignInWrapper::CodeExchange");
  } else {
    engine::Log::Warning("GoogleSignInWrapper::CodeExchange: the request failed: " + request->error());
  }
  // Done on success and failure alike and before `done` runs: a failed exchange waits a whole
  // period, and the receiver sees no renewal in progress.
  S().renew_access_token_timer = 0;
  S().is_renewing_access_token = false;
  if (token) {
    Authentication::SetAccessToken(*token);
    done(STATE_RENEW_ACCESS_TOKEN_SUCCESS, token);
  } else {
    done(STATE_RENEW_ACCESS_TOKEN_FAILED, std::nullopt);
  }
}

engine::Routine GoogleSignInWrapper::AccountSignIn(std::string access_token,
                                                   std::function<void(int, std::optional<UserData>)> done) {
  while (!Authentication::device_id()) co_await engine::NextFrame{};
  engine::WebForm form;
  // The wait above makes this dereference valid. This id comes from Authentication, while the
  // deviceId field below comes from AuthenticationData.
  form.AddField("device_id_singular", *Authentication::device_id());
  form.AddField("token", access_token);
  form.AddField("project_id", AuthenticationConfig::google_api_project_id);
  form.AddField("deviceId", AuthenticationData::device_id());
  form.AddField("country", AppConfig::info.country.value_or(""));
  auto request = AccountRequest::Post(AuthenticationConfig::google_api_sign_in_url, form);
  co_await AccountRequest::Finished(request);
  std::optional<UserData> data;
  if (AccountRequest::Succeeded(*request)) {
    data = AccountReplies::Read<UserData>(request->text(), "GoogleSignInWrapper::AccountSignIn");
    // A substring test: "SIGNIN_OK" passes, "ERROR" does not. Dropping the data sends a refused
    // reply down the same failure path as an unreadable one.
    if (data && data->status.find("OK") == std::string::npos) {
      engine::Log::Warning("GoogleSignInWrapper::AccountSignIn: the account service answered the status " + data->status);
      data.reset();
    }
  } else {
    engine::Log::Warning("GoogleSignInWrapper::AccountSignIn: the request failed: " + request->error());
  }
  if (data) {
    done(STATE_SIGN_IN_SUCCESS, data);
  } else {
    done(STATE_SIGN_IN_FAILED, std::nullopt);
  }
}

engine::Routine GoogleSignInWrapper::RenewRoutine(Authentication::OnRenewAccessTokenCallback callback) {
  if (!S().initialized || Authentication::authentication_provider() != Authentication::AUTHENTICATED_WITH_GOOGLE) {
    if (callback) callback(std::nullopt);
    co_return;
  }
  while (S().is_generating_token) co_await engine::NextFrame{};
  // There is no suspension between the end of the wait and this line, so two waiting renewals
  // cannot both take the lock.
  S().is_generating_token = true;
  std::shared_ptr<platform::GoogleSignInTask> task;
  try {
    task = GoogleSignIn::DefaultInstance().SignInSilently();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GoogleSignInWrapper::RenewAccessToken: ") + e.what());
  }
  if (task) co_await Completed(task);
  std::optional<platform::GoogleSignInUser> user = task ? task->Result() : std::nullopt;
  if (!task || task->IsFaulted() || task->IsCanceled() || !user) {
    engine::Log::Warning("GoogleSignInWrapper::RenewAccessToken: the silent sign-in failed; the next period tries again");
    // The code exchange does not run, so the clock is restarted here.
    S().renew_access_token_timer = 0;
    // Update set this flag and no exchange will clear it here; left set, it would hold back the
    // following periods.
    S().is_renewing_access_token = false;
    if (callback) callback(std::nullopt);
    // Released after the callback, so a renewal requested from inside the callback waits for this
    // one to finish.
    S().is_generating_token = false;
    co_return;
  }
  auto token = std::make_shared<std::optional<std::string>>();
  // The state can be ignored, because CodeExchange passes a token only on success.
  engine::Routine exchange = CodeExchange(user->AuthCode, [token](int, std::optional<std::string> t) { *token = std::move(t); });
  co_await std::move(exchange);
  if (callback) callback(*token);
  S().is_generating_token = false;
}

engine::Routine GoogleSignInWrapper::SignOutRoutine() {
  if (S().initialized) {
    S().renew_access_token_timer = 0;
    S().is_renewing_access_token = false;
    GoogleSignIn::DefaultInstance().SignOut();
    Authentication::SignedOutSuccessfullyCallback("GoogleSignInWrapper - signed out successfully.");
  } else {
    Authentication::SignedOutFailedCallback(NOT_INITIALIZED);
  }
  // The body has no co_await, so this statement is what makes the function a coroutine. It
  // finishes in the step in which it starts.
  co_return;
}

}  // namespace Pipwick
