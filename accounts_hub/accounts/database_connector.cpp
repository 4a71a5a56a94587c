/*
 * Runs the account service's requests as engine routines and reports each result through a
 * callback. A static entry point hands its routine to `Launch`, which starts it on the live
 * component; if there is none, the entry point answers with the failure value itself. A routine
 * waits for its kind's flag in the shared `ConnectorState`, sets it, posts a form, clears the
 * flag, then reads the reply and calls back. Silent sign-in and the two consent requests first
 * await `AddAuthenticationParams`, which for one provider code launches a nonce request of its own
 * and waits for it.
 */
#include "accounts_hub/accounts/database_connector.h"

#include <utility>

#include "accounts_hub/accounts/account_request.h"
#include "accounts_hub/accounts/authentication.h"
#include "accounts_hub/accounts/authentication_data.h"
#include "accounts_hub/hub_data/authentication_config.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/singleton.h"
#include "foundation/app_config.h"

namespace Pipwick {
namespace {

// Kept outside the component, so the flags and the event do not depend on which instance is alive.
struct ConnectorState {
  bool set_consent_contact_by_email_is_being_executed = false;
  bool get_consent_contact_by_email_is_being_executed = false;
  bool sign_in_silently_is_being_executed = false;
  bool get_nonce_is_being_executed = false;
  bool delete_account_is_being_executed = false;
  engine::Event<bool> onSilentSignInRunningValueChanged;
};

// A function-local static is built on first use, so code running during static initialisation can
// call this whatever the order of the source files.
ConnectorState& S() {
  static ConnectorState state;
  return state;
}

// Puts the flags back to false and replaces the event. A flag left set by a routine that was never
// resumed would make later requests of its kind wait for ever.
engine::ProcessState::Registrar reset("Pipwick::DatabaseConnector", [] { S() = ConnectorState{}; }, 100);

using Instance = engine::Singleton<DatabaseConnector>;

// A reply shown in a log line: long enough to diagnose, never the whole of a large answer.
std::string Shown(const std::string& text) {
  // A 600-byte text becomes its first 512 bytes and "...", 515 in all; one of exactly 512 bytes is
  // shown whole.
  constexpr size_t SHOWN = 512;
  return text.size() <= SHOWN ? text : text.substr(0, SHOWN) + "...";
}

// Hands the routine to the component that will step it. False means it was not handed over, so no
// answer will come from it and the entry point must call the callback itself.
bool Launch(const char* operation, engine::Routine routine) {
  DatabaseConnector* owner = Instance::Instance();
  // An inactive object counts as no connector, so the caller gets its failure value at once
  // instead of waiting on an object that is switched off.
  if (!owner || !owner->gameObject()->activeInHierarchy()) {
    engine::Log::Error(std::string("DatabaseConnector::") + operation + ": there is no connector; the request fails");
    return false;
  }
  owner->StartCoroutine(std::move(routine));
  return true;
}

}  // namespace

DatabaseConnector* DatabaseConnector::instance() { return Instance::Instance(); }

void DatabaseConnector::Awake() {
  // The first instance leaves its parent before it is claimed, so that it does not go when that
  // parent is destroyed with its scene. A later copy stays where it is.
  if (!Instance::Instance()) transform()->SetParent(nullptr);
  Instance::Claim(this, true);
}

bool DatabaseConnector::set_consent_contact_by_email_is_being_executed() {
  return S().set_consent_contact_by_email_is_being_executed;
}
bool DatabaseConnector::get_consent_contact_by_email_is_being_executed() {
  return S().get_consent_contact_by_email_is_being_executed;
}
bool DatabaseConnector::sign_in_silently_is_being_executed() { return S().sign_in_silently_is_being_executed; }
bool DatabaseConnector::get_nonce_is_being_executed() { return S().get_nonce_is_being_executed; }
bool DatabaseConnector::delete_account_is_being_executed() { return S().delete_account_is_being_executed; }

bool DatabaseConnector::SilentSignInRunning() { return S().sign_in_silently_is_being_executed; }
// The value is stored before the event is raised, so a handler that asks `SilentSignInRunning`
// sees the new one. The event is raised even when the value is unchanged.
void DatabaseConnector::SetSilentSignInRunning(bool value) {
  S().sign_in_silently_is_being_executed = value;
  S().onSilentSignInRunningValueChanged.Invoke(value);
}
engine::Event<bool>& DatabaseConnector::OnSilentSignInRunningValueChanged() {
  return S().onSilentSignInRunningValueChanged;
}

// Requests.

void DatabaseConnector::SignInSilently(const std::string&, const std::string&, OnSignInSilentlyResponse callback) {
  // The routine takes a copy of the callback. Moving it in would leave nothing to call here when
  // `Launch` returns false.
  if (!Launch("SignInSilently", SignInSilentlyRoutine(callback)) && callback) callback(std::nullopt);
}

// The routine takes both texts by value, since it can outlive the caller's strings while it waits
// for its turn and for the reply.
void DatabaseConnector::GetNonce(const std::string& pseudoId, const std::string& deviceId, OnGetNonce callback) {
  if (!Launch("GetNonce", GetNonceRoutine(pseudoId, deviceId, callback)) && callback) callback(std::nullopt);
}

void DatabaseConnector::SetConsentContactByEmail(bool consent, OnSetConsentContactByEmail callback) {
  if (!Launch("SetConsentContactByEmail", SetConsentRoutine(consent, callback)) && callback) callback(false);
}

void DatabaseConnector::GetConsentContactByEmail(OnGetConsentContactByEmail callback) {
  if (!Launch("GetConsentContactByEmail", GetConsentRoutine(callback)) && callback) callback(std::nullopt);
}

void DatabaseConnector::DeleteAccount(const std::string& apple_token, std::function<void(bool)> callback) {
  if (!Launch("DeleteAccount", DeleteAccountRoutine(apple_token, callback)) && callback) callback(false);
}

// Nothing suspends between seeing the flag false and setting it, and routines are stepped on one
// thread, so two waiting sign-ins cannot both pass. With two calls in one frame, the second loops
// until the first has cleared the flag.
engine::Routine DatabaseConnector::SignInSilentlyRoutine(OnSignInSilentlyResponse callback) {
  while (S().sign_in_silently_is_being_executed) co_await engine::NextFrame{};
  // Uses the setter, not the bare flag, because subscribers must hear the start; the other request
  // kinds have no event.
  SetSilentSignInRunning(true);
  auto form = std::make_shared<engine::WebForm>();
  // Starts false, so a parameter routine that ended without calling back would count as
  // incomplete. It is shared because the lambda keeps its own handle.
  auto complete = std::make_shared<bool>(false);
  engine::Routine params = AddAuthenticationParams(Authentication::authentication_provider(), form,
                                                   [complete](bool c) { *complete = c; });
  co_await std::move(params);
  // Stays null when the fields were incomplete; the code below takes a null request to mean that
  // nothing was posted.
  std::shared_ptr<engine::WebRequest> request;
  if (*complete) {
    request = AccountRequest::Post(AuthenticationConfig::db_connector_silent_sign_in, *form);
    co_await AccountRequest::Finished(request);
  }
  // Comes before the callback, so a callback that starts another silent sign-in does not find this
  // one still marked as running. Subscribers therefore hear false before the caller gets its
  // answer.
  SetSilentSignInRunning(false);
  std::optional<SilentSignInData> data;
  if (!request) {
    engine::Log::Warning("SilentSignIn error:\nthe request could not be completed without a nonce");
  } else if (!AccountRequest::Succeeded(*request)) {
    // With an error text, the line shows the error and then the reply body; without one, the body
    // alone.
    engine::Log::Warning("SilentSignIn error:\n" + Shown(request->error().empty() ? request->text()
                                                                                    : request->error() + "\n" + request->text()));
  } else {
    data = AccountReplies::Read<SilentSignInData>(request->text(), "DatabaseConnector::SignInSilently");
  }
  if (callback) callback(data);
}

// Sends just the two ids and must not use `AddAuthenticationParams`: for the local Google Play
// code that would launch a second nonce request, which would wait for this one's flag while this
// one waited for its answer.
engine::Routine DatabaseConnector::GetNonceRoutine(std::string pseudoId, std::string deviceId, OnGetNonce callback) {
  while (S().get_nonce_is_being_executed) co_await engine::NextFrame{};
  S().get_nonce_is_being_executed = true;
  engine::WebForm form;
  form.AddField("pseudoId", pseudoId);
  form.AddField("deviceId", deviceId);
  auto request = AccountRequest::Post(AuthenticationConfig::db_connector_get_nonce, form);
  co_await AccountRequest::Finished(request);
  S().get_nonce_is_being_executed = false;
  std::optional<NonceData> nonce;
  if (!AccountRequest::Succeeded(*request)) {
    engine::Log::Warning("DatabaseConnector::GetNonce: the request failed: " + Shown(request->error()));
  } else {
    nonce = AccountReplies::Read<NonceData>(request->text(), "DatabaseConnector::GetNonce");
  }
  if (callback) callback(nonce);
}

// The flag is set before the common fields are gathered, so waiting for the country or the device
// id already holds back a second request of this kind.
engine::Routine DatabaseConnector::SetConsentRoutine(bool consent, OnSetConsentContactByEmail callback) {
  while (S().set_consent_contact_by_email_is_being_executed) co_await engine::NextFrame{};
  S().set_consent_contact_by_email_is_being_executed = true;
  auto form = std::make_shared<engine::WebForm>();
  auto complete = std::make_shared<bool>(false);
  engine::Routine params = AddAuthenticationParams(Authentication::authentication_provider(), form,
                                                   [complete](bool c) { *complete = c; });
  co_await std::move(params);
  bool ok = false;
  if (*complete) {
    // Added after the common fields, which makes it the last field of the form.
    form->AddField("consent", consent ? "1" : "0");
    auto request = AccountRequest::Post(AuthenticationConfig::db_connector_set_contact_by_email_consent_url, *form);
    co_await AccountRequest::Finished(request);
    // The reply body is not read: success of the request itself is the answer.
    ok = AccountRequest::Succeeded(*request);
    if (!ok) engine::Log::Warning("DatabaseConnector::SetConsentContactByEmail: the request failed: " + Shown(request->error()));
  }
  S().set_consent_contact_by_email_is_being_executed = false;
  if (callback) callback(ok);
}

engine::Routine DatabaseConnector::GetConsentRoutine(OnGetConsentContactByEmail callback) {
  while (S().get_consent_contact_by_email_is_being_executed) co_await engine::NextFrame{};
  S().get_consent_contact_by_email_is_being_executed = true;
  auto form = std::make_shared<engine::WebForm>();
  auto complete = std::make_shared<bool>(false);
  engine::Routine params = AddAuthenticationParams(Authentication::authentication_provider(), form,
                                                   [complete](bool c) { *complete = c; });
  co_await std::move(params);
  // Null after incomplete fields, in which case the callback gets an empty consent, as it does
  // after a failed request.
  std::shared_ptr<engine::WebRequest> request;
  if (*complete) {
    request = AccountRequest::Post(AuthenticationConfig::db_connector_get_contact_by_email_consent_url, *form);
    co_await AccountRequest::Finished(request);
  }
  S().get_consent_contact_by_email_is_being_executed = false;
  std::optional<UserConsentContactByEmail> consent;
  if (request && AccountRequest::Succeeded(*request)) {
    consent = AccountReplies::Read<UserConsentContactByEmail>(request->text(), "DatabaseConnector::GetConsentContactByEmail");
  } else if (request) {
    engine::Log::Warning("DatabaseConnector::GetConsentContactByEmail: the request failed: " + Shown(request->error()));
  }
  if (callback) callback(consent);
}

// Needs neither the provider code nor the common fields: the token is the whole form.
engine::Routine DatabaseConnector::DeleteAccountRoutine(std::string apple_token, std::function<void(bool)> callback) {
  while (S().delete_account_is_being_executed) co_await engine::NextFrame{};
  S().delete_account_is_being_executed = true;
  engine::WebForm form;
  form.AddField("token", apple_token);
  auto request = AccountRequest::Post(AuthenticationConfig::apple_delete_account_url, form);
  co_await AccountRequest::Finished(request);
  S().delete_account_is_being_executed = false;
  // Turns true only if the request succeeds, the reply reads as a record and the record says so. A
  // 200 reply with `successfullyDeleted` false still answers false.
  bool deleted = false;
  if (!AccountRequest::Succeeded(*request)) {
    engine::Log::Warning("DeleteAccount error:\n" + Shown(request->error().empty() ? request->text()
                                                                                   : request->error() + "\n" + request->text()));
  } else if (auto data = AccountReplies::Read<DeleteUserData>(request->text(), "DatabaseConnector::DeleteAccount")) {
    data->print();
    deleted = data->successfullyDeleted;
  }
  if (callback) callback(deleted);
}

// The common authentication fields.

engine::Routine DatabaseConnector::AddAuthenticationParams(int authentication_provider,
                                                           std::shared_ptr<engine::WebForm> form,
                                                           OnAuthParamsAdded callback) {
  while (!AppConfig::info.country || AppConfig::info.country->empty()) co_await engine::NextFrame{};
  // An empty key is treated like a missing one, so the cases below need to test only the optional.
  std::optional<std::string> public_key;
  if (AppConfig::settings && AppConfig::settings->app_key && !AppConfig::settings->app_key->empty())
    public_key = AppConfig::settings->app_key;
  // A copy taken before the later waits, so the nonce request and the form name the same account
  // even if the stored one changes in between.
  std::string pseudo_id = AuthenticationData::pseudo_id();

  form->AddField("deviceId", AuthenticationData::device_id());
  form->AddField("auth_provider", std::to_string(authentication_provider));
  // Nothing has suspended since the loop that waited for the country, so the optional still holds
  // a value here.
  form->AddField("country", *AppConfig::info.country);
  form->AddField("platform", AppConfig::platform_name);
  while (!Authentication::device_id()) co_await engine::NextFrame{};
  form->AddField("device_id_singular", *Authentication::device_id());

  // Only a failed nonce turns this false. A missing token, key or pseudo id still counts as
  // complete, and the caller posts what there is.
  bool complete = true;
  switch (authentication_provider) {
    case Authentication::AUTHENTICATED_WITH_GOOGLE:
      form->AddField("token", Authentication::access_token().value_or(""));
      form->AddField("project_id", AuthenticationConfig::google_api_project_id);
      break;
    case Authentication::AUTHENTICATED_WITH_APPLE:
    case Authentication::AUTHENTICATED_WITH_AMAZON:
      form->AddField("token", Authentication::access_token().value_or(""));
      break;
    case Authentication::AUTHENTICATED_WITH_LOCAL_GOOGLE_PLAY: {
      struct Answer {
        bool arrived = false;
        std::optional<NonceData> nonce;
      };
      // Shared with the callback, so the lambda never writes to a frame that is gone. `arrived` is
      // separate because an empty nonce is also an answer: it means the request failed.
      auto answer = std::make_shared<Answer>();
      GetNonce(pseudo_id, AuthenticationData::device_id(), [answer](const std::optional<NonceData>& n) {
        answer->nonce = n;
        answer->arrived = true;
      });
      while (!answer->arrived) co_await engine::NextFrame{};
      const std::optional<NonceData>& nonce = answer->nonce;
      if (!nonce) {
        // Without a nonce the service cannot confirm the stored account: the caller fails its request.
        complete = false;
        break;
      }
      form->AddField("publicKey", public_key.value_or(""));
      form->AddField("pseudoId", pseudo_id);
      form->AddField("nonce", std::to_string(nonce->nonce));
      break;
    }
    // The key and the pseudo id go in together or not at all; if either is missing, the form keeps
    // just the common fields.
    case Authentication::AUTHENTICATED_WITH_LOCAL_APPLE:
    case Authentication::AUTHENTICATED_WITH_LOCAL_AMAZON:
      if (public_key && !pseudo_id.empty()) {
        form->AddField("publicKey", *public_key);
        form->AddField("pseudoId", pseudo_id);
      } else {
        if (!public_key) engine::Log::Error("Public key is null");
        if (pseudo_id.empty()) engine::Log::Error("Pseudo id is null");
      }
      break;
    default:
      break;
  }
  if (callback) callback(complete);
}

}  // namespace Pipwick
