#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/game_object.h"
#include "engine/messages.h"
#include "engine/routine.h"
#include "foundation/pip_tools_native_bridge.h"
#include "foundation/pip_tools_utils.h"

namespace Pipwick {

/// The door to the maker's native tools library: the key-value store that the maker's apps share on one
/// device (every key and value enciphered by `Cryptography::AES` on this side), files kept under keys, the
/// device's app-set id, and a few facts handed to the library (platform name, production app id,
/// cross-promotion installs and clicks).
///
/// One component on a scene object that survives scene loads; its state is process-wide and its
/// operations are static, called on the main thread.
///
/// Asynchronous operations are queued per key: operations on one key run one at a time in call order
/// (value and file operations on the same text share the queue), operations on different keys side by
/// side. Each callback runs once, on the main thread. An operation answers at once with its fallback
/// (the default value, false, nullopt) when the key is null, when there is no component or the native side
/// is not set up, or when the request cannot be handed over; and with the same fallback when no answer
/// arrives within `ASYNC_REPLY_TIMEOUT` real seconds, which frees its key's queue. A late answer to an
/// operation that gave up is dropped, so it can never be taken for the answer of a later one.
class PipTools : public engine::Component, public engine::MessageReceiver {
 public:
  static constexpr const char* EVENT_ON_RECEIVED_DEVICE_APP_SET_ID = "receivedDeviceAppSetId";
  static constexpr const char* EVENT_ON_RECEIVED_VALUE_ASYNC = "receivedAsyncValue";
  static constexpr const char* shared_data_name = "group.com.pipwick.shared";
  /// Real seconds an asynchronous operation waits for the native side's answer.
  static constexpr double ASYNC_REPLY_TIMEOUT = 10.0;

  using ValueCallback = std::function<void(const std::string&)>;
  using ResultCallback = std::function<void(bool)>;
  using PathCallback = std::function<void(const std::optional<std::string>&)>;
  using DoneCallback = std::function<void()>;
  /// How a read of the shared store ended: the key's value was found, the key is absent (or holds a null
  /// value), or the read failed (see `ReadValueAsync`).
  enum class ReadStatus { Found, Absent, Failed };
  using ReadCallback = std::function<void(ReadStatus status, const std::string& value)>;

  /// The first live component; nullptr before one was created.
  static PipTools* instance();
  /// The single receiver of the device's app-set id; assigning replaces the earlier one.
  static std::function<void(const std::string&)>& onReceivedDeviceAppSetId();

  // Passed to the native side unchanged.
  static void SetDebugMode(bool enabled);
  static void SetPlatformName(const std::string& platform_name);
  static void SetProductionAppId(const std::string& app_id);
  static bool ContainsDataInPackage(const std::string& data);
  static void RequestDeviceId();
  static void TrackSubscriptionInstall(const std::string& tracking_url);
  static void TrackSubscriptionClick(const std::string& ad_bundle_id, const std::string& referrer);
  static void SaveFile(const std::string& key, const std::string& path);
  static std::optional<std::string> GetFileData(const std::string& key);
  static void DeleteFile(const std::string& key);
  /// The native side offers no such cipher: both always answer an empty text.
  static std::string EncryptAES256(const std::string& data);
  static std::string DecryptAES256(const std::string& data);

  // The shared store, synchronously (the cipher runs on the calling thread).
  /// Enciphers key and value and stores them; a null value or a cipher failure is one log line and
  /// stores nothing.
  static void SetValue(const std::string& key, const std::optional<std::string>& value);
  /// The deciphered value, or `default_value` when the key is absent or anything fails.
  static std::string GetValue(const std::string& key, const std::string& default_value);
  /// Removes the entry of the enciphered key (the name under which `SetValue` stored it).
  static void RemoveValue(const std::string& key);

  // The shared store and the kept files, asynchronously (see the class comment).
  /// `callback` gets the deciphered value, or `default_value` when the key is absent or anything fails.
  static void GetValueAsync(const std::optional<std::string>& key, ValueCallback callback,
                            const std::string& default_value);
  /// `callback` (may be empty) gets true once the native side confirmed, false on a failure. A null
  /// value is stored as an empty text.
  static void SetValueAsync(const std::optional<std::string>& key, const std::optional<std::string>& value,
                            ResultCallback callback);
  /// Reads the key as `GetValueAsync` does, queued on the same per-key queue, but tells an absent key from
  /// a failure: `callback` gets Found with the deciphered value, Absent (empty value) when the store has no
  /// value under the key, or Failed (empty value) when the key is null, the native side is not there, the
  /// request cannot be handed over, no answer comes within `ASYNC_REPLY_TIMEOUT`, the native side answers
  /// with its failure reply "false", or the stored value does not decipher.
  static void ReadValueAsync(const std::optional<std::string>& key, ReadCallback callback);
  static void SaveFileAsync(const std::optional<std::string>& key, const std::string& path, ResultCallback callback);
  /// `callback` gets the path of the kept file, or nullopt.
  static void GetFilePathAsync(const std::optional<std::string>& key, PathCallback callback);
  static void RemoveFilePathAsync(const std::optional<std::string>& key, DoneCallback callback);

  /// The entry of native events: a JSON object {"key": event name, "value": payload}.
  void OnReceiveNativeEvent(const std::string& key_value_pair);
  bool ReceiveMessage(const std::string& method, const std::string& argument) override;

  void Awake() override;
  void Start() override;

  /// Makes the platform side; tests may replace it before the first component is created.
  static std::function<std::unique_ptr<IPipToolsNativeBridge>()>& BridgeFactory();

 private:
  void Init();
  static engine::Routine SetValuesFromAppConfig();
  /// The one read: asks the native side with `native_default` (what it answers for an absent key).
  static engine::Routine ReadRoutine(std::string key, std::string native_default, ReadCallback callback);
  static engine::Routine SetValueRoutine(std::string key, std::optional<std::string> value, ResultCallback callback);
  static engine::Routine FileRoutine(std::string key, std::string reply_operation, std::function<bool()> call,
                                     std::function<void(const std::optional<std::string>& value, bool answered)> done);
};

}  // namespace Pipwick
