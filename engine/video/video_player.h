#pragma once

#include <memory>
#include <string>

#include "engine/event.h"
#include "engine/game_object.h"

namespace engine {

class RenderTexture;

/// Plays a video from a URL into a render texture, as the platform's video player does: set the URL,
/// prepare, play, pause, stop, the playing flag, the time and length in seconds, the frame size, the target
/// texture, the mute of direct audio track 0 (its sound goes straight to the output, so the global audio
/// pause does not silence it), and the notifications `started` (the first frame of a playback is ready)
/// and `loopPointReached` (the end; playback stops there).
///
/// The headless stand-in decodes nothing. What a URL holds comes from a table that tests fill
/// (`SetClip`); a URL that is not in it is a 30 s clip of 1280 × 720. Preparing takes `prepareFrames`
/// frames; a clip marked `neverStarts` never finishes preparing. While playing, the time follows the
/// frame time. `Play` before preparing has finished prepares first and starts when ready.
///
/// Content type "VideoPlayer"; values "url", "playOnAwake" (default false).
class VideoPlayer : public Component {
 public:
  struct Clip {
    double length = 30;
    int width = 1280;
    int height = 720;
    int prepareFrames = 3;
    bool neverStarts = false;
  };
  /// What `url` holds for every player of this process.
  static void SetClip(const std::string& url, Clip clip);

  Event<> started;
  Event<> loopPointReached;

  const std::string& url() const { return url_; }
  /// A new URL stops what plays and forgets the preparation.
  void SetUrl(const std::string& url);
  void Prepare();
  bool isPrepared() const { return prepared_; }
  void Play();
  void Pause();
  void Stop();
  bool isPlaying() const { return playing_; }
  double time() const { return time_; }
  /// Seeks: the time, clamped to 0..length.
  void SetTime(double seconds);
  /// Seconds; 0 until prepared.
  double length() const { return prepared_ ? clip_.length : 0; }
  /// The frame size in pixels; 0 until prepared.
  int width() const { return prepared_ ? clip_.width : 0; }
  int height() const { return prepared_ ? clip_.height : 0; }
  std::shared_ptr<RenderTexture> targetTexture;
  void SetDirectAudioMute(int track, bool mute);
  bool GetDirectAudioMute(int track) const;

  void Load(const Values& values) override;
  void Start() override;
  void Update() override;

 private:
  std::string url_;
  Clip clip_;
  bool preparing_ = false;
  bool prepared_ = false;
  bool play_requested_ = false;
  bool playing_ = false;
  bool play_on_awake_ = false;
  bool muted_ = false;
  int frames_left_ = 0;
  double time_ = 0;
};

}  // namespace engine
