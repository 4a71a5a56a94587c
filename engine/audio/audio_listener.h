#pragma once

namespace engine {

/// The global listener: one volume over everything the application plays (1 = as mixed, 0 = silent).
/// Services that hand the screen and the speakers to something else (an ad) turn it down meanwhile.
class AudioListener {
 public:
  static float volume();
  /// Clamped to 0..1.
  static void SetVolume(float volume);
};

}  // namespace engine
