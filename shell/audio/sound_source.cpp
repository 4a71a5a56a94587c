/*
 * Silence before the first playback is told from silence after it by a flag that a playing frame
 * sets, so the object goes in the first silent frame after that.
 */
#include "shell/audio/sound_source.h"

#include "engine/content.h"

void SoundSource::Load(const engine::Values& values) {
  values.Get("source", source);
  values.Get("canDestroy", canDestroy);
}

void SoundSource::Update() {
  if (source && source->isPlaying()) {
    canDestroy = true;
  } else if (canDestroy) {
    engine::Destroy(gameObject());
  }
}
