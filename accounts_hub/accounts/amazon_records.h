#pragma once

#include <optional>
#include <string>

namespace Pipwick {

/// The records the native Amazon login wrapper sends as JSON text (member names as the fields).

struct User {
  std::string email;
  std::string user_id;
  std::string user_name;
  template <class F>
  void Fields(F& f) {
    f("email", email);
    f("user_id", user_id);
    f("user_name", user_name);
  }
  /// "email: <email> user_id:<id> user_name: <name>".
  std::string ToString() const;
};

struct AuthorizationResult {
  std::string access_token;
  std::optional<User> user;
  template <class F>
  void Fields(F& f) {
    f("access_token", access_token);
    f("user", user);
  }
};

struct AuthCancellation {
  std::string description;
  template <class F>
  void Fields(F& f) {
    f("description", description);
  }
  /// "description: <description>".
  std::string ToString() const;
};

struct AuthError {
  std::string error_type;
  std::string error_category;
  template <class F>
  void Fields(F& f) {
    f("error_type", error_type);
    f("error_category", error_category);
  }
  /// "Type: <type>, Category: <category>".
  std::string ToString() const;
};

}  // namespace Pipwick
