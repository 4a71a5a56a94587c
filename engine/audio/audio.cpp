/*
 * Keeps the list of registered sources and the record of what started sounding, both in one static
 * state that a process reset replaces. The first `Register` hooks `Advance` to the start of each
 * frame, and `Advance` then moves the sources on by unscaled time. `Describe` turns a source and
 * one of its voices into a `PlayedSound`; `Sounding` builds such entries afresh, while `Record`
 * appends one to the history.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/time.h"

namespace engine {
namespace {

struct AudioState {
  std::vector<Ref<AudioSource>> sources;
  std::vector<PlayedSound> history;
  bool logging = false;
  // Whether the frame hook is in place. It must fall back to false when the engine drops its
  // hooks, or the next `Register` would add none and no source would advance.
  bool hooked = false;
};
AudioState& State() {
  static AudioState s;
  return s;
}
// After the engine's own reset, which drops the frame hook and every source.
ProcessState::Registrar reset("engine::Audio", [] { State() = AudioState(); });

}  // namespace

PlayedSound Audio::Describe(const AudioSource& source, const AudioVoice& voice) {
  PlayedSound p;
  p.clip = voice.clip.name();
  p.object = source.gameObject() ? source.gameObject()->name() : "";
  p.group = source.outputAudioMixerGroup;
  p.volume = source.volume() * voice.volumeScale;
  p.gain = AudioMixer::Main().Gain(source.outputAudioMixerGroup);
  p.pitch = source.pitch();
  // A one-shot counts as not looping even when its source loops.
  p.loop = !voice.oneShot && source.loop();
  p.oneShot = voice.oneShot;
  p.position = source.transform() ? source.transform()->position() : Vector3{};
  p.time = Time::unscaledTime();
  return p;
}

const std::vector<PlayedSound>& Audio::History() { return State().history; }

void Audio::ClearHistory() { State().history.clear(); }

std::vector<PlayedSound> Audio::Sounding() {
  std::vector<PlayedSound> out;
  for (auto& ref : State().sources) {
    AudioSource* s = ref.get();
    if (!s || s->isPaused()) continue;
    // A main voice still waiting out its delay is left out; one-shots are listed without such a
    // check.
    if (s->mainVoice().active && s->mainVoice().delay <= 0) out.push_back(Describe(*s, s->mainVoice()));
    for (auto& v : s->oneShots()) out.push_back(Describe(*s, v));
  }
  return out;
}

void Audio::SetLogging(bool on) { State().logging = on; }

bool Audio::Logging() { return State().logging; }

void Audio::Advance(double seconds) {
  if (AudioListener::pause()) return;
  auto sources = State().sources;  // a source may stop or disable others
  for (auto& ref : sources)
    if (AudioSource* s = ref.get()) s->Advance(seconds);
  // Cleans the live list, not the copy, so sources registered during the loop stay; they first
  // advance on the next call.
  auto& live = State().sources;
  live.erase(std::remove_if(live.begin(), live.end(), [](const Ref<AudioSource>& r) { return !r; }), live.end());
}

void Audio::Register(AudioSource* source) {
  auto& s = State();
  if (!s.hooked) {
    s.hooked = true;
    Engine::preFrame().Add([] { Audio::Advance(Time::unscaledDeltaTime()); });
  }
  // A source listed twice would advance twice per frame, so registering it again changes nothing.
  for (auto& r : s.sources)
    if (r.get() == source) return;
  s.sources.push_back(source);
}

void Audio::Unregister(AudioSource* source) {
  auto& list = State().sources;
  list.erase(std::remove_if(list.begin(), list.end(), [source](const Ref<AudioSource>& r) { return !r || r.get() == source; }),
             list.end());
}

void Audio::Record(PlayedSound sound) {
  if (State().logging) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "volume %.2f, gain %.2f, pitch %.3f, x %.2f", sound.volume, sound.gain,
                  sound.pitch, sound.position.x);
    // Must come before the move below, which empties `sound`. A line reads like "Audio: Board
    // plays Hit once (volume 0.50, gain 1.00, pitch 1.000, x 0.00, group Master)".
    Log::Info("Audio: " + sound.object + " plays " + sound.clip + (sound.oneShot ? " once" : sound.loop ? " looping" : "") +
              " (" + numbers + ", group " + (sound.group.empty() ? "Master" : sound.group) + ")");
  }
  State().history.push_back(std::move(sound));
}

}  // namespace engine
