#include "shell/shell_components.h"

#include "engine/content.h"
#include "foundation/sdk_seams.h"
#include "shell/animation/spine_preloader.h"
#include "shell/audio/music_controller.h"
#include "shell/audio/sound_controller.h"
#include "shell/audio/sound_source.h"
#include "shell/input/button.h"
#include "shell/input/camera_movement.h"
#include "shell/input/collideable.h"
#include "shell/input/drag_threshold.h"
#include "shell/input/dragging.h"
#include "shell/input/input_manager.h"
#include "shell/input/nav_btn.h"
#include "shell/input/touchable.h"
#include "shell/input/trigger_camera_movement.h"

void RegisterShellComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<SoundController>("SoundController");
  ComponentRegistry::Register<SoundSource>("SoundSource");
  ComponentRegistry::Register<MusicController>("MusicController");
  ComponentRegistry::Register<SpinePreloader>("SpinePreloader");
  ComponentRegistry::Register<InputManager>("InputManager");
  ComponentRegistry::Register<Touchable>("Touchable");
  ComponentRegistry::Register<Collideable>("Collideable");
  ComponentRegistry::Register<CameraMovement>("CameraMovement");
  ComponentRegistry::Register<NavBtn>("NavBtn");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<DragThreshold>("DragThreshold");
  ComponentRegistry::Register<Dragging>("Dragging");
  ComponentRegistry::Register<TriggerCameraMovement>("TriggerCameraMovement");
  // The SDK's buttons play the interface click through the scene's sound player.
  Pipwick::SdkSeams::Get().playButtonClick = [] {
    if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::ButtonClick, 1, false, 0, 0);
  };
}
