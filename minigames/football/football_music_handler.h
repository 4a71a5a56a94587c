#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/ref.h"

/// The football game's own soundtrack (single instance while it exists): a normal or an intense clip,
/// looping, whose volume fades by 0.01 a frame up to 1 or down to 0. A new fade replaces the running one.
///
/// Content fields: "musicSource" (the source, on this object when missing), "normalSoundtrack",
/// "intenseSoundtrack" (clips).
class FootballMusicHandler : public engine::Component {
 public:
  static constexpr float STEP = 0.01f;
  static FootballMusicHandler* instance();

  engine::Ref<engine::AudioSource> musicSource;
  engine::AudioClip normalSoundtrack;
  engine::AudioClip intenseSoundtrack;

  /// Plays the intense or the normal soundtrack, looping.
  void SetUp(bool intense);
  void StartFadeIn() { fade_ = 1; }
  void StartFadeOut() { fade_ = -1; }
  /// +1 while fading in, −1 while fading out, 0 otherwise.
  int fade() const { return fade_; }

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int fade_ = 0;
};
