#pragma once

#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/ref.h"

/// Sits on every sound object: once its source has been heard playing and has stopped, the object
/// removes itself. Disabled on looping sound objects, which live until they are stopped.
class SoundSource : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> source;
  bool canDestroy = false;

  void Load(const engine::Values& values) override;
  void Update() override;
};
