#pragma once

#include <functional>
#include <string>

#include "accounts_hub/accounts/amazon_records.h"
#include "engine/game_object.h"
#include "engine/messages.h"

namespace Pipwick {

/// The door to the maker's native Amazon login wrapper (the Java class `ANDROID_NATIVE_BRIDGE_CLASS`). Calls
/// go out as static Java calls; answers come back as engine messages to this component's object, on the
/// main thread, each with one JSON text.
///
/// One component that survives scene loads; a later copy removes itself at once. A login's three callbacks
/// (and a logout's two) are kept until its first answer, which calls the matching one and clears them all.
/// An answer that does not read never crashes: a success whose text is not an `AuthorizationResult` with an
/// access token and a user is reported to the error callback as the error "UNREADABLE_ANSWER"; a cancel
/// or error that does not read is reported with empty fields. Every unreadable answer is one log line.
class AmazonLoginBridge : public engine::Component, public engine::MessageReceiver {
 public:
  static constexpr const char* ANDROID_NATIVE_BRIDGE_CLASS = "com.pipwick.amazon.AmazonLoginWrapper";

  static AmazonLoginBridge* instance();

  /// Sets up the native wrapper: "initWrapper"(context, this object's name), then the callback names.
  /// Returns false (one log line) when the activity or the class cannot be reached.
  static bool Init();
  static void Login(std::function<void(const AuthorizationResult&)> on_success,
                    std::function<void(const AuthCancellation&)> on_cancel,
                    std::function<void(const AuthError&)> on_error);
  static void Logout(std::function<void()> on_success, std::function<void(const AuthError&)> on_error);

  // Native messages.
  static void OnAmazonLoginSuccess(const std::string& data);
  static void OnAmazonLoginCancel(const std::string& data);
  static void OnAmazonLoginError(const std::string& data);
  static void OnAmazonLogoutSuccess(const std::string& data);
  static void OnAmazonLogoutError(const std::string& data);

  bool ReceiveMessage(const std::string& method, const std::string& argument) override;
  void Awake() override;
};

}  // namespace Pipwick
