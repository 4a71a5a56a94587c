#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json_record.h"
#include "engine/log.h"

namespace Pipwick {

/// The replies of the account service: JSON objects whose member names are the field names; members not
/// listed are ignored, a missing member reads as the field's default.

/// Reply of the provider sign-in functions.
struct UserData {
  std::string status;
  std::string pseudoId;
  bool isNewUser = false;
  bool anonymousUser = false;
  template <class F>
  void Fields(F& f) {
    f("status", status);
    f("pseudoId", pseudoId);
    f("isNewUser", isNewUser);
    f("anonymousUser", anonymousUser);
  }
  /// Writes the record to the log.
  void print() const;
};

/// Reply of the silent sign-in.
struct SilentSignInData {
  std::string status;
  bool canLogin = false;
  bool emailConsent = false;
  bool anonymousUser = false;
  template <class F>
  void Fields(F& f) {
    f("status", status);
    f("canLogin", canLogin);
    f("emailConsent", emailConsent);
    f("anonymousUser", anonymousUser);
  }
  void print() const;
};

/// Reply of the account deletion.
struct DeleteUserData {
  std::string status;
  bool successfullyDeleted = false;
  template <class F>
  void Fields(F& f) {
    f("status", status);
    f("successfullyDeleted", successfullyDeleted);
  }
  /// "DeleteUserData::Status:{status}, Successfully deleted: {True|False}".
  void print() const;
};

/// Reply of the one-time nonce request.
struct NonceData {
  int nonce = 0;
  int64_t expires = 0;
  template <class F>
  void Fields(F& f) {
    f("nonce", nonce);
    f("expires", expires);
  }
};

/// Reply of the e-mail consent read.
struct UserConsentContactByEmail {
  bool consentToContactByEmail = false;
  template <class F>
  void Fields(F& f) {
    f("consentToContactByEmail", consentToContactByEmail);
  }
};

/// The bounds every account reply is read within.
struct AccountReplies {
  /// The largest reply text read as a record or a token.
  static constexpr size_t MAX_REPLY_BYTES = 16 * 1024;
  /// Real seconds an account request or code exchange may take before it fails as timed out.
  static constexpr double REQUEST_TIMEOUT_SECONDS = 20.0;

  /// Reads `text` as the record `T`. Nullopt, with one log line prefixed by `where`, when the text is over
  /// `MAX_REPLY_BYTES`, is not JSON, is not an object, or a member does not convert.
  template <class T>
  static std::optional<T> Read(const std::string& text, const char* where) {
    if (text.size() > MAX_REPLY_BYTES) {
      engine::Log::Error(std::string(where) + ": the reply is over " + std::to_string(MAX_REPLY_BYTES) +
                         " bytes; it is not read");
      return std::nullopt;
    }
    T record;
    std::string error;
    bool ok = false;
    try {
      nlohmann::json j = nlohmann::json::parse(text);
      if (!j.is_object()) {
        error = std::string("expected an object, found ") + j.type_name();
      } else {
        ok = engine::json::FromJson(j, record, &error);
      }
    } catch (const std::exception& e) {
      error = e.what();
    }
    if (!ok) {
      engine::Log::Error(std::string(where) + ": the reply does not read: " + error);
      return std::nullopt;
    }
    return record;
  }

  /// The access token a code exchange answered: the whole reply text, accepted only when it is not empty,
  /// within `MAX_REPLY_BYTES` and free of white space and control characters. Nullopt otherwise, with one
  /// log line prefixed by `where` (which never holds the text).
  static std::optional<std::string> ReadToken(const std::string& text, const char* where);
};

}  // namespace Pipwick
