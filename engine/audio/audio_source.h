#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/game_object.h"

namespace engine {

/// One sound an `AudioSource` plays: its own clip or a one-shot.
struct AudioVoice {
  AudioClip clip;
  float volumeScale = 1;
  double delay = 0;     // real seconds until it sounds
  float position = 0;   // clip seconds played
  bool active = false;
  bool oneShot = false;
};

/// A sound player on a scene object. It plays one clip of its own (`Play`, `PlayDelayed`, looping or
/// once) and any number of one-shots on top (`PlayOneShot`). Playback runs in real time: the engine moves
/// every enabled source on by the unscaled frame time at the start of each frame, at `pitch` seconds of
/// clip per second (a pitch of 2 plays a clip in half its length). Disabling the source or deactivating its
/// object stops everything it plays.
///
/// Content values: "clip" (packaged clip name), "volume", "pitch", "loop", "playOnAwake",
/// "outputAudioMixerGroup" (mixer group name; empty routes to the master group).
class AudioSource : public Component {
 public:
  const AudioClip& clip() const { return clip_; }
  /// Replacing the clip stops the source's own clip (one-shots go on).
  void SetClip(const AudioClip& clip);
  float volume() const { return volume_; }
  /// Clamped to 0..1.
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  /// Clamped to -3..3; playback speed is its magnitude.
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  /// Read at the end of every pass through the clip, so it may change while the clip plays.
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake = false;
  std::string outputAudioMixerGroup;

  /// Starts the source's clip from its beginning (restarting it if it plays). Nothing without a clip or
  /// on a disabled source (one log line).
  void Play();
  /// As `Play`, but the clip sounds only after `delay` seconds of real time (at once for 0 or less).
  /// The source counts as playing from the call.
  void PlayDelayed(float delay);
  /// Plays `clip` once on top of whatever plays, at `volume` × `volumeScale`; it does not loop and does not
  /// change `clip()`. Nothing for an empty clip or a disabled source (one log line).
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
  /// Stops the source's clip and every one-shot.
  void Stop();
  /// Holds the source's clip and its one-shots where they are (a clip still waiting for its delay keeps
  /// the rest of it); nothing when nothing plays. `isPlaying` is false while paused.
  void Pause();
  /// Goes on from where `Pause` held the source; nothing when it is not paused.
  void UnPause();
  bool isPaused() const { return paused_; }
  /// True while the source's clip waits for its delay or sounds, or a one-shot sounds (not while paused).
  bool isPlaying() const;
  /// Position in the source's clip, in clip seconds (0 when it does not play).
  float time() const { return main_.active ? main_.position : 0; }

  /// Moves playback on by `seconds` of real time (the engine calls it every frame).
  void Advance(double seconds);

  /// The source's own clip, then its one-shots, as they play now.
  const AudioVoice& mainVoice() const { return main_; }
  const std::vector<AudioVoice>& oneShots() const { return one_shots_; }

  void Load(const Values& values) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool CanPlay(const char* operation) const;
  void StartSounding(const AudioVoice& voice);

  AudioClip clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool paused_ = false;
  AudioVoice main_;
  std::vector<AudioVoice> one_shots_;
};

}  // namespace engine
