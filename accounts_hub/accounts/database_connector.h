#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "accounts_hub/accounts/account_records.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/http.h"
#include "engine/routine.h"

namespace Pipwick {

/// The client of the maker's account service: silent sign-in, the one-time nonce, the e-mail contact
/// consent (set and read) and account deletion, each a form-encoded POST with a JSON reply.
///
/// One component on a scene object that survives scene loads (later copies destroy their own object); the
/// operations are static and run as routines on that instance, stepped once per frame on the main thread.
/// Each request kind is single-flight: a request waits, one frame at a time, while its kind's busy flag is
/// set, then sets it and clears it again before its callback runs, whatever the outcome. A request fails
/// (the callback gets its failure value) on a connection or HTTP error, a time-out, a reply over the size
/// bound or a reply that does not read as its record; kinds run side by side. A null callback is skipped.
/// Without an instance a request answers its failure value at once, with one log line.
class DatabaseConnector : public engine::Component {
 public:
  using OnSignInSilentlyResponse = std::function<void(const std::optional<SilentSignInData>& response)>;
  using OnGetNonce = std::function<void(const std::optional<NonceData>& nonce)>;
  using OnSetConsentContactByEmail = std::function<void(bool added_successfully)>;
  using OnGetConsentContactByEmail = std::function<void(const std::optional<UserConsentContactByEmail>& consent)>;
  /// `complete` is false when the fields could not be completed (the silent sign-in's nonce failed); the
  /// caller then ends as a failed request.
  using OnAuthParamsAdded = std::function<void(bool complete)>;

  static DatabaseConnector* instance();

  // The busy flags, one per request kind.
  static bool set_consent_contact_by_email_is_being_executed();
  static bool get_consent_contact_by_email_is_being_executed();
  static bool sign_in_silently_is_being_executed();
  static bool get_nonce_is_being_executed();
  static bool delete_account_is_being_executed();

  /// The silent sign-in's busy flag; setting it raises `OnSilentSignInRunningValueChanged` with the value.
  static bool SilentSignInRunning();
  static void SetSilentSignInRunning(bool value);
  static engine::Event<bool>& OnSilentSignInRunningValueChanged();

  /// The silent sign-in with the common fields of the current provider code (the two texts are not used).
  static void SignInSilently(const std::string& pseudoId, const std::string& deviceId,
                             OnSignInSilentlyResponse callback);
  /// The nonce for that pseudo id and device id ("pseudoId", "deviceId").
  static void GetNonce(const std::string& pseudoId, const std::string& deviceId, OnGetNonce callback);
  /// The common fields, then "consent" = "1" or "0"; true for any successful reply.
  static void SetConsentContactByEmail(bool consent, OnSetConsentContactByEmail callback);
  static void GetConsentContactByEmail(OnGetConsentContactByEmail callback);
  /// Deletes the account the Apple identity token belongs to; the reply's `successfullyDeleted`, false on
  /// a failure.
  static void DeleteAccount(const std::string& apple_token, std::function<void(bool)> callback);

  /// Fills in the common authentication fields for `authentication_provider`, in order, waiting one frame
  /// at a time for the configuration's country and the device's app-set id (and, for code 3, the nonce).
  static engine::Routine AddAuthenticationParams(int authentication_provider, std::shared_ptr<engine::WebForm> form,
                                                 OnAuthParamsAdded callback);

  void Awake() override;

 private:
  static engine::Routine SignInSilentlyRoutine(OnSignInSilentlyResponse callback);
  static engine::Routine GetNonceRoutine(std::string pseudoId, std::string deviceId, OnGetNonce callback);
  static engine::Routine SetConsentRoutine(bool consent, OnSetConsentContactByEmail callback);
  static engine::Routine GetConsentRoutine(OnGetConsentContactByEmail callback);
  static engine::Routine DeleteAccountRoutine(std::string apple_token, std::function<void(bool)> callback);
};

}  // namespace Pipwick
