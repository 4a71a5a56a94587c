#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// The maker's native tools library as installed on the simulated device, behind its Java class
/// `com.pipwick.tools.engine.EngineBridge`. It keeps a key-value store shared by the maker's apps on the
/// device, keeps files under keys, knows the device's app-set id and records what the app hands it.
///
/// Synchronous methods answer on the calling thread. Asynchronous ones run on the library's own thread and
/// answer with a text message to the scene object named by `setEventObjectName`, method
/// "OnReceiveNativeEvent", delivered on the main thread on a later frame:
///   {"key": "receivedAsyncValue", "value": "{\"operation\": ..., \"key\": ..., \"value\": ...}"}
/// Operations and their answers: getValueAsync → "get" with the stored value, or the default value when
/// the key is absent (no "value" when that default is null); setValueAsync → "set", removeValueAsync →
/// "remove", saveFileAsync → "file_get", deleteFileAsync → "file_remove", each with "true" or "false";
/// getFileDataAsync → "file_set" with the path of the kept file (no "value" when none is kept).
/// requestDeviceId answers {"key": "receivedDeviceAppSetId", "value": <id>}.
///
/// Everything the library keeps lives in the device folder, so it survives a restart of the app and is
/// seen by the maker's other apps (tests act as those apps through the static calls below).
class SimulatedToolsLibrary {
 public:
  static constexpr const char* BRIDGE_CLASS = "com.pipwick.tools.engine.EngineBridge";
  static constexpr const char* SHARED_STORE = "group.com.pipwick.shared";
  static constexpr const char* EVENT_METHOD = "OnReceiveNativeEvent";

  static void Install();
  /// A device without the library: its Java class is gone.
  static void Uninstall();

  // The shared store as another app of the maker reads and writes it (keys and values as stored).
  static void PutShared(const std::string& key, const std::string& value);
  static std::optional<std::string> GetShared(const std::string& key);
  static std::vector<std::pair<std::string, std::string>> SharedEntries();

  static std::string AppSetId();
  static void SetAppSetId(const std::string& id);
  /// What the app package declares (permission names and the like); containsDataInPackage looks here.
  static void SetPackageDeclarations(std::set<std::string> declarations);

  /// Failures the tests can switch on: writes that fail (answers "false", nothing stored), answers that
  /// never come, and reads that fail (getValueAsync answers "false", the library's failure reply).
  struct Faults {
    bool failWrites = false;
    bool dropReplies = false;
    bool failReads = false;
  };
  static void SetFaults(Faults faults);

  /// What the app handed to the library, in call order.
  struct Observed {
    std::string eventObjectName;
    bool initialized = false;
    bool debugMode = false;
    std::string productionAppId;
    std::string platformName;
    std::vector<std::string> trackedInstalls;
    std::vector<std::pair<std::string, std::string>> trackedClicks;
    std::vector<std::string> calls;  // method names, in call order
  };
  static Observed Seen();

  /// Blocks until the library's thread has answered everything asked so far.
  static void WaitIdle();
};

}  // namespace platform
