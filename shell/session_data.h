#pragma once

#include <string>

/// Values carried from one scene to the next for the rest of the run; never written to disk, so a value
/// set before the process ends is gone at the next launch. Three independent maps (int, float, text) keyed
/// by exact, case-sensitive text: one key can hold one value of each type at once.
///
/// Keys in use: "MinigameSeedPack" (int), the seed pack won in the bubble shooter, read and removed by the
/// house when it starts.
class SessionData {
 public:
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);

  /// True and the value when the key is present; otherwise false and 0, 0.0 or an empty text.
  static bool TryGetInt(const std::string& key, int& value);
  static bool TryGetFloat(const std::string& key, float& value);
  static bool TryGetString(const std::string& key, std::string& value);

  /// Remove the key from one map (absent keys are ignored), or from all three.
  static void UnsetInt(const std::string& key);
  static void UnsetFloat(const std::string& key);
  static void UnsetString(const std::string& key);
  static void UnsetAll(const std::string& key);
};
