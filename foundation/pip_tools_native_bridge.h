#pragma once

#include <optional>
#include <string>

namespace Pipwick {

/// The platform side of the native tools bridge, in the order of the native library's method table.
/// Asynchronous operations are answered later by native events to the scene object named in `Init`; they
/// return whether the request reached the native side (false: no answer will come).
class IPipToolsNativeBridge {
 public:
  virtual ~IPipToolsNativeBridge() = default;
  virtual void Init(const std::string& eventObjectName) = 0;
  virtual void SetDebugMode(bool enabled) = 0;
  virtual void SetValue(const std::string& key, const std::string& value) = 0;
  virtual std::string GetValue(const std::string& key, const std::string& defaultValue) = 0;
  virtual void RemoveValue(const std::string& key) = 0;
  virtual bool ContainsDataInPackage(const std::string& data) = 0;
  virtual void RequestDeviceId() = 0;
  virtual void TrackSubscriptionInstall(const std::string& trackingUrl) = 0;
  virtual void TrackSubscriptionClick(const std::string& adBundleId, const std::string& referrer) = 0;
  virtual void SetProductionAppId(const std::string& productionAppId) = 0;
  virtual void SetPlatformName(const std::string& platformName) = 0;
  virtual bool GetValueAsync(const std::string& key, const std::string& defaultValue) = 0;
  virtual bool SetValueAsync(const std::string& key, const std::string& value) = 0;
  virtual bool RemoveValueAsync(const std::string& key) = 0;
  virtual void SaveFile(const std::string& key, const std::string& path) = 0;
  virtual std::optional<std::string> GetFileData(const std::string& key) = 0;
  virtual void DeleteFile(const std::string& key) = 0;
  virtual bool SaveFileAsync(const std::string& key, const std::string& path) = 0;
  virtual bool GetFileDataAsync(const std::string& key) = 0;
  virtual bool DeleteFileAsync(const std::string& key) = 0;
  virtual std::string encryptAES256(const std::string& data) = 0;
  virtual std::string decryptAES256(const std::string& data) = 0;
  /// Whether the native side is set up, so that asynchronous operations will be answered.
  virtual bool IsReady() const = 0;
};

}  // namespace Pipwick
