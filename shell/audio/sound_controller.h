#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "shell/audio/custom_audio_source.h"
#include "shell/audio/sound.h"
#include "shell/audio/sounds.h"

/// The scene's sound-effect player, reached through `instance()`. Effects play as one-shots on the shared
/// flat `source`, or on short-lived sound objects made from `soundPrefab` along the scene's x axis; loops
/// are sound objects kept until `StopLoopSound`. Every effect draws one clip of its row at random and,
/// unless a pitch is given, a pitch uniformly in [0.95, 1.05].
///
/// Every play operation returns the source that plays, or null when nothing plays: an effect whose row is
/// missing from `sounds` or has no clip, an empty clip, or a sound object that cannot be made. Each such
/// case writes one log line.
class SoundController : public engine::Component {
 public:
  static constexpr float MIN_PITCH = 0.95f;
  static constexpr float MAX_PITCH = 1.05f;
  /// Where sound objects stand: (x, SOUND_Y, SOUND_Z).
  static constexpr float SOUND_Y = 2.2f;
  static constexpr float SOUND_Z = -6;

  /// The player of the current scene, or null.
  static SoundController* instance();

  engine::Ref<engine::AudioSource> source;
  /// The sound-object template: an object with an `AudioSource` and a `SoundSource`.
  engine::Prefab soundPrefab;
  /// The effect table; row i belongs to `Sounds` member i.
  std::vector<Sound> sounds;
  std::vector<CustomAudioSource> loopingSounds;

  /// One clip of the effect's row, played as the clip overload does. Interface sounds use the defaults;
  /// house objects pass spatial with their own x.
  engine::AudioSource* PlaySound(Sounds sound, float volume = 1, bool isSpatial = false, float positionX = 0,
                                 float delay = 0);
  /// One clip drawn from `clips`, played as the clip overload does.
  engine::AudioSource* PlaySound(const std::vector<engine::AudioClip>& clips, float volume = 1, bool isSpatial = false,
                                 float positionX = 0, float delay = 0);
  /// Spatial: a new sound object at (positionX, 2.2, -6) with a random pitch and `volume`, started after
  /// `delay` seconds when that is positive, else at once (and then free to remove itself when done); returns
  /// the object's source. Flat: a one-shot on the shared source at `volume` with a random pitch (`delay` and
  /// `positionX` unused); returns the shared source.
  engine::AudioSource* PlaySound(const engine::AudioClip& clip, float volume = 1, bool isSpatial = false,
                                 float positionX = 0, float delay = 0);
  /// A spatial one-shot at exactly `customPitch`, at the template's volume.
  engine::AudioSource* PlaySoundCustomPitch(const engine::AudioClip& clip, float customPitch, float delay = 0,
                                            float positionX = 0);
  /// The row's first clip as a flat one-shot at volume 1, the shared source set to `customPitch`.
  engine::AudioSource* PlaySoundCustomPitch(Sounds sound, float customPitch);
  /// A looping sound object at (positionX, 2.2, -6) (always positional: `isSpatial` is not used), one clip
  /// of the row, random pitch, at `volume`; registered under the effect's member name.
  engine::AudioSource* PlayLoopSound(Sounds sound, bool isSpatial, float positionX, float volume);
  /// The same for a bare clip, registered without a name: only the returned source can stop it.
  engine::AudioSource* PlayLoopSound(const engine::AudioClip& clip, bool isSpatial, float positionX, float volume);
  /// Removes the first loop registered under the effect's member name and destroys its sound object;
  /// nothing when none matches.
  void StopLoopSound(Sounds sound);

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  /// The effect's row, or null (one log line) when the table has no row or no clip for it.
  const Sound* Row(Sounds sound, const char* operation) const;
  /// A new sound object at the effect position, or null (one log line).
  engine::AudioSource* MakeSoundObject(float positionX, const char* operation, class SoundSource** soundSource);
  engine::AudioSource* StartLoop(const engine::AudioClip& clip, float positionX, float volume, std::string identifier);
};
