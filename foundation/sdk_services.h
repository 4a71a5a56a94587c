#pragma once

#include <string>

namespace Pipwick {

// What the native tools bridge, the in-app browser flow, the store buttons and the ad manager need of
// services that live elsewhere. Each is found through `engine::Services`: the service's owner provides it
// when it registers; a caller that finds none logs it once and goes on with the default named here.

/// The app configuration as other SDK services read it. Provided by `AppConfig`. Without it: loading,
/// no production app id, no policy link, the maker's own account.
class IAppConfigInfo {
 public:
  static constexpr const char* SERVICE_NAME = "AppConfig";
  virtual ~IAppConfigInfo() = default;
  /// 0 loading, 1 loaded, 2 failed, 3 disabled.
  virtual int State() const = 0;
  virtual std::string ProductionAppId() const = 0;
  /// The privacy-policy link of the settings; empty when there are no settings or no link.
  virtual std::string PrivacyPolicyLink() const = 0;
  virtual int Account() const = 0;
};

/// The account state. Without it nothing is read back.
class IAccountState {
 public:
  static constexpr const char* SERVICE_NAME = "AccountState";
  virtual ~IAccountState() = default;
  /// Reads the account state back from the shared store; the tools bridge calls it once its set-up is done.
  virtual void Init() = 0;
};

/// The games hub. Without it the hub reads as closed and its rewarded-ads switch as on.
class IGamesHub {
 public:
  static constexpr const char* SERVICE_NAME = "GamesHub";
  virtual ~IGamesHub() = default;
  /// Whether the hub scene is open.
  virtual bool SubscriptionSceneOpened() const = 0;
  /// True when the hub is offered on this platform and its own rewarded-ads switch is off.
  virtual bool RewardedAdsOff() const = 0;
};

/// The interface click sound. Without it no sound plays.
class IButtonSound {
 public:
  static constexpr const char* SERVICE_NAME = "ButtonSound";
  virtual ~IButtonSound() = default;
  virtual void PlayButtonClick() = 0;
};

}  // namespace Pipwick
