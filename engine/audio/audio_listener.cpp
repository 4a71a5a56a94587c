/*
 * Keeps the listener volume and the global pause flag in function-local statics, so they exist
 * before the first use, even from another static initializer, and a process reset puts both back
 * to 1 and unpaused.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/process_state.h"

namespace engine {
namespace {

float& Volume() {
  static float volume = 1;
  return volume;
}
bool& Paused() {
  static bool paused = false;
  return paused;
}
ProcessState::Registrar reset("engine::AudioListener", [] {
  Volume() = 1;
  Paused() = false;
}, 200);

}  // namespace

float AudioListener::volume() { return Volume(); }
void AudioListener::SetVolume(float volume) { Volume() = std::clamp(volume, 0.0f, 1.0f); }
bool AudioListener::pause() { return Paused(); }
void AudioListener::SetPause(bool paused) { Paused() = paused; }

}  // namespace engine
