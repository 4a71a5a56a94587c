#pragma once

#include <functional>
#include <optional>
#include <string>

#include "accounts_hub/accounts/account_records.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/subscriptions.h"

namespace Pipwick {

/// The account facade: the current sign-in provider, the provider's access token and the device's app-set
/// id; it dispatches sign-in and sign-out to the provider of the platform the app was built for, runs the
/// silent sign-in against the account service and turns the providers' results into stored state
/// (`AuthenticationData`) and events.
///
/// One component on a scene object of the intro scene that survives scene loads; later copies destroy
/// their own object. The instance follows every successful download of the hub data with `SignInSilently`. All state is static and lives until the process ends (a process reset starts afresh).
/// Everything runs on the main thread.
class Authentication : public engine::Component {
 public:
  // Sign-in provider codes. The provider is runtime state: never stored, 0 after every start.
  static constexpr int AUTHENTICATED_NONE = 0;
  static constexpr int AUTHENTICATED_WITH_GOOGLE = 1;
  static constexpr int AUTHENTICATED_WITH_APPLE = 2;
  static constexpr int AUTHENTICATED_WITH_LOCAL_GOOGLE_PLAY = 3;
  static constexpr int AUTHENTICATED_WITH_LOCAL_APPLE = 4;
  static constexpr int AUTHENTICATED_WITH_AMAZON = 5;
  static constexpr int AUTHENTICATED_WITH_LOCAL_AMAZON = 6;
  static constexpr int AUTHENTICATED_WITH_ANONYMOUS = 8;

  /// The platform the application was built for: Android on this build. Tests of the other providers
  /// switch it for one process.
  enum class Platform { Android, Apple, Amazon };
  static Platform BuildPlatform();
  static void SetBuildPlatform(Platform platform);

  /// Receives a renewed token, or nullopt when the renewal failed.
  using OnRenewAccessTokenCallback = std::function<void(const std::optional<std::string>& access_token)>;

  static Authentication* instance();

  static engine::Event<const std::string&, const std::optional<UserData>&>& UserSignedInSuccessfully();
  static engine::Event<const std::string&>& UserSignedInFailed();
  static engine::Event<const std::string&>& UserSignedOutSuccessfully();
  static engine::Event<const std::string&>& UserSignedOutFailed();

  static int authentication_provider();
  static void set_authentication_provider(int provider);
  /// The provider token that requests carry; nullopt until a provider sets it.
  static const std::optional<std::string>& access_token();
  static void SetAccessToken(const std::string& access_token);
  /// The device's app-set id from the native tools; nullopt until it arrives.
  static const std::optional<std::string>& device_id();
  static void set_device_id(const std::optional<std::string>& id);
  /// The provider set-up has run (once per run).
  static bool isInit();

  /// Runs the action of the build platform and ignores the others; a null action does nothing.
  static void ExcecuteOnPlatform(const std::function<void()>& android, const std::function<void()>& apple,
                                 const std::function<void()>& amazon);

  /// Once the hub data has been applied: logs "Init Authentication", sets `isInit` and runs the provider
  /// set-up. Before that, and after it has run once, it does nothing.
  static void Init();
  static void OnDeviceIdReceived(const std::string& id);
  /// Starts the interactive sign-in of the platform's provider; the outcome comes back through the
  /// callbacks below.
  static void SignIn();
  /// Confirms the stored account with the account service (see `OnSilentSignIn`); does nothing unless
  /// `IsAllDataSet`.
  static void SignInSilently();
  /// Logs a summary of the stored state (never the e-mail address); true when signed in with a pseudo id.
  static bool IsAllDataSet();
  static void UpdateAuthenticationProvider();
  /// Not from init: forgets e-mail, pseudo id and the signed-in flag and sets the provider to 0. Always: the
  /// platform provider signs out.
  static void SignOut(bool called_from_init);
  /// The silent sign-in's answer; nullopt for a failed request.
  static void OnSilentSignIn(const std::optional<SilentSignInData>& data);

  static void SetSingularCustomUserId(const std::string& id);
  static void UnsetSingularCustomUserId();

  // Called by the providers, on the main thread.
  static void SignedInSuccessfullyCallback(int auth_provider, const std::string& message,
                                           const std::optional<UserData>& user_data);
  static void SignedInFailedCallback(int auth_provider, const std::string& message);
  static void SignedOutSuccessfullyCallback(const std::string& message);
  static void SignedOutFailedCallback(const std::string& message);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The instance's handler of the hub data service's successful downloads (each starts a silent sign-in).
  engine::Subscriptions subscriptions_;
};

}  // namespace Pipwick
