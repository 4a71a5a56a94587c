/*
 * Plays a source's own clip and its one-shots as voices, each a position that Advance moves
 * towards the clip's length. Play and PlayOneShot set voices up, StartSounding records a voice
 * once at the moment it becomes audible, and Advance wraps or ends it. Enabling registers the
 * source with Audio, and disabling stops all voices before it unregisters. A single paused flag
 * holds the clip and the one-shots together.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/content.h"
#include "engine/log.h"

namespace engine {

void AudioSource::SetClip(const AudioClip& clip) {
  // Setting the clip that is already set must not cut it off, so only a real change drops the
  // voice.
  if (clip == clip_) return;
  clip_ = clip;
  main_ = AudioVoice{};
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(pitch, -3.0f, 3.0f); }

bool AudioSource::CanPlay(const char* operation) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource::") + operation + ": can not play a disabled audio source" +
               (gameObject() ? " on " + gameObject()->name() : ""));
  return false;
}

void AudioSource::StartSounding(const AudioVoice& voice) { Audio::Record(Audio::Describe(*this, voice)); }

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float delay) {
  if (!clip_ || !CanPlay("Play")) return;
  paused_ = false;
  // The voice is active even while it waits, which makes isPlaying true from the call on. With a
  // delay above 0 the recording is left to Advance.
  main_ = AudioVoice{clip_, 1, delay > 0 ? delay : 0, 0, true, false};
  if (main_.delay <= 0) StartSounding(main_);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (!clip) {
    Log::Warning("AudioSource::PlayOneShot: no clip" + (gameObject() ? " on " + gameObject()->name() : std::string()));
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  one_shots_.push_back(AudioVoice{clip, volumeScale < 0 ? 0 : volumeScale, 0, 0, true, true});
  StartSounding(one_shots_.back());
}

void AudioSource::Stop() {
  main_ = AudioVoice{};
  one_shots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  if (main_.active || !one_shots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (main_.active || !one_shots_.empty()); }

void AudioSource::Advance(double seconds) {
  if (seconds <= 0 || paused_) return;
  float speed = pitch_ < 0 ? -pitch_ : pitch_;
  if (main_.active) {
    double run = seconds;
    if (main_.delay > 0) {
      main_.delay -= seconds;
      // Time left over once the delay has run out goes into the clip: a delay of 0.25 s and a step
      // of 0.375 s play the first 0.125 s in the same call.
      run = main_.delay < 0 ? -main_.delay : 0;
      if (main_.delay <= 0) {
        main_.delay = 0;
        StartSounding(main_);
      }
    }
    if (main_.active && main_.delay <= 0 && run > 0) {
      float length = main_.clip.length();
      main_.position += static_cast<float>(run) * speed;
      if (main_.position >= length) {
        // A clip of length 0 ends even when looping, because subtracting 0 would keep the loop
        // below running for ever.
        if (loop_ && length > 0) {
          while (main_.position >= length) main_.position -= length;
        } else {
          main_ = AudioVoice{};
        }
      }
    }
  }
  // One-shots have neither delay nor loop, so they run straight to their length and are then
  // removed.
  for (auto& v : one_shots_) v.position += static_cast<float>(seconds) * speed;
  one_shots_.erase(std::remove_if(one_shots_.begin(), one_shots_.end(),
                                  [](const AudioVoice& v) { return v.position >= v.clip.length(); }),
                   one_shots_.end());
}

void AudioSource::Load(const Values& values) {
  AudioClip clip;
  if (values.Get("clip", clip)) clip_ = clip;
  float f = 0;
  // Volume and pitch go through their setters so that content values get the same clamping as
  // values set by code.
  if (values.Get("volume", f)) SetVolume(f);
  if (values.Get("pitch", f)) SetPitch(f);
  values.Get("loop", loop_);
  values.Get("playOnAwake", playOnAwake);
  values.Get("outputAudioMixerGroup", outputAudioMixerGroup);
  if (!outputAudioMixerGroup.empty() && !AudioMixer::Main().HasGroup(outputAudioMixerGroup))
    Log::Warning("AudioSource: unknown mixer group " + outputAudioMixerGroup + ", routed to Master");
}

void AudioSource::OnEnable() {
  Audio::Register(this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Audio::Unregister(this);
}

void AudioSource::OnDestroy() { Audio::Unregister(this); }

}  // namespace engine
