/*
 * Holds five account values as text in one shared state object and sends each property through two
 * helpers, `Read` and `Write`. A getter fills its cache from the save store, while a setter passes
 * the new text on to both stores and, for two of the flags, raises an event. `Init` feeds the
 * shared store's answers through the same setters, so a fetched value is also saved, sent back and
 * announced like any other write.
 */
#include "accounts_hub/accounts/authentication_data.h"

#include <functional>

#include "engine/log.h"
#include "engine/process_state.h"
#include "foundation/pip_tools.h"
#include "foundation/saved_data.h"

namespace Pipwick {
namespace {

struct DataState {
  // The caches, in declared order; empty: not read yet.
  std::string _db_signed_in;
  std::string _db_anonymous_user;
  std::string _pseudo_id;
  std::string _email;
  std::string _db_email_consent;
  engine::Event<bool> onSignedInStateChanged;
  engine::Event<bool> onAnonymousUserValueChanged;
};

// Built on the first call, so code that runs during static initialisation can use it whatever the
// order of the source files.
DataState& S() {
  static DataState state;
  return state;
}

// Replacing the whole state empties the caches and drops the listeners, so the next read goes to
// the save store again.
engine::ProcessState::Registrar reset("Pipwick::AuthenticationData", [] { S() = DataState{}; }, 100);

// A flag's default "0" is not empty, so one read settles the cache. An empty pseudo id or e-mail
// leaves it empty, and the next read asks the save store again.
const std::string& Read(std::string& cache, const char* key, const char* default_value) {
  if (cache.empty()) cache = SavedData::GetString(key, default_value);
  return cache;
}

void Write(std::string& cache, const char* key, const std::string& text) {
  cache = text;
  SavedData::SetString(key, text);
  PipTools::SetValueAsync(std::string(key), text, nullptr);
}

const char* Flag(bool value) { return value ? "1" : "0"; }

}  // namespace

bool AuthenticationData::signed_in() { return Read(S()._db_signed_in, SUBSCRIPTION_SIGNED_IN, "0") == "1"; }
void AuthenticationData::set_signed_in(bool value) {
  Write(S()._db_signed_in, SUBSCRIPTION_SIGNED_IN, Flag(value));
  // Raised after the write, so a listener that calls `signed_in()` already sees the new value.
  S().onSignedInStateChanged.Invoke(value);
}

std::string AuthenticationData::pseudo_id() { return Read(S()._pseudo_id, SUBSCRIPTION_PSEUDO_ID, ""); }
void AuthenticationData::set_pseudo_id(const std::string& value) {
  Write(S()._pseudo_id, SUBSCRIPTION_PSEUDO_ID, value);
}

std::string AuthenticationData::email() { return Read(S()._email, SUBSCRIPTION_EMAIL, ""); }
void AuthenticationData::set_email(const std::string& value) { Write(S()._email, SUBSCRIPTION_EMAIL, value); }

bool AuthenticationData::email_consent() {
  return Read(S()._db_email_consent, SUBSCRIPTION_EMAIL_CONSENT, "0") == "1";
}
void AuthenticationData::set_email_consent(bool value) {
  Write(S()._db_email_consent, SUBSCRIPTION_EMAIL_CONSENT, Flag(value));
}

bool AuthenticationData::anonymous_user() {
  return Read(S()._db_anonymous_user, SUBSCRIPTION_ANONYMOUS_USER, "0") == "1";
}
void AuthenticationData::set_anonymous_user(bool value) {
  Write(S()._db_anonymous_user, SUBSCRIPTION_ANONYMOUS_USER, Flag(value));
  S().onAnonymousUserValueChanged.Invoke(value);
}

engine::Event<bool>& AuthenticationData::OnSignedInStateChanged() { return S().onSignedInStateChanged; }
engine::Event<bool>& AuthenticationData::OnAnonymousUserValueChanged() { return S().onAnonymousUserValueChanged; }

void AuthenticationData::Init() {
  struct Key {
    const char* key;
    const char* default_value;
    std::function<void(const std::string&)> apply;
  };
  // Flags are normalised on the way in: a stored "true" is not "1", so it becomes false and is
  // written to both stores as "0".
  const Key keys[] = {
      {SUBSCRIPTION_SIGNED_IN, "0", [](const std::string& v) { set_signed_in(v == "1"); }},
      {SUBSCRIPTION_ANONYMOUS_USER, "0", [](const std::string& v) { set_anonymous_user(v == "1"); }},
      {SUBSCRIPTION_PSEUDO_ID, "", [](const std::string& v) { set_pseudo_id(v); }},
      {SUBSCRIPTION_EMAIL, "", [](const std::string& v) { set_email(v); }},
      {SUBSCRIPTION_EMAIL_CONSENT, "0", [](const std::string& v) { set_email_consent(v == "1"); }},
  };
  for (const Key& k : keys) {
    // Copies for the callback, which may run after `Init` has returned and `keys` is gone.
    std::string key = k.key, default_value = k.default_value;
    auto apply = k.apply;
    PipTools::ReadValueAsync(key, [key, default_value, apply](PipTools::ReadStatus status, const std::string& value) {
      switch (status) {
        case PipTools::ReadStatus::Found:
          apply(value);
          break;
        case PipTools::ReadStatus::Absent:
          apply(default_value);
          break;
        case PipTools::ReadStatus::Failed:
          engine::Log::Warning("AuthenticationData::Init: the shared store could not be read for " + key +
                               "; the local value stays");
          break;
      }
    });
  }
}

}  // namespace Pipwick
