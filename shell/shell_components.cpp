#include "shell/shell_components.h"

#include "engine/content.h"
#include "shell/animation/spine_preloader.h"
#include "shell/audio/music_controller.h"
#include "shell/audio/sound_controller.h"
#include "shell/audio/sound_source.h"
#include "shell/global_message.h"
#include "shell/global_variables.h"
#include "shell/input/button.h"
#include "shell/input/camera_movement.h"
#include "shell/input/collideable.h"
#include "shell/input/drag_threshold.h"
#include "shell/input/dragging.h"
#include "shell/input/input_manager.h"
#include "shell/input/nav_btn.h"
#include "shell/input/touchable.h"
#include "shell/input/trigger_camera_movement.h"
#include "shell/scenes/intro_sound_controller.h"
#include "shell/scenes/loader.h"
#include "shell/scenes/progress_bar.h"
#include "shell/scenes/scene_transition_manager.h"
#include "shell/scenes/start_scene_controller.h"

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
  ComponentRegistry::Register<SceneTransitionManager>("SceneTransitionManager");
  ComponentRegistry::Register<ProgressBar>("ProgressBar");
  ComponentRegistry::Register<Loader>("Loader");
  ComponentRegistry::Register<IntroSoundController>("IntroSoundController");
  ComponentRegistry::Register<StartSceneController>("StartSceneController");
  ComponentRegistry::Register<GlobalVariables>("GlobalVariables");
  ComponentRegistry::Register<GlobalMessage>("GlobalMessage");
}
