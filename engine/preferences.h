#pragma once

#include <string>

namespace engine {

/// The platform's key-value preferences: ints, floats and strings under string keys, kept in a file of
/// their own folder (beside, not inside, the persistent data folder). Changes are held in memory and
/// written by `Save`, which the engine also calls on pause and quit.
class Preferences {
 public:
  static void SetFolder(const std::string& folder);
  static std::string Folder();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Writes the preferences file if anything changed; false if the write failed.
  static bool Save();
};

}  // namespace engine
