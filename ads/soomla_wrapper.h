#pragma once

#include <string>

#include "platform/soomla/ad_quality.h"

namespace Pipwick {

/// The ad-quality start-up: starts the mediation network's ad-quality SDK while a parsed configuration is
/// being applied, and holds the configuration's gate until the SDK has answered, successfully or not, or
/// `TIMEOUT_MS` have passed (the gate itself is the app configuration's). Once per process.
///
/// Process-wide static state; main thread, except the SDK's answers, which arrive on the SDK's own thread
/// and open the gate on the main thread.
class SoomlaWrapper {
 public:
  /// Saved text: the install's ad-quality user id, made once.
  static constexpr const char* SOOMLA_UID_KEY = "soomla_uid";
  static constexpr const char* UID_CHARACTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static constexpr int UID_LENGTH = 10;
  static constexpr int TIMEOUT_MS = 5000;

  /// Starts the SDK with the configuration's `soomla_app_key`, once per process. Without a key the gate
  /// opens at once; otherwise the user id is the saved one (made and saved on the install's first start),
  /// the SDK gets the id, `SoomlaCallback` as its listener, test mode off and user consent false, and a
  /// `TIMEOUT_MS` delay that ends in `TimeOut` starts.
  static void Init();
  /// Whether `Init` has started the SDK.
  static bool is_initialized();
  /// The end of the delay: the configuration counts as loaded if it does not already.
  static void TimeOut();

  /// Installs `Init` as the app configuration's ad-quality start-up. Called by the library's registration
  /// in every fresh process.
  static void RegisterWithAppConfig();

 private:
  static std::string NewUserId();
};

/// The listener handed to the ad-quality SDK: either answer opens the configuration's gate.
class SoomlaCallback : public platform::adquality::ISAdQualityInitCallback {
 public:
  void adQualitySdkInitSuccess() override;
  /// Logs "Ad Quality Sdk Init Failed: <code>, error: <text>" and opens the gate.
  void adQualitySdkInitFailed(platform::adquality::ISAdQualityInitError adQualityInitError,
                              const std::string& errorMessage) override;

  /// Only while the configuration is still loading: it becomes loaded and its guard against a second
  /// document is released. From any thread; applied on the main thread.
  static void SetAppConfigLoaded();
};

}  // namespace Pipwick
