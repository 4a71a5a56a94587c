#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/process_state.h"

namespace engine {
namespace {

float& Volume() {
  static float volume = 1;
  return volume;
}
ProcessState::Registrar reset("engine::AudioListener", [] { Volume() = 1; }, 200);

}  // namespace

float AudioListener::volume() { return Volume(); }
void AudioListener::SetVolume(float volume) { Volume() = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace engine
