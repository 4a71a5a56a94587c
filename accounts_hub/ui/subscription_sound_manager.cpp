/*
 * Plays hub sounds through one registered manager, kept in a static reference that the static
 * `PlaySound` methods look up on each call. A request by enum value searches the manager's entries
 * and passes the match to the overload that checks muting and drives the audio source. Entries are
 * parsed from JSON by `ReadContentValue`. `Awake` has to run before a request can sound.
 */
#include "accounts_hub/ui/subscription_sound_manager.h"

#include "accounts_hub/hub_data/subscription_utils.h"
#include "engine/audio/audio_listener.h"
#include "engine/content.h"
#include "engine/process_state.h"

namespace Pipwick::SubscriptionUI {
namespace {

engine::Ref<SubscriptionSoundManager>& Instance() {
  static engine::Ref<SubscriptionSoundManager> manager;
  return manager;
}
// The static outlives the component's scene, so a reset callback is registered to empty it.
engine::ProcessState::Registrar reset("SubscriptionSoundManager", [] { Instance() = nullptr; });

}  // namespace

bool ReadContentValue(const nlohmann::json& j, std::shared_ptr<SoundSO>& out) {
  if (!j.is_object()) return false;
  // Filled aside and moved to `out` at the end, so a failed read leaves `out` untouched. Absent
  // keys keep their defaults: {"sound": 1} gives Cheer at volume 0.5 and pitch 1.
  auto so = std::make_shared<SoundSO>();
  if (auto it = j.find("sound"); it != j.end()) {
    // A sound may be given by name or by number; another value, such as 3, rejects the whole
    // entry.
    if (*it == "ButtonClick" || *it == 0)
      so->sound = SubscriptionSound::ButtonClick;
    else if (*it == "Cheer" || *it == 1)
      so->sound = SubscriptionSound::Cheer;
    else if (*it == "Wrong" || *it == 2)
      so->sound = SubscriptionSound::Wrong;
    else
      return false;
  }
  if (auto it = j.find("audioClip"); it != j.end() && !engine::ReadContentValue(*it, so->audioClip)) return false;
  if (auto it = j.find("volume"); it != j.end()) {
    if (!it->is_number()) return false;
    so->volume = it->get<float>();
  }
  if (auto it = j.find("pitch"); it != j.end()) {
    if (!it->is_number()) return false;
    so->pitch = it->get<float>();
  }
  out = std::move(so);
  return true;
}

void SoundSO::Play() const { SubscriptionSoundManager::PlaySound(this); }

SubscriptionSoundManager* SubscriptionSoundManager::instance() { return Instance().get(); }

void SubscriptionSoundManager::PlaySound(SubscriptionSound sound) {
  auto* manager = instance();
  if (!manager) return;
  for (auto& entry : manager->sounds)
    if (entry && entry->sound == sound) {
      PlaySound(entry.get());
      return;
    }
}

void SubscriptionSoundManager::PlaySound(const SoundSO* soundSO) {
  auto* manager = instance();
  if (!soundSO || !manager || !manager->audioSource) return;
  if (SubscriptionUtils::SubscriptionSoundsMuted() || engine::AudioListener::pause()) return;
  auto* source = manager->audioSource.get();
  // The source is shared by the entries, so volume and pitch are set again for each play.
  source->SetVolume(soundSO->volume);
  source->SetPitch(soundSO->pitch);
  source->PlayOneShot(soundSO->audioClip);
}

void SubscriptionSoundManager::Awake() {
  if (Instance() && Instance().get() != this) {
    engine::Destroy(this);
    return;
  }
  Instance() = this;
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void SubscriptionSoundManager::OnDestroy() {
  // A duplicate that goes away must not clear the reference to the registered manager.
  if (Instance().get() == this) Instance() = nullptr;
}

void SubscriptionSoundManager::Load(const engine::Values& v) {
  v.Get("audioSource", audioSource);
  v.Get("sounds", sounds);
}

}  // namespace Pipwick::SubscriptionUI
