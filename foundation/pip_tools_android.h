#pragma once

#include <string>

#include "foundation/pip_tools_native_bridge.h"
#include "engine/event.h"
#include "platform/android/java_interop.h"

namespace Pipwick {

/// The tools bridge on Android: static calls of `com.pipwick.tools.engine.EngineBridge`, made through the
/// object its `getInstance` returned. Until set-up succeeded (an activity and that object), every operation
/// does nothing and answers its fallback; a Java exception is one error line and the fallback too.
class PipToolsAndroid : public IPipToolsNativeBridge {
 public:
  void Init(const std::string& eventObjectName) override;
  void SetDebugMode(bool enabled) override;
  void SetValue(const std::string& key, const std::string& value) override;
  std::string GetValue(const std::string& key, const std::string& defaultValue) override;
  void RemoveValue(const std::string& key) override;
  bool ContainsDataInPackage(const std::string& data) override;
  void RequestDeviceId() override;
  void TrackSubscriptionInstall(const std::string& trackingUrl) override;
  void TrackSubscriptionClick(const std::string& adBundleId, const std::string& referrer) override;
  void SetProductionAppId(const std::string& productionAppId) override;
  void SetPlatformName(const std::string& platformName) override;
  bool GetValueAsync(const std::string& key, const std::string& defaultValue) override;
  bool SetValueAsync(const std::string& key, const std::string& value) override;
  bool RemoveValueAsync(const std::string& key) override;
  void SaveFile(const std::string& key, const std::string& path) override;
  std::optional<std::string> GetFileData(const std::string& key) override;
  void DeleteFile(const std::string& key) override;
  bool SaveFileAsync(const std::string& key, const std::string& path) override;
  bool GetFileDataAsync(const std::string& key) override;
  bool DeleteFileAsync(const std::string& key) override;
  std::string encryptAES256(const std::string& data) override;
  std::string decryptAES256(const std::string& data) override;
  bool IsReady() const override;

 private:
  /// Calls `fn` when set up, turning a Java exception into one error line; false when nothing was called
  /// or the call threw.
  template <class F>
  bool Guarded(const char* operation, F&& fn);

  platform::android::AndroidJavaObject activity;
  platform::android::AndroidJavaObject context;
  platform::android::AndroidJavaObject nativeBridge;
};

/// The bridge on iOS: nothing is implemented there.
class PipToolsIOS : public IPipToolsNativeBridge {
 public:
  void Init(const std::string&) override {}
  void SetDebugMode(bool) override {}
  void SetValue(const std::string&, const std::string&) override {}
  std::string GetValue(const std::string&, const std::string& defaultValue) override { return defaultValue; }
  void RemoveValue(const std::string&) override {}
  bool ContainsDataInPackage(const std::string&) override { return false; }
  void RequestDeviceId() override {}
  void TrackSubscriptionInstall(const std::string&) override {}
  void TrackSubscriptionClick(const std::string&, const std::string&) override {}
  void SetProductionAppId(const std::string&) override {}
  void SetPlatformName(const std::string&) override {}
  bool GetValueAsync(const std::string&, const std::string&) override { return false; }
  bool SetValueAsync(const std::string&, const std::string&) override { return false; }
  bool RemoveValueAsync(const std::string&) override { return false; }
  void SaveFile(const std::string&, const std::string&) override {}
  std::optional<std::string> GetFileData(const std::string&) override { return std::nullopt; }
  void DeleteFile(const std::string&) override {}
  bool SaveFileAsync(const std::string&, const std::string&) override { return false; }
  bool GetFileDataAsync(const std::string&) override { return false; }
  bool DeleteFileAsync(const std::string&) override { return false; }
  std::string encryptAES256(const std::string&) override { return {}; }
  std::string decryptAES256(const std::string&) override { return {}; }
  bool IsReady() const override { return false; }
};

/// The bridge where no native side exists; like iOS, except that its reads answer an empty text.
class PipToolsDummy : public PipToolsIOS {
 public:
  std::string GetValue(const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> GetFileData(const std::string&) override { return std::string(); }
  /// Raised by nothing; kept for callers that subscribe to it.
  engine::Event<const std::string&> GotDeviceId;
};

}  // namespace Pipwick
