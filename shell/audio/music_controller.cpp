/*
 * Plays the game's music from one source and dips the volume when the track changes. The play
 * methods start the clip at once and name the wanted track in `targetTrack`; `Update` then lowers
 * the volume to 0, accepts that track and raises the volume again. A stinger plays once without
 * looping, and when it stops `Update` starts the basketball music, unless other music or a single
 * scene load has cancelled that.
 */
#include "shell/audio/music_controller.h"

#include <algorithm>
#include <string>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "engine/time.h"

namespace {
using Instance = engine::Singleton<MusicController>;

// Picks clips[index] for an operation, or logs why there is none.
const engine::AudioClip* Pick(const std::vector<engine::AudioClip>& clips, int index, const char* list,
                              const char* operation) {
  // A list of three clips accepts 0 to 2, and an empty list refuses every index.
  if (index < 0 || index >= static_cast<int>(clips.size())) {
    engine::Log::Warning(std::string("MusicController::") + operation + ": no clip " + std::to_string(index) + " in " +
                         list);
    return nullptr;
  }
  return &clips[index];
}
}  // namespace

MusicController* MusicController::instance() { return Instance::Instance(); }

void MusicController::Load(const engine::Values& values) {
  values.Get("sourceMusic", sourceMusic);
  values.Get("tracks", tracks);
  values.Get("basketball", basketball);
  values.Get("football", football);
  values.Get("jumper", jumper);
  values.Get("bubbleShooter", bubbleShooter);
  values.Get("basketballOther", basketballOther);
}

void MusicController::Awake() {
  currentBasketballSound = 0;
  track = Track::None;
  // An instance that does not get the claim leaves before subscribing, so it never reacts to scene
  // loads.
  if (!Instance::Claim(this, true)) return;
  // The handler is not removed in `OnDestroy`, so it holds a reference it can test and does
  // nothing once the controller is gone.
  engine::Ref<MusicController> self(this);
  engine::SceneManager::sceneLoaded().Add([self](engine::Scene, engine::LoadSceneMode mode) {
    if (MusicController* m = self.get()) m->OnSceneLoaded(mode);
  });
}

void MusicController::OnDestroy() { Instance::Release(this); }

void MusicController::OnSceneLoaded(engine::LoadSceneMode mode) {
  // A stinger that is still sounding may finish, but the basketball music does not follow it elsewhere.
  if (mode == engine::LoadSceneMode::Single) trackPending = false;
}

// Callers change `targetTrack` only on true, so a missing source or clip causes no volume dip.
bool MusicController::Play(const engine::AudioClip& clip, const char* operation) {
  if (!sourceMusic) {
    engine::Log::Warning(std::string("MusicController::") + operation + ": no music source");
    return false;
  }
  if (!clip) {
    engine::Log::Warning(std::string("MusicController::") + operation + ": no clip");
    return false;
  }
  sourceMusic->SetClip(clip);
  sourceMusic->Play();
  return true;
}

// Called before looping music starts. It turns looping back on and stops `Update` from replacing
// the new music with basketball music.
void MusicController::LeaveStinger() {
  trackPending = false;
  if (sourceMusic) sourceMusic->SetLoop(true);
}

void MusicController::PlayMainSoundtrack() {
  const engine::AudioClip* clip = Pick(tracks, 0, "tracks", "PlayMainSoundtrack");
  if (!clip) return;
  LeaveStinger();
  // The target becomes the current track, so this music starts without a dip, and a dip already
  // under way turns back into a rise.
  if (Play(*clip, "PlayMainSoundtrack")) targetTrack = track;
}

void MusicController::PlayJumperSoundtrack() {
  LeaveStinger();
  if (Play(jumper, "PlayJumperSoundtrack")) targetTrack = Track::Jumper;
}

void MusicController::PlayBubbleShooterSoundtrack() {
  LeaveStinger();
  if (Play(bubbleShooter, "PlayBubbleShooterSoundtrack")) targetTrack = Track::BubbleShooter;
}

void MusicController::PlayFootballSoundtrackLayer(int intensity) {
  const engine::AudioClip* clip = Pick(football, intensity, "football", "PlayFootballSoundtrackLayer");
  if (!clip) return;
  LeaveStinger();
  if (Play(*clip, "PlayFootballSoundtrackLayer")) targetTrack = Track::Football;
}

void MusicController::PlayBasketballSoundtrack() {
  if (currentBasketballSound < 0 || currentBasketballSound >= static_cast<int>(basketball.size()))
    currentBasketballSound = 0;
  const engine::AudioClip* clip = Pick(basketball, currentBasketballSound, "basketball", "PlayBasketballSoundtrack");
  if (!clip) return;
  LeaveStinger();
  if (!Play(*clip, "PlayBasketballSoundtrack")) return;
  targetTrack = Track::Basketball;
  // Moves on only after a clip has really started. With three clips, successive calls play 0, 1, 2
  // and then 0 again.
  currentBasketballSound++;
  if (currentBasketballSound >= static_cast<int>(basketball.size())) currentBasketballSound = 0;
}

void MusicController::PlayBasketballOther(int id) {
  const engine::AudioClip* clip = Pick(basketballOther, id, "basketballOther", "PlayBasketballOther");
  // Only ids 0 and 1 have a track of their own, so a higher id is ignored even when the list holds
  // a clip for it.
  if (!clip || id < 0 || id > 1) return;
  // Looping must be off, or the source would never stop and `Update` would wait for the end
  // forever.
  if (sourceMusic) sourceMusic->SetLoop(false);
  trackPending = true;
  if (Play(*clip, "PlayBasketballOther")) targetTrack = id == 0 ? Track::BasketballOther01 : Track::BasketballOther02;
}

void MusicController::Update() {
  float dt = static_cast<float>(engine::Time::deltaTime());
  // The fade moves by the frame time. With frames of 0.25 seconds, a volume of 0.5 goes to 0.25
  // and then 0, where the track changes; the rise begins in the next frame. The new clip is
  // already playing during the dip.
  if (track != targetTrack) {
    fade -= dt;
    if (fade <= 0) {
      fade = 0;  // the dip ends at silence, never below
      track = targetTrack;
    }
  } else if (fade < MAX_VOLUME) {
    fade = std::min(fade + dt, MAX_VOLUME);  // and the rise at the full music volume, never above
  }
  if (sourceMusic) sourceMusic->SetVolume(fade);
  if (trackPending && sourceMusic && !sourceMusic->isPlaying()) {
    // Cleared first so that the follow-up is tried once. Looping is restored here because
    // `PlayBasketballSoundtrack` returns before doing so when it has no clip.
    trackPending = false;
    sourceMusic->SetLoop(true);
    PlayBasketballSoundtrack();
  }
}
