#pragma once

#include <functional>
#include <string>

namespace Pipwick {

/// What the native tools bridge, the in-app browser flow and the deep-link router need of services that
/// live elsewhere: the app configuration, the account
/// state, the games hub and the button sound. Each service's owner fills its hooks when it registers;
/// until then the defaults below answer (configuration still loading).
/// A process reset puts the defaults back.
struct SdkSeams {
  // App configuration: its state (0 loading, 1 loaded, 2 failed, 3 disabled), the production app id, the
  // privacy-policy link of its settings (empty when there are no settings or no link) and the account.
  std::function<int()> appConfigState = [] { return 0; };
  std::function<std::string()> productionAppId = [] { return std::string(); };
  std::function<std::string()> privacyPolicyLink = [] { return std::string(); };
  std::function<int()> appConfigAccount = [] { return 0; };

  /// Reads the account state back from the shared store; the tools bridge calls it once its set-up is done.
  std::function<void()> accountStateInit = [] {};
  /// Whether the games hub scene is open.
  std::function<bool()> subscriptionSceneOpened = [] { return false; };
  /// Plays the interface click sound.
  std::function<void()> playButtonClick = [] {};

  static SdkSeams& Get();
};

}  // namespace Pipwick
