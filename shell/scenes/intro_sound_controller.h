#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/ref.h"

/// Plays the intro clip on its source when it starts.
class IntroSoundController : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audioPlayer;
  engine::AudioClip intro;

  void Load(const engine::Values& values) override;
  void Start() override;
};
