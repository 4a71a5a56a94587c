#pragma once

#include <memory>
#include <string>

namespace platform::adquality {

/// Why the ad-quality SDK could not start.
enum class ISAdQualityInitError {
  ILLEGAL_APP_KEY,
  ILLEGAL_USER_ID,
  NO_NETWORK_CONNECTION,
  CONFIG_LOAD_TIMEOUT,
  EXCEPTION_ON_INIT,
};
/// The error's name ("ILLEGAL_APP_KEY").
const char* ToString(ISAdQualityInitError error);

/// The app's listener for the SDK's start. The SDK calls exactly one of the two, once, on its own thread
/// (not the main thread).
class ISAdQualityInitCallback {
 public:
  virtual ~ISAdQualityInitCallback() = default;
  virtual void adQualitySdkInitSuccess() = 0;
  virtual void adQualitySdkInitFailed(ISAdQualityInitError error, const std::string& errorMessage) = 0;
};

/// How the app starts the SDK.
struct ISAdQualityConfig {
  std::string userId;
  std::shared_ptr<ISAdQualityInitCallback> adQualityInitCallback;
  bool testMode = false;
};

/// The ad-quality SDK's calls. Main thread.
class AdQualitySdk {
 public:
  virtual ~AdQualitySdk() = default;
  virtual void SetUserConsent(bool consent) = 0;
  virtual void Initialize(const std::string& appKey, const ISAdQualityConfig& config) = 0;
};

/// Where the app reaches the SDK.
class IronSourceAdQuality {
 public:
  /// The SDK installed in the app: the simulated SDK unless a test installed its own.
  static AdQualitySdk& Sdk();
  /// Replaces the SDK (tests); null puts the simulated SDK back.
  static void SetSdk(std::shared_ptr<AdQualitySdk> sdk);

  static void SetUserConsent(bool consent) { Sdk().SetUserConsent(consent); }
  static void Initialize(const std::string& appKey, const ISAdQualityConfig& config) { Sdk().Initialize(appKey, config); }
};

}  // namespace platform::adquality
