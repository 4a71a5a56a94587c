/*
 * Plays the football soundtrack: SetUp picks and starts the clip, and Update moves the volume in
 * the direction last requested.
 */
#include "minigames/football/football_music_handler.h"

#include "engine/content.h"

namespace {
engine::Ref<FootballMusicHandler>& Slot() {
  static engine::Ref<FootballMusicHandler> slot;
  return slot;
}
}  // namespace

FootballMusicHandler* FootballMusicHandler::instance() { return Slot().get(); }

void FootballMusicHandler::Load(const engine::Values& v) {
  v.Get("musicSource", musicSource);
  v.Get("normalSoundtrack", normalSoundtrack);
  v.Get("intenseSoundtrack", intenseSoundtrack);
}

void FootballMusicHandler::Awake() {
  if (!musicSource) musicSource = GetComponent<engine::AudioSource>();
  Slot() = this;
}

void FootballMusicHandler::OnDestroy() {
  // An object that no longer holds the slot must not clear it for its successor.
  if (Slot().get() == this) Slot() = nullptr;
}

void FootballMusicHandler::SetUp(bool intense) {
  if (!musicSource) return;
  musicSource->SetClip(intense ? intenseSoundtrack : normalSoundtrack);
  musicSource->SetLoop(true);
  musicSource->Play();
}

void FootballMusicHandler::Update() {
  if (!musicSource || fade_ == 0) return;
  float v = musicSource->volume();
  // From 0 to 1 takes about 100 frames; the fade ends on the frame that finds the limit already
  // reached.
  if (fade_ > 0) {
    if (v >= 1) fade_ = 0;
    else musicSource->SetVolume(v + STEP);
  } else {
    if (v <= 0) fade_ = 0;
    else musicSource->SetVolume(v - STEP);
  }
}
