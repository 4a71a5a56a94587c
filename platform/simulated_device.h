#pragma once

#include <string>

namespace platform {

/// The Android device the game runs on, as far as the native libraries see it: the engine's Java player
/// class with the current activity, that activity's application context, and a storage folder that belongs
/// to the device rather than to this app (shared by the maker's apps).
class SimulatedDevice {
 public:
  /// The engine's Java player class; its static field "currentActivity" is the running activity.
  static constexpr const char* ENGINE_PLAYER_CLASS = "com.pawlings.engine.EnginePlayer";
  static constexpr const char* ACTIVITY_CLASS = "android.app.Activity";
  static constexpr const char* CONTEXT_CLASS = "android.content.Context";

  /// Registers every simulated Java class of the device (the engine player and the maker's libraries).
  /// The Java runtime calls this on first use and after a process reset.
  static void InstallClasses();

  /// Without an activity, "currentActivity" reads as null (tests of a bridge that cannot set up).
  static void SetActivityAvailable(bool available);

  /// Device storage outside the app's own data: the folder "device" beside the persistent data folder.
  static std::string Folder();
};

}  // namespace platform
