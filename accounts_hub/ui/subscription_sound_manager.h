#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/ref.h"

namespace Pipwick::SubscriptionUI {

enum class SubscriptionSound { ButtonClick = 0, Cheer = 1, Wrong = 2 };

/// The settings of one hub sound: which sound it is, its clip, volume and pitch. Content gives one as
/// {"sound": "Cheer", "audioClip": "<clip>", "volume": 0.5, "pitch": 1}.
class SoundSO {
 public:
  SubscriptionSound sound = SubscriptionSound::ButtonClick;
  engine::AudioClip audioClip;
  float volume = 0.5f;
  float pitch = 1;

  SubscriptionSound Sound() const { return sound; }
  const engine::AudioClip& AudioClip() const { return audioClip; }
  float Volume() const { return volume; }
  float Pitch() const { return pitch; }

  /// Plays this entry through the hub's sound player.
  void Play() const;
};
bool ReadContentValue(const nlohmann::json& j, std::shared_ptr<SoundSO>& out);

/// The hub's own sound player. The first one registers itself as `instance`; a later one removes its own
/// component; the registered one clears `instance` when it goes.
///
/// A sound plays once, over any sound already playing, at its entry's volume and pitch, unless the entry is
/// missing, there is no sound player, the hub sounds are muted or all audio is paused: then nothing
/// sounds and nothing is logged.
class SubscriptionSoundManager : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<std::shared_ptr<SoundSO>> sounds;

  static SubscriptionSoundManager* instance();
  /// The first entry of `sounds` for `sound`.
  static void PlaySound(SubscriptionSound sound);
  static void PlaySound(const SoundSO* soundSO);

  void Awake() override;
  void OnDestroy() override;
  void Load(const engine::Values& values) override;
};

}  // namespace Pipwick::SubscriptionUI
