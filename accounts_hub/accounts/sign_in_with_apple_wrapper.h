#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "accounts_hub/accounts/sign_in_with_apple_plugin.h"
#include "engine/game_object.h"
#include "engine/routine.h"

namespace Pipwick {

/// Sign in with Apple, the provider of Apple builds, through `ISignInWithApplePlugin`. On any other build
/// the component destroys its own object when created, so `instance` stays empty; of it only `RequestToken`
/// is reached there, and it answers at once with no token.
///
/// The stored Apple user id lives in the save store only, under `APPLE_UUID_KEY`.
class SignInWithAppleWrapper : public engine::Component {
 public:
  static constexpr const char* APPLE_UUID_KEY = "sign_in_with_apple_uuid";

  static SignInWithAppleWrapper* instance();
  /// The plug-in of this process (none by default; tests of Apple builds give one).
  static void SetPlugin(std::shared_ptr<ISignInWithApplePlugin> plugin);
  static bool login_in_progress();

  static void Init() {}
  static void SignIn(bool sign_in_silently);
  static void SignOut();
  /// The identity token for account deletion: dropped (its callback never runs) while another request
  /// runs; answered at once with no token where there is no Apple sign-in.
  static void RequestToken(std::function<void(const std::optional<std::string>&)> callback);

  // The plug-in's answers.
  static void OnLogin(const AppleLoginArgs& args);
  static void OnCredentialState(const AppleCredentialStateArgs& args);
  static void OnTokenReceived(const AppleLoginArgs& args,
                              const std::function<void(const std::optional<std::string>&)>& callback);

  void Awake() override;

 private:
  static engine::Routine AccountSignIn(AppleUserInfo user);
};

}  // namespace Pipwick
