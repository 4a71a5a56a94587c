#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/scene.h"

/// The music tracks the player knows.
enum class Track {
  Track1 = 0,  // main
  Basketball = 1,
  None = 2,
  Jumper = 3,
  Football = 4,
  BasketballOther01 = 5,
  BasketballOther02 = 6,
  BubbleShooter = 7,
};

/// The music player: one clip at a time on `sourceMusic`, kept across scene loads (the first instance
/// wins; later copies destroy themselves). Every `Play…` call replaces the clip at once; when the track
/// changes, the volume (`fade`) falls at 1 per second to silence and rises back at 1 per second to
/// `MAX_VOLUME`, in game time. The first music of a run rises from silence.
///
/// Basketball stingers (`PlayBasketballOther`) play once with looping off, after which the next basketball
/// clip loops. That pending return belongs to the basketball game: any other `Play…` call, and any scene
/// load that replaces the scene (not an additive one), drops it, and every other `Play…` call switches
/// looping back on, so a stinger cut short by leaving the game neither stops the next scene's music after
/// one pass nor brings basketball music into it.
class MusicController : public engine::Component {
 public:
  static constexpr float MAX_VOLUME = 0.6f;

  /// The player, or null before the first one was created.
  static MusicController* instance();

  engine::Ref<engine::AudioSource> sourceMusic;
  /// Clips of the main music; only the first is played.
  std::vector<engine::AudioClip> tracks;
  /// Basketball clips, played in turn.
  std::vector<engine::AudioClip> basketball;
  /// Football clips by intensity.
  std::vector<engine::AudioClip> football;
  engine::AudioClip jumper;
  engine::AudioClip bubbleShooter;
  /// The two basketball stingers.
  std::vector<engine::AudioClip> basketballOther;

  Track track = Track::None;
  Track targetTrack = Track::Track1;
  float fade = 0;
  int currentBasketballSound = 0;
  bool trackPending = false;

  /// The main music (`tracks[0]`) without a volume dip: the asked-for track becomes the sounding one.
  void PlayMainSoundtrack();
  void PlayJumperSoundtrack();
  void PlayBubbleShooterSoundtrack();
  /// `football[intensity]`.
  void PlayFootballSoundtrackLayer(int intensity);
  /// The next basketball clip, then the turn moves on (wrapping to the first).
  void PlayBasketballSoundtrack();
  /// Stinger 0 or 1, once; the basketball music resumes after it.
  void PlayBasketballOther(int id);

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  /// Puts `clip` on the music source and starts it; false (one log line) when there is nothing to play.
  bool Play(const engine::AudioClip& clip, const char* operation);
  /// What every track change but a stinger does first: the stinger's return is off, looping is on.
  void LeaveStinger();
  void OnSceneLoaded(engine::LoadSceneMode mode);
};
