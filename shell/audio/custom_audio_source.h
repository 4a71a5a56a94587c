#pragma once

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ref.h"

/// A running looping effect of the sound player: its sound object's source and the member name of the
/// effect it plays (empty for a loop started from a bare clip, which only its owner can stop).
struct CustomAudioSource {
  engine::Ref<engine::AudioSource> src;
  std::string identifier;
};
