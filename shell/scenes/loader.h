#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "shell/scenes/progress_bar.h"

/// The intro scene's loader. One frame after it is created it loads the title (`sceneToLoad`, or build
/// index 1 when that is empty) in the background with activation held back, while the logo animation
/// plays. The title replaces the intro only once both hold: the progress bar has reported done and the logo
/// has reached its idle loop `loop_animation`.
///
/// The logo's animation events drive it: "sound" plays `intro` on `audioPlayer`; "loader" shows the bar
/// (hidden until then) and listens for its done event; "wink" does nothing. The first time any animation
/// completes, track 0 switches to the loop. The bar creeps towards the load's progress (load progress / 0.9,
/// capped at 1) and, once the load has reached its hold point, gets to 1 within a second.
class Loader : public engine::Component {
 public:
  static constexpr const char* EVENT_SOUND = "sound";
  static constexpr const char* EVENT_LOADER = "loader";
  static constexpr const char* EVENT_WINK = "wink";

  engine::Ref<engine::GameObject> progressBarHolder;
  engine::Ref<ProgressBar> progressBar;
  std::string sceneToLoad;
  engine::Ref<engine::AudioSource> audioPlayer;
  engine::AudioClip intro;
  engine::Ref<engine::SkeletonAnimation> spine_animation;
  std::string loop_animation = "introLoop";

  std::shared_ptr<engine::AsyncOperation> asyncOperation;
  bool scene_loaded = false;
  float progressValue = 0;
  float timer = 0;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadRoutine();
  void OnAnimationComplete();
  void OnAnimationEvent(const std::string& name);
  void Unsubscribe();

  int complete_token_ = 0;
  int event_token_ = 0;
};
