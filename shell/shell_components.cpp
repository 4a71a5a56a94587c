/*
 * Connects the shell's component classes to the names that scene content uses for them, and
 * supplies the SDK's button click sound. RegisterShellComponents has to run before a scene that
 * names these types is loaded; the shell's test fixture calls it right after the engine's own
 * registration. A new component needs its header included here and a line in the function. The
 * quoted name is what content refers to, so changing it means changing the scenes as well, while
 * the class itself can be renamed freely.
 */
#include "shell/shell_components.h"

#include "engine/content.h"
#include "engine/services.h"
#include "foundation/sdk_services.h"
#include "shell/animation/spine_preloader.h"
#include "shell/audio/music_controller.h"
#include "shell/audio/sound_controller.h"
#include "shell/audio/sound_source.h"
#include "shell/depth/collision_base.h"
#include "shell/depth/collision_detector.h"
#include "shell/depth/custom_mesh_filter.h"
#include "shell/depth/flush_particle_callback.h"
#include "shell/depth/ground_2d.h"
#include "shell/depth/hover_feedback.h"
#include "shell/depth/mesh_rendered_layer.h"
#include "shell/depth/mirror_target_movement.h"
#include "shell/depth/scale_by_z.h"
#include "shell/depth/shadow.h"
#include "shell/effects/animated_image.h"
#include "shell/effects/animation_curves_holder.h"
#include "shell/effects/animation_generator.h"
#include "shell/effects/camera_shake.h"
#include "shell/effects/confirmation_dialog_popup.h"
#include "shell/effects/destroy_object.h"
#include "shell/effects/destroy_self.h"
#include "shell/effects/destroy_timer.h"
#include "shell/effects/dont_destroy.h"
#include "shell/effects/lerp_color.h"
#include "shell/effects/lerp_position.h"
#include "shell/effects/lerp_scale.h"
#include "shell/effects/loop_scale.h"
#include "shell/effects/not_breakable_text.h"
#include "shell/effects/particle_controller.h"
#include "shell/effects/pulsate_button.h"
#include "shell/effects/rotate.h"
#include "shell/effects/scroll_rect_events.h"
#include "shell/effects/ui_animated_button.h"
#include "shell/effects/ui_animated_button_event_trigger.h"
#include "shell/effects/ui_click_disabled.h"
#include "shell/effects/ui_pulsate.h"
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
#include "shell/popups/popup_base.h"
#include "shell/popups/ui_button_close_popup_on_click.h"
#include "shell/scenes/intro_sound_controller.h"
#include "shell/scenes/loader.h"
#include "shell/scenes/progress_bar.h"
#include "shell/scenes/scene_transition_manager.h"
#include "shell/scenes/start_scene_controller.h"
#include "shell/screen/canvas_container_resize.h"
#include "shell/screen/container_resize.h"
#include "shell/screen/cutout_detection_ui.h"
#include "shell/screen/device_orientation_change.h"
#include "shell/screen/orientation_fix.h"
#include "shell/screen/position_at_camera_edge.h"
#include "shell/screen/resolution_change_manager.h"
#include "shell/screen/scaler_ui.h"
#include "shell/screen/ui_scaler.h"
#include "shell/screen/ui_scrollbar_fix.h"
#include "shell/timers/cool_down_timer.h"
#include "shell/timers/speed_up_timer.h"
#include "shell/timers/timer.h"

namespace {
// The SDK's buttons play the interface click through the scene's sound player.
class ButtonSound : public Pipwick::IButtonSound {
 public:
  // The player is looked up at each click rather than kept, because it belongs to a scene and can
  // change or vanish between clicks. With no SoundController present the click is simply silent.
  void PlayButtonClick() override {
    if (auto* sounds = SoundController::instance()) sounds->PlaySound(Sounds::ButtonClick, 1, false, 0, 0);
  }
};
}  // namespace

void RegisterShellComponents() {
  using engine::ComponentRegistry;
  // Scene text picks a class by this string in its "type" field, as in {"type": "UIScaler"}, so
  // spelling and case have to agree with the content.
  ComponentRegistry::Register<SoundController>("SoundController");
  ComponentRegistry::Register<SoundSource>("SoundSource");
  ComponentRegistry::Register<MusicController>("MusicController");
  ComponentRegistry::Register<SpinePreloader>("SpinePreloader");
  // The entries from here to TriggerCameraMovement are the classes of the shell/input headers.
  ComponentRegistry::Register<InputManager>("InputManager");
  ComponentRegistry::Register<Touchable>("Touchable");
  ComponentRegistry::Register<Collideable>("Collideable");
  ComponentRegistry::Register<CameraMovement>("CameraMovement");
  ComponentRegistry::Register<NavBtn>("NavBtn");
  // The engine's interface types carry a "UI." prefix in content, as in "UI.Scrollbar", whereas
  // the shell's names have none. Plain "Button" therefore means the shell's class.
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<DragThreshold>("DragThreshold");
  ComponentRegistry::Register<Dragging>("Dragging");
  ComponentRegistry::Register<TriggerCameraMovement>("TriggerCameraMovement");
  // Provided under the SDK's interface type, because ButtonSound itself is local to this source
  // file and nobody outside can name it. The object holds no data, so one instance serves every
  // scene; the shared pointer passes its ownership to the services.
  engine::Services::Provide<Pipwick::IButtonSound>(std::make_shared<ButtonSound>());
  // Effects and dialogs.
  ComponentRegistry::Register<AnimatedImage>("AnimatedImage");
  ComponentRegistry::Register<AnimationCurvesHolder>("AnimationCurvesHolder");
  ComponentRegistry::Register<AnimationGenerator>("AnimationGenerator");
  ComponentRegistry::Register<CameraShake>("CameraShake");
  ComponentRegistry::Register<ConfirmationDialogPopup>("ConfirmationDialogPopup");
  ComponentRegistry::Register<DestroyObject>("DestroyObject");
  ComponentRegistry::Register<DestroySelf>("DestroySelf");
  ComponentRegistry::Register<DestroyTimer>("DestroyTimer");
  ComponentRegistry::Register<DontDestroy>("DontDestroy");
  ComponentRegistry::Register<LerpColor>("LerpColor");
  ComponentRegistry::Register<LerpPosition>("LerpPosition");
  ComponentRegistry::Register<LerpScale>("LerpScale");
  ComponentRegistry::Register<LoopScale>("LoopScale");
  ComponentRegistry::Register<NotBreakableText>("NotBreakableText");
  ComponentRegistry::Register<ParticleController>("ParticleController");
  ComponentRegistry::Register<PulsateButton>("PulsateButton");
  ComponentRegistry::Register<Rotate>("Rotate");
  ComponentRegistry::Register<ScrollRectEvents>("ScrollRectEvents");
  ComponentRegistry::Register<UIAnimatedButton>("UIAnimatedButton");
  ComponentRegistry::Register<UIAnimatedButtonEventTrigger>("UIAnimatedButtonEventTrigger");
  ComponentRegistry::Register<UIClickDisabled>("UIClickDisabled");
  ComponentRegistry::Register<UIPulsate>("UIPulsate");
  // Screen adaptation.
  ComponentRegistry::Register<CanvasContainerResize>("CanvasContainerResize");
  ComponentRegistry::Register<ContainerResize>("ContainerResize");
  ComponentRegistry::Register<CutoutDetectionUI>("CutoutDetectionUI");
  ComponentRegistry::Register<DeviceOrientationChange>("DeviceOrientationChange");
  ComponentRegistry::Register<OrientationFix>("OrientationFix");
  ComponentRegistry::Register<PositionAtCameraEdge>("PositionAtCameraEdge");
  // UIScaler depends on this one being in the scene. Without it UIScaler still applies its match
  // value in Awake, but it has nothing to subscribe to and does not follow later size changes by
  // itself.
  ComponentRegistry::Register<ResolutionChangeManager>("ResolutionChangeManager");
  // Content has to name "canvasTransform" for this to have an effect; "rectTransform" may be left
  // out, and the component then uses the one on its own object.
  ComponentRegistry::Register<ScalerUI>("ScalerUI");
  // "scaler" is optional in content: the component falls back to the canvas scaler on its own
  // object, and logs a warning if there is none.
  ComponentRegistry::Register<UIScaler>("UIScaler");
  // Both "scrollRect" and "scrollbar" must be set, since there is no fallback to components on the
  // same object.
  ComponentRegistry::Register<UIScrollbarFix>("UIScrollbarFix");
  // From here to GlobalMessage the entries are popups, scene flow and shell-wide objects, not
  // screen adaptation.
  ComponentRegistry::Register<PopupBase>("PopupBase");
  ComponentRegistry::Register<UIButtonClosePopupOnClick>("UIButtonClosePopupOnClick");
  ComponentRegistry::Register<SceneTransitionManager>("SceneTransitionManager");
  ComponentRegistry::Register<ProgressBar>("ProgressBar");
  ComponentRegistry::Register<Loader>("Loader");
  ComponentRegistry::Register<IntroSoundController>("IntroSoundController");
  ComponentRegistry::Register<StartSceneController>("StartSceneController");
  ComponentRegistry::Register<GlobalVariables>("GlobalVariables");
  ComponentRegistry::Register<GlobalMessage>("GlobalMessage");
  // Countdowns and cooldowns.
  ComponentRegistry::Register<Timer>("Timer");
  // TimerCanvas has no include named after it; its declaration comes in through one of the other
  // headers, so removing an include that seems unused can break this line.
  ComponentRegistry::Register<TimerCanvas>("TimerCanvas");
  ComponentRegistry::Register<SpeedUpTimer>("SpeedUpTimer");
  // Content sets only "time", the default length. The state and the target object are not read, so
  // a loaded cooldown starts idle until StartTimer is called.
  ComponentRegistry::Register<CoolDownTimer>("CoolDownTimer");
  // Depth, shadows and contact relays.
  ComponentRegistry::Register<ScaleByZ>("ScaleByZ");
  ComponentRegistry::Register<Shadow>("Shadow");
  ComponentRegistry::Register<MirrorTargetMovement>("MirrorTargetMovement");
  ComponentRegistry::Register<MeshRenderedLayer>("MeshRenderedLayer");
  ComponentRegistry::Register<CustomMeshFilter>("CustomMeshFilter");
  ComponentRegistry::Register<FlushParticleCallback>("FlushParticleCallback");
  ComponentRegistry::Register<CollisionBase>("CollisionBase");
  ComponentRegistry::Register<CollisionDetector>("CollisionDetector");
  ComponentRegistry::Register<Ground2D>("Ground2D");
  ComponentRegistry::Register<HoverFeedback>("HoverFeedback");
}
