#pragma once

#include "accounts_hub/accounts/amazon_records.h"
#include "engine/game_object.h"
#include "engine/routine.h"

namespace Pipwick {

/// Login with Amazon, the provider of Amazon-store builds, through `AmazonLoginBridge`. On any other
/// build the component destroys its own object when created. Every sign-in ends in exactly one facade
/// callback with the code 5.
class LoginWithAmazonWrapper : public engine::Component {
 public:
  static LoginWithAmazonWrapper* instance();

  static void Init();
  static void SignIn(bool sign_in_silently);
  static void SignOut();

  // The bridge's answers.
  static void OnLoginSuccess(const AuthorizationResult& result);
  static void OnLoginCancel(const AuthCancellation& result);
  static void OnLoginError(const AuthError& error);
  static void OnLogoutSuccess();
  static void OnLogoutError(const AuthError& error);

  void Awake() override;

 private:
  static engine::Routine AccountSignIn(AuthorizationResult result);
};

}  // namespace Pipwick
