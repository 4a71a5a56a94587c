#pragma once

#include "shell/audio/sound_controller.h"
#include "shell/audio/sounds.h"

namespace playground {

/// Plays one of a toy's sounds where the toy stands (positional at `x`); nothing without a sound player.
inline void PlayAt(Sounds sound, float volume, float x) {
  if (SoundController* player = SoundController::instance()) player->PlaySound(sound, volume, true, x);
}

/// Plays one of a toy's sounds on the shared source (not positional) at `volume`.
inline void PlayFlat(Sounds sound, float volume) {
  if (SoundController* player = SoundController::instance()) player->PlaySound(sound, volume);
}

}  // namespace playground
