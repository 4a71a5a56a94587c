#pragma once

#include <optional>
#include <string>

namespace Pipwick::Tools {

/// Helpers of the native tools bridge: the Java class and the records of its native events.
class Utils {
 public:
  static constexpr const char* ANDROID_NATIVE_BRIDGE_CLASS = "com.pipwick.tools.engine.EngineBridge";

  /// One native event: its name and its payload text.
  struct PipToolsEventData {
    std::optional<std::string> key;
    std::optional<std::string> value;
  };

  /// One reply of the native side to an asynchronous operation. The operation texts below are the ones the
  /// native side sends; the two file texts are crossed with their names (a saved file is answered with
  /// "file_get", a read file with "file_set").
  struct PipToolsAsyncData {
    static constexpr const char* EVENT_GET = "get";
    static constexpr const char* EVENT_SET = "set";
    static constexpr const char* EVENT_REMOVE = "remove";
    static constexpr const char* EVENT_FILE_SET = "file_get";
    static constexpr const char* EVENT_FILE_GET = "file_set";
    static constexpr const char* EVENT_FILE_REMOVE = "file_remove";

    std::string operation;
    std::string key;
    std::optional<std::string> value;  // nullopt when the reply carries none
  };

  /// Reads a native event {"key": ..., "value": ...}; nullopt when the text is not a JSON object. A member
  /// that is missing or null reads as nullopt; a payload that is itself JSON is kept as its text.
  static std::optional<PipToolsEventData> ParseEventJson(const std::string& key_value_pair);
  /// Reads a reply {"operation", "key", "value"}; nullopt when it is not a JSON object.
  static std::optional<PipToolsAsyncData> ParseAsyncJson(const std::string& text);
};

}  // namespace Pipwick::Tools
