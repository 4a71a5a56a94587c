/*
 * Fills the process-wide table of account service addresses and Google ids, and decides which
 * addresses may enter it. The table gets its compiled-in values during static initialisation, is
 * rebuilt once by LoadSettings from the packaged setting, and is then patched entry by entry by
 * ApplyEndpoints. Both later steps pass addresses through IsAcceptedEndpoint, so a refused one
 * leaves a default or the earlier entry in place. LoadSettings has to run before hub data is
 * applied, because it rewrites the whole table.
 */
#include "accounts_hub/hub_data/authentication_config.h"

#include <cctype>
#include <optional>

#include "accounts_hub/hub_data/subscription_data.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "engine/process_state.h"

namespace Pipwick {
namespace {

constexpr const char* DEFAULT_PROJECT_ID = "pipwick-accounts";
constexpr const char* DEFAULT_ACCOUNT = "accounts@pipwick-accounts.invalid";
constexpr const char* DEFAULT_WEB_CLIENT_ID = "pipwick-accounts-web-client.invalid";

bool settings_loaded = false;

// The flag goes back to false together with the table, so the first LoadSettings after a reset
// reads the setting again. The strings written here are inline variables defined in the header
// included above, so they are constructed before the static initialiser below calls this.
void Reset() {
  settings_loaded = false;
  AuthenticationConfig::SetBuiltIn(AuthenticationConfig::DEFAULT_SERVICE_HOST,
                                   AuthenticationConfig::DEFAULT_DEVELOPMENT_HOST, DEFAULT_PROJECT_ID, DEFAULT_ACCOUNT,
                                   DEFAULT_WEB_CLIENT_ID);
}

// The compiled-in table from the first moment of the process, and again after every reset.
const bool initialised = (Reset(), true);
engine::ProcessState::Registrar reset("Pipwick::AuthenticationConfig", [] { Reset(); });

struct AccountServiceSettings {
  std::optional<std::string> service_host;
  std::optional<std::string> development_host;
  std::optional<std::string> google_api_project_id;
  std::optional<std::string> google_api_account;
  std::optional<std::string> google_api_web_client_id;
  template <class F>
  void Fields(F& f) {
    f("service_host", service_host);
    f("development_host", development_host);
    f("google_api_project_id", google_api_project_id);
    f("google_api_account", google_api_account);
    f("google_api_web_client_id", google_api_web_client_id);
  }
};

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// The host (with its port) of an address after its scheme: up to the first "/", "?" or "#".
std::string_view HostPart(std::string_view rest) {
  size_t end = rest.find_first_of("/?#");
  return rest.substr(0, end);
}

bool IsHostChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
}

}  // namespace

void AuthenticationConfig::SetBuiltIn(const std::string& service_host, const std::string& development_host,
                                      const std::string& project_id, const std::string& account,
                                      const std::string& web_client_id) {
  google_api_project_id = project_id;
  google_api_account = account;
  google_api_web_client_id = web_client_id;
  google_api_refresh_access_token_url = service_host + "/refreshGoogleToken";
  google_api_sign_in_url = service_host + "/signInWithGoogle";
  apple_sign_in_url = service_host + "/signInWithApple";
  apple_delete_account_url = service_host + "/deleteAppleUser";
  amazon_sign_in_url = development_host + "/signInWithAmazon";
  db_connector_set_contact_by_email_consent_url = service_host + "/setContactByEmailConsent";
  db_connector_get_contact_by_email_consent_url = service_host + "/getContactByEmailConsent";
  db_connector_silent_sign_in = service_host + "/silentSignIn";
  db_connector_get_nonce = service_host + "/getNonce";
}

void AuthenticationConfig::LoadSettings() {
  if (settings_loaded) return;
  // Set before the resource is read, so a missing or unreadable setting is logged once and not
  // tried again until a reset.
  settings_loaded = true;
  std::string text;
  if (!engine::Files::LoadResourceText(SETTINGS_RESOURCE, text)) {
    engine::Log::Warning(std::string("AuthenticationConfig::LoadSettings: no setting ") + SETTINGS_RESOURCE +
                         ", the built-in account service addresses stay");
    return;
  }
  AccountServiceSettings s;
  std::string error;
  if (!engine::json::FromText(text, s, &error)) {
    engine::Log::Error("AuthenticationConfig::LoadSettings: the setting does not read (" + error +
                       "), the built-in account service addresses stay");
    return;
  }
  auto host = [](const std::optional<std::string>& given, const char* fallback) {
    if (!given || given->empty()) return std::string(fallback);
    std::string h = *given;
    while (!h.empty() && h.back() == '/') h.pop_back();
    if (IsAcceptedEndpoint(h + "/")) return h;
    engine::Log::Error("AuthenticationConfig::LoadSettings: the host '" + *given + "' is not an https address, " +
                       fallback + " stays");
    return std::string(fallback);
  };
  auto id = [](const std::optional<std::string>& given, const std::string& fallback) {
    return given && !given->empty() ? *given : fallback;
  };
  // Each value falls back by itself, so one refused host does not discard the others. Missing ids
  // keep what the table holds now.
  SetBuiltIn(host(s.service_host, DEFAULT_SERVICE_HOST), host(s.development_host, DEFAULT_DEVELOPMENT_HOST),
             id(s.google_api_project_id, google_api_project_id), id(s.google_api_account, google_api_account),
             id(s.google_api_web_client_id, google_api_web_client_id));
}

bool AuthenticationConfig::IsAcceptedEndpoint(std::string_view url, bool allow_loopback_http) {
  std::string_view host;
  if (StartsWithIgnoreCase(url, "https://")) {
    host = HostPart(url.substr(8));
  } else if (allow_loopback_http && StartsWithIgnoreCase(url, "http://")) {
    host = HostPart(url.substr(7));
    // The port is cut off before the comparison, so "localhost:8080" passes as "localhost". The
    // whole name has to match, which refuses "localhost.example".
    std::string_view name = host.substr(0, host.find(':'));
    if (name != "127.0.0.1" && name != "localhost") return false;
  } else {
    return false;
  }
  if (host.empty() || host[0] == ':' || host[0] == '.') return false;
  // Without the unsigned cast in the second loop, UTF-8 bytes from 0x80 up would be negative where
  // char is signed and would be taken for control characters.
  for (char c : host)
    if (!IsHostChar(c)) return false;
  // The rest of the address holds no spaces or control characters.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
}

// Members are judged one at a time. With an https sign_in_with_google and an http get_nonce, and
// no loopback allowed, the first replaces its entry, the second is logged, and the result is 1. An
// accepted value counts even when it equals the old entry.
int AuthenticationConfig::ApplyEndpoints(const FirebaseEndpoints& e, bool allow_loopback_http) {
  int replaced = 0;
  auto copy = [&](const char* member, const std::optional<std::string>& value, std::string& entry) {
    if (!value || value->empty()) return;
    if (!IsAcceptedEndpoint(*value, allow_loopback_http)) {
      engine::Log::Warning(std::string("AuthenticationConfig: the hub data's ") + member +
                           " is not an https address and is not used");
      return;
    }
    entry = *value;
    ++replaced;
  };
  copy("refresh_google_token", e.refresh_google_token, google_api_refresh_access_token_url);
  copy("sign_in_with_google", e.sign_in_with_google, google_api_sign_in_url);
  copy("sign_in_with_apple", e.sign_in_with_apple, apple_sign_in_url);
  copy("delete_apple_user", e.delete_apple_user, apple_delete_account_url);
  copy("sign_in_with_amazon", e.sign_in_with_amazon, amazon_sign_in_url);
  copy("set_contact_by_email_consent", e.set_contact_by_email_consent, db_connector_set_contact_by_email_consent_url);
  copy("get_contact_by_email_consent", e.get_contact_by_email_consent, db_connector_get_contact_by_email_consent_url);
  copy("silent_sign_in", e.silent_sign_in, db_connector_silent_sign_in);
  copy("get_nonce", e.get_nonce, db_connector_get_nonce);
  return replaced;
}

}  // namespace Pipwick
