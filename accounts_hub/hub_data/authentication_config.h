#pragma once

#include <string>
#include <string_view>

namespace Pipwick {

struct FirebaseEndpoints;

/// The account service's endpoint table and the Google sign-in ids: process-wide, read by the account
/// service client at the moment it sends. The built-in values point at the account service's production
/// host (the Amazon sign-in at its development host) over https; the packaged setting
/// "Pipwick/account_service" may name other hosts and ids (`LoadSettings`), and each applied hub data file
/// replaces entries (`SubscriptionDataConfig::UpdateFirebaseEndPoints`) and the ids of this app's record.
class AuthenticationConfig {
 public:
  /// Seconds between Google token renewals.
  static constexpr int renew_access_token_timeout = 480;
  static constexpr const char* SETTINGS_RESOURCE = "Pipwick/account_service";
  static constexpr const char* DEFAULT_SERVICE_HOST = "https://accounts.pipwick.invalid";
  static constexpr const char* DEFAULT_DEVELOPMENT_HOST = "https://accounts-dev.pipwick.invalid";

  static inline std::string google_api_project_id;
  static inline std::string google_api_account;
  static inline std::string google_api_web_client_id;
  static inline std::string google_api_refresh_access_token_url;
  static inline std::string google_api_sign_in_url;
  static inline std::string apple_sign_in_url;
  static inline std::string apple_delete_account_url;
  static inline std::string amazon_sign_in_url;
  static inline std::string db_connector_set_contact_by_email_consent_url;
  static inline std::string db_connector_get_contact_by_email_consent_url;
  static inline std::string db_connector_silent_sign_in;
  static inline std::string db_connector_get_nonce;

  /// The built-in table on the given hosts (each "https://" + a host, no trailing slash) and ids.
  static void SetBuiltIn(const std::string& service_host, const std::string& development_host,
                         const std::string& project_id, const std::string& account, const std::string& web_client_id);
  /// Rebuilds the built-in table from the packaged setting: {"service_host", "development_host",
  /// "google_api_project_id", "google_api_account", "google_api_web_client_id"}. A missing resource, a text
  /// that does not read, or a host that is not an https address keeps the compiled-in defaults for that
  /// value, with one log line. Runs once per process (later calls do nothing).
  static void LoadSettings();

  /// Whether `url` may stand in the table: an https address with a host. With `allow_loopback_http` an
  /// http address on 127.0.0.1 or localhost is also taken (for tests against a local service).
  static bool IsAcceptedEndpoint(std::string_view url, bool allow_loopback_http = false);

  /// Copies every member of `endpoints` that `IsAcceptedEndpoint` takes over its entry; a missing, empty
  /// or refused member keeps the entry (a refused one is logged). Returns the number of entries replaced.
  static int ApplyEndpoints(const FirebaseEndpoints& endpoints, bool allow_loopback_http = false);
};

}  // namespace Pipwick
