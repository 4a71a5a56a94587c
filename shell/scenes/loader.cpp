/*
 * Shows the logo and a progress bar while the next scene loads in the background. Awake starts
 * LoadRoutine, which holds the scene back and publishes `progressValue`; Start subscribes to the
 * logo animation, whose events play the sound and reveal the bar. Update eases the bar towards
 * `progressValue` and lets the scene in once the bar has reported done and the looping animation
 * is playing.
 */
#include "shell/scenes/loader.h"

#include <algorithm>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/time.h"

namespace {
// A load with activation held back stops at this progress.
constexpr float HOLD_PROGRESS = 0.9f;
}  // namespace

void Loader::Load(const engine::Values& v) {
  v.Get("progressBarHolder", progressBarHolder);
  v.Get("progressBar", progressBar);
  v.Get("sceneToLoad", sceneToLoad);
  v.Get("audioPlayer", audioPlayer);
  v.Get("intro", intro);
  v.Get("spine_animation", spine_animation);
  v.Get("loop_animation", loop_animation);
}

void Loader::Awake() {
  // The bar initialises itself on this first step if its own creation hook has not run yet.
  if (progressBar) {
    progressBar->Step();
    progressBar->SetValue(progressValue);
  }
  if (progressBarHolder) progressBarHolder->SetActive(false);
  StartCoroutine(LoadRoutine());
}

engine::Routine Loader::LoadRoutine() {
  co_await engine::NextFrame{};
  // With no scene name set, the scene at build index 1 is loaded.
  asyncOperation = sceneToLoad.empty() ? engine::SceneManager::LoadSceneAsync(1)
                                       : engine::SceneManager::LoadSceneAsync(sceneToLoad);
  if (!asyncOperation) co_return;  // the scene manager wrote why
  // Holding activation back keeps this loop running until Update sets the flag to true.
  asyncOperation->allowSceneActivation = false;
  while (!asyncOperation->isDone()) {
    float progress = asyncOperation->progress();
    // Rescales the held range to a full bar: a progress of 0.45 gives 0.5, and 0.9 gives 1.
    progressValue = std::clamp(progress / HOLD_PROGRESS, 0.0f, 1.0f);
    if (progress < HOLD_PROGRESS) {
      // Restarting the timer while loading keeps Update's blend fraction small; it grows once the
      // hold point is reached, so the bar closes its gap within about a second.
      timer = 0;
    } else {
      progressValue = 1;
    }
    co_await engine::NextFrame{};
  }
}

void Loader::Start() {
  engine::AnimationState* state = spine_animation ? spine_animation->state() : nullptr;
  if (!state) {
    engine::Log::Warning("Loader: no logo animation; the title will not be activated");
    return;
  }
  // The callbacks capture `this`, so the tokens are kept for Unsubscribe to remove them on
  // destruction.
  complete_token_ = state->Complete.Add([this](engine::TrackEntry*) { OnAnimationComplete(); });
  event_token_ = state->Event.Add([this](engine::TrackEntry*, const engine::AnimationEvent& e) { OnAnimationEvent(e.name); });
}

void Loader::OnAnimationComplete() {
  engine::AnimationState* state = spine_animation ? spine_animation->state() : nullptr;
  if (!state) return;
  // Unsubscribing before the loop starts keeps its own completions from restarting it every cycle.
  state->Complete.Remove(complete_token_);
  complete_token_ = 0;
  state->SetAnimation(0, loop_animation, true);
}

void Loader::OnAnimationEvent(const std::string& name) {
  if (name == EVENT_SOUND) {
    if (audioPlayer) audioPlayer->PlayOneShot(intro);
  } else if (name == EVENT_LOADER) {
    if (progressBarHolder) progressBarHolder->SetActive(true);
    if (progressBar) {
      progressBar->SetValue(progressValue);
      progressBar->OnChange([](float) {});
      // The bar may finish after this loader is gone; the reference lets the callback test for
      // that.
      engine::Ref<Loader> self(this);
      progressBar->OnDone([self] {
        if (self) self->scene_loaded = true;
      });
    }
  }
  // EVENT_WINK: nothing to do.
}

void Loader::Update() {
  if (asyncOperation && scene_loaded && spine_animation && spine_animation->AnimationName() == loop_animation)
    asyncOperation->allowSceneActivation = true;
  if (asyncOperation) {
    timer += static_cast<float>(engine::Time::deltaTime());
    if (progressBar) {
      float from = progressBar->Value(), t = std::clamp(timer, 0.0f, 1.0f);
      // Moves a fraction `t` of the remaining gap: from 0.2 towards 0.6 with `t` at 0.5 gives 0.4.
      progressBar->SetValue(from + (progressValue - from) * t);
    }
  }
}

// A zero token means no subscription is held, so calling this again removes nothing twice.
void Loader::Unsubscribe() {
  engine::AnimationState* state = spine_animation ? spine_animation->state() : nullptr;
  if (!state) return;
  if (complete_token_) state->Complete.Remove(complete_token_);
  if (event_token_) state->Event.Remove(event_token_);
  complete_token_ = event_token_ = 0;
}

void Loader::OnDestroy() { Unsubscribe(); }
