#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class AudioSource;
struct AudioVoice;

/// One voice that started sounding: a source's clip or one of its one-shots.
struct PlayedSound {
  std::string clip;
  std::string object;  // name of the source's object
  std::string group;   // mixer group, empty for the master group
  float volume = 1;    // the source's volume × the one-shot's scale, before the mixer
  float gain = 1;      // the mixer's linear gain for the group when it started
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  Vector3 position;    // world position of the source's object
  double time = 0;     // unscaled seconds since start when it started sounding
};

/// The audio system: drives every enabled `AudioSource` once per frame and records what is heard, so that
/// tests can read it and the host can print it.
class Audio {
 public:
  /// Every voice that started sounding since the process started (or the last `ClearHistory`), in order.
  static const std::vector<PlayedSound>& History();
  static void ClearHistory();
  /// The voices sounding right now (delayed clips not yet), by source in enabling order.
  static std::vector<PlayedSound> Sounding();

  /// When on, every voice that starts sounding also writes one engine log line "Audio: ...".
  static void SetLogging(bool on);
  static bool Logging();

  /// Moves every enabled source on by `seconds` of real time. The engine calls it at the start of every
  /// frame with the unscaled frame time.
  static void Advance(double seconds);

  // Used by AudioSource.
  static void Register(AudioSource* source);
  static void Unregister(AudioSource* source);
  static void Record(PlayedSound sound);
  static PlayedSound Describe(const AudioSource& source, const AudioVoice& voice);
};

}  // namespace engine
