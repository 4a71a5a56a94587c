#pragma once

namespace engine {

/// The global listener: one volume over everything the application plays (1 = as mixed, 0 = silent).
/// Services that hand the screen and the speakers to something else (an ad) turn it down meanwhile.
class AudioListener {
 public:
  static float volume();
  /// Clamped to 0..1.
  static void SetVolume(float volume);

  /// The global pause: while set, no source moves on (what plays holds where it is and resumes when the
  /// pause ends). Services that show something with sound of its own (a video) pause the game's audio.
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace engine
