#include "shell/shell_components.h"

#include "engine/content.h"
#include "shell/animation/spine_preloader.h"
#include "shell/audio/music_controller.h"
#include "shell/audio/sound_controller.h"
#include "shell/audio/sound_source.h"

void RegisterShellComponents() {
  engine::ComponentRegistry::Register<SoundController>("SoundController");
  engine::ComponentRegistry::Register<SoundSource>("SoundSource");
  engine::ComponentRegistry::Register<MusicController>("MusicController");
  engine::ComponentRegistry::Register<SpinePreloader>("SpinePreloader");
}
