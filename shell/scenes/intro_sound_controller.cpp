/*
 * Plays the intro clip once from Start through the loaded audio source, or logs a warning without
 * one.
 */
#include "shell/scenes/intro_sound_controller.h"

#include "engine/content.h"
#include "engine/log.h"

void IntroSoundController::Load(const engine::Values& v) {
  v.Get("audioPlayer", audioPlayer);
  v.Get("intro", intro);
}

void IntroSoundController::Start() {
  if (!audioPlayer) {
    engine::Log::Warning("IntroSoundController: no audio source");
    return;
  }
  audioPlayer->PlayOneShot(intro);
}
