#pragma once

#include <functional>
#include <optional>
#include <string>

#include "accounts_hub/accounts/account_records.h"
#include "accounts_hub/accounts/authentication.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "platform/google_sign_in/google_sign_in.h"

namespace Pipwick {

/// Google sign-in, the provider of the Android build: the Google plug-in's sign-in, the exchange of its
/// server auth code for an access token, and the sign-in at the account service with that token. While
/// the provider code is 1 it renews the token every `renew_access_token_timeout` seconds.
///
/// One component on a scene object that survives scene loads (later copies destroy their own object);
/// state is static, routines run on the instance, once per frame on the main thread. Every sign-in ends in
/// exactly one facade callback. No log line holds a token.
class GoogleSignInWrapper : public engine::Component {
 public:
  static constexpr int STATE_RENEW_ACCESS_TOKEN_WAITING = 0;
  static constexpr int STATE_RENEW_ACCESS_TOKEN_SUCCESS = 1;
  static constexpr int STATE_RENEW_ACCESS_TOKEN_FAILED = 2;
  static constexpr int STATE_SIGN_IN_WAITING = 0;
  static constexpr int STATE_SIGN_IN_SUCCESS = 1;
  static constexpr int STATE_SIGN_IN_FAILED = 2;

  static GoogleSignInWrapper* instance();
  static const std::optional<platform::GoogleSignInConfiguration>& configuration();
  static bool initialized();
  static bool is_generating_token();
  static double renew_access_token_timer();
  static bool is_renewing_access_token();

  /// Configures the plug-in (e-mail, ID token and server auth code requested, no games sign-in, the web
  /// client id of this moment) and resets the renewal clock.
  static void Init();
  /// Starts the interactive sign-in (the argument is not used).
  static void SignIn(bool sign_in_silently);
  static void SignOut();
  /// Starts a token renewal that reports to `callback` (may be null).
  static void RenewAccessToken(Authentication::OnRenewAccessTokenCallback callback);

  void Awake() override;
  /// The renewal clock.
  void Update() override;

 private:
  static engine::Routine SignInRoutine();
  static engine::Routine CodeExchange(std::string auth_code, std::function<void(int state, std::optional<std::string> token)> done);
  static engine::Routine AccountSignIn(std::string access_token, std::function<void(int state, std::optional<UserData> data)> done);
  static engine::Routine RenewRoutine(Authentication::OnRenewAccessTokenCallback callback);
  static engine::Routine SignOutRoutine();
};

}  // namespace Pipwick
