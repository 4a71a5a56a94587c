/*
 * Turns an effect, a clip list or a single clip into a playing audio source. An effect is first
 * resolved to its table row and a clip is chosen from it; the clip then goes to the shared source
 * as a one-shot or onto a new sound object. Loops also get a sound object, but are recorded in
 * `loopingSounds`, where a later stop finds them by effect name. A step that fails returns null
 * before anything plays, and the callers pass that null on. `instance()` finds a player only after
 * its `Awake` has run.
 */
#include "shell/audio/sound_controller.h"

#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "shell/audio/sound_source.h"

namespace {
// Built on first use, so it exists however early during static initialisation it is asked for.
engine::Ref<SoundController>& Instance() {
  static engine::Ref<SoundController> instance;
  return instance;
}
// The static outlives any one scene, so its clearing is registered with the engine's process
// state.
engine::ProcessState::Registrar reset("SoundController", [] { Instance() = nullptr; });

float RandomPitch() { return engine::Random::Range(SoundController::MIN_PITCH, SoundController::MAX_PITCH); }
}  // namespace

SoundController* SoundController::instance() { return Instance().get(); }

void SoundController::Load(const engine::Values& values) {
  values.Get("source", source);
  values.Get("soundPrefab", soundPrefab);
  values.Get("sounds", sounds);
}

void SoundController::Awake() {
  loopingSounds.clear();
  // The latest player to wake takes the slot, even if an earlier one still holds it.
  Instance() = this;
}

void SoundController::OnDestroy() {
  // If a newer player has already taken the slot, the old one's destruction must not clear it.
  if (Instance().get() == this) Instance() = nullptr;
}

// A non-null result has at least one clip, which the random draws and `clips[0]` in the callers
// rely on. It points into `sounds`, so it holds only while that vector is unchanged.
const Sound* SoundController::Row(Sounds sound, const char* operation) const {
  int index = static_cast<int>(sound);
  const std::string& name = SoundsName(sound);
  std::string label = name.empty() ? std::to_string(index) : name;
  if (index < 0 || index >= static_cast<int>(sounds.size())) {
    engine::Log::Warning(std::string("SoundController::") + operation + ": the effect table has no row for " + label);
    return nullptr;
  }
  const Sound& row = sounds[index];
  if (row.clips.empty()) {
    engine::Log::Warning(std::string("SoundController::") + operation + ": the row for " + label + " has no clips");
    return nullptr;
  }
  return &row;
}

// `soundSource` is written only on success, and even then may be null when the template lacks that
// component; callers therefore start it at null and test it before use.
engine::AudioSource* SoundController::MakeSoundObject(float positionX, const char* operation, SoundSource** soundSource) {
  if (!soundPrefab) {
    engine::Log::Warning(std::string("SoundController::") + operation + ": no sound-object template");
    return nullptr;
  }
  engine::GameObject* go = engine::Content::Instantiate(soundPrefab, {positionX, SOUND_Y, SOUND_Z});
  if (!go) return nullptr;
  go->transform()->SetRotation(engine::Quaternion::Identity());
  auto* src = go->GetComponent<engine::AudioSource>();
  if (!src) {
    engine::Log::Warning(std::string("SoundController::") + operation + ": the sound-object template has no audio source");
    // The object is already in the scene and no caller receives a pointer to it, so it has to be
    // removed here.
    engine::Destroy(go);
    return nullptr;
  }
  *soundSource = go->GetComponent<SoundSource>();
  return src;
}

engine::AudioSource* SoundController::PlaySound(Sounds sound, float volume, bool isSpatial, float positionX, float delay) {
  const Sound* row = Row(sound, "PlaySound");
  if (!row) return nullptr;
  return PlaySound(row->clips, volume, isSpatial, positionX, delay);
}

engine::AudioSource* SoundController::PlaySound(const std::vector<engine::AudioClip>& clips, float volume,
                                                bool isSpatial, float positionX, float delay) {
  if (clips.empty()) {
    engine::Log::Warning("SoundController::PlaySound: no clips to choose from");
    return nullptr;
  }
  // The upper end is excluded: three clips give index 0, 1 or 2. The clip is drawn before the
  // pitch, an order that seeded runs depend on.
  const engine::AudioClip& clip = clips[engine::Random::Range(0, static_cast<int>(clips.size()))];
  return PlaySound(clip, volume, isSpatial, positionX, delay);
}

engine::AudioSource* SoundController::PlaySound(const engine::AudioClip& clip, float volume, bool isSpatial,
                                                float positionX, float delay) {
  if (!clip) {
    engine::Log::Warning("SoundController::PlaySound: no clip to play");
    return nullptr;
  }
  if (isSpatial) {
    SoundSource* soundSource = nullptr;
    engine::AudioSource* src = MakeSoundObject(positionX, "PlaySound", &soundSource);
    if (!src) return nullptr;
    src->SetPitch(RandomPitch());
    src->SetVolume(volume);
    src->SetClip(clip);
    if (delay > 0) {
      src->PlayDelayed(delay);
    } else {
      src->Play();
      // Set only for a sound that has already started; a delayed one is silent at first and has to
      // outlast that wait.
      if (soundSource) soundSource->canDestroy = true;
    }
    return src;
  }
  if (!source) {
    engine::Log::Warning("SoundController::PlaySound: no shared source");
    return nullptr;
  }
  // The pitch is a setting of the shared source and would carry over from the previous effect, so
  // it is set before each one-shot, while the volume is passed with the call.
  source->SetPitch(RandomPitch());
  source->PlayOneShot(clip, volume);
  return source.get();
}

engine::AudioSource* SoundController::PlaySoundCustomPitch(const engine::AudioClip& clip, float customPitch, float delay,
                                                           float positionX) {
  if (!clip) {
    engine::Log::Warning("SoundController::PlaySoundCustomPitch: no clip to play");
    return nullptr;
  }
  SoundSource* soundSource = nullptr;
  engine::AudioSource* src = MakeSoundObject(positionX, "PlaySoundCustomPitch", &soundSource);
  if (!src) return nullptr;
  src->SetPitch(customPitch);
  src->SetClip(clip);
  if (delay > 0) {
    src->PlayDelayed(delay);
  } else {
    src->Play();
    if (soundSource) soundSource->canDestroy = true;
  }
  return src;
}

engine::AudioSource* SoundController::PlaySoundCustomPitch(Sounds sound, float customPitch) {
  const Sound* row = Row(sound, "PlaySoundCustomPitch");
  if (!row) return nullptr;
  if (!source) {
    engine::Log::Warning("SoundController::PlaySoundCustomPitch: no shared source");
    return nullptr;
  }
  source->SetPitch(customPitch);
  // `Row` has refused an empty clip list, so index 0 exists. Nothing random is drawn on this path.
  source->PlayOneShot(row->clips[0], 1);
  return source.get();
}

engine::AudioSource* SoundController::StartLoop(const engine::AudioClip& clip, float positionX, float volume,
                                                std::string identifier) {
  if (!clip) {
    engine::Log::Warning("SoundController::PlayLoopSound: no clip to play");
    return nullptr;
  }
  SoundSource* soundSource = nullptr;
  engine::AudioSource* src = MakeSoundObject(positionX, "PlayLoopSound", &soundSource);
  if (!src) return nullptr;
  if (soundSource) soundSource->SetEnabled(false);  // a loop never removes itself
  src->SetClip(clip);
  src->SetPitch(RandomPitch());
  src->SetLoop(true);
  src->SetVolume(volume);
  src->Play();
  // Recorded last, so a failed start leaves no entry. Entries keep their start order, which is why
  // a stop hits the oldest loop of an effect.
  loopingSounds.push_back({src, std::move(identifier)});
  return src;
}

engine::AudioSource* SoundController::PlayLoopSound(Sounds sound, bool /*isSpatial*/, float positionX, float volume) {
  const Sound* row = Row(sound, "PlayLoopSound");
  if (!row) return nullptr;
  const engine::AudioClip& clip = row->clips[engine::Random::Range(0, static_cast<int>(row->clips.size()))];
  return StartLoop(clip, positionX, volume, SoundsName(sound));
}

engine::AudioSource* SoundController::PlayLoopSound(const engine::AudioClip& clip, bool /*isSpatial*/, float positionX,
                                                    float volume) {
  return StartLoop(clip, positionX, volume, "");
}

void SoundController::StopLoopSound(Sounds sound) {
  const std::string& name = SoundsName(sound);
  // Bare-clip loops are recorded under the empty name; without this return, an effect with no name
  // would match and stop one of them.
  if (name.empty()) return;
  for (auto it = loopingSounds.begin(); it != loopingSounds.end(); ++it) {
    if (it->identifier != name) continue;
    // Taken out before the erase invalidates `it`. It is null when the object has already gone,
    // and then only the entry is removed.
    engine::AudioSource* src = it->src.get();
    loopingSounds.erase(it);
    if (src) engine::Destroy(src->gameObject());
    return;
  }
}
