/*
 * Simulates video playback as a small state machine that Update advances once per call: preparing
 * counts down frames, prepared allows playing, and playing adds the frame time until the clip's
 * length is reached. Play may come first; it then records the request and Update starts playback
 * once preparation is done. The clip table is shared by the players and emptied through
 * ProcessState.
 */
#include "engine/video/video_player.h"

#include <algorithm>
#include <map>

#include "engine/content.h"
#include "engine/process_state.h"
#include "engine/time.h"

namespace engine {
namespace {

std::map<std::string, VideoPlayer::Clip>& Clips() {
  static std::map<std::string, VideoPlayer::Clip> clips;
  return clips;
}
ProcessState::Registrar reset("engine::VideoPlayer", [] { Clips().clear(); });

}  // namespace

void VideoPlayer::SetClip(const std::string& url, Clip clip) { Clips()[url] = clip; }

void VideoPlayer::SetUrl(const std::string& url) {
  if (url == url_) return;
  url_ = url;
  playing_ = play_requested_ = preparing_ = prepared_ = false;
  time_ = 0;
}

void VideoPlayer::Prepare() {
  if (url_.empty() || prepared_ || preparing_) return;
  auto it = Clips().find(url_);
  // The clip is copied, so a later SetClip for this URL has no effect until the player prepares
  // again.
  clip_ = it != Clips().end() ? it->second : Clip{};
  preparing_ = true;
  frames_left_ = clip_.prepareFrames;
}

void VideoPlayer::Play() {
  if (url_.empty() || playing_) return;
  play_requested_ = true;
  if (!prepared_) {
    Prepare();
    return;
  }
  // Playing again after the end restarts from zero, while a paused clip goes on where it was.
  if (time_ >= clip_.length) time_ = 0;
  playing_ = true;
  started.Invoke();
}

void VideoPlayer::Pause() {
  playing_ = false;
  // Also withdraws a waiting request, so preparation goes on but does not lead to playback.
  play_requested_ = false;
}

void VideoPlayer::Stop() {
  playing_ = play_requested_ = preparing_ = prepared_ = false;
  time_ = 0;
}

void VideoPlayer::SetTime(double seconds) { time_ = std::clamp(seconds, 0.0, prepared_ ? clip_.length : 0.0); }

void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
  if (track == 0) muted_ = mute;
}

bool VideoPlayer::GetDirectAudioMute(int track) const { return track == 0 && muted_; }

void VideoPlayer::Load(const Values& values) {
  values.Get("url", url_);
  values.Get("playOnAwake", play_on_awake_);
}

void VideoPlayer::Start() {
  if (play_on_awake_) Play();
}

void VideoPlayer::Update() {
  // The count drops before the test, so prepareFrames of 0 or 1 both finish on the first Update.
  if (preparing_ && !clip_.neverStarts && --frames_left_ <= 0) {
    preparing_ = false;
    prepared_ = true;
    if (play_requested_) {
      play_requested_ = false;
      Play();
    }
    // The frame that completes preparation adds no time, so playback begins at the current
    // position.
    return;
  }
  if (!playing_) return;
  time_ += Time::deltaTime();
  if (time_ >= clip_.length) {
    time_ = clip_.length;
    // Cleared before the event, so a handler can call Play to loop; Play returns early while this
    // flag is set.
    playing_ = false;
    loopPointReached.Invoke();
  }
}

}  // namespace engine
