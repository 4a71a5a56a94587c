/*
 * Moves a black image's alpha between clear and opaque over several frames and runs an action at
 * the end. `FadeIn` and `FadeOut` record the direction and the action; `Update` then changes
 * `fade`, copies it to the image through `SetCover`, and calls `Finish` at the limit. `Awake`
 * claims the shared slot that `instance` reads, and `OnDestroy` releases it.
 */
#include "shell/scenes/scene_transition_manager.h"

#include <algorithm>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "shell/global_message.h"

namespace {
using Slot = engine::Singleton<SceneTransitionManager>;
}  // namespace

SceneTransitionManager* SceneTransitionManager::instance() { return Slot::Instance(); }

void SceneTransitionManager::SetCover(float alpha) {
  if (!imgFade) return;
  imgFade->color = engine::Color{0, 0, 0, std::clamp(alpha, 0.0f, 1.0f)};
}

float SceneTransitionManager::alpha() const { return imgFade ? imgFade->color.a : 1; }

void SceneTransitionManager::FadeIn(std::function<void()> action) {
  // Sets the image alone; `fade` keeps its value, and the next `Update` continues from there.
  SetCover(1);
  OnFadeIn = std::move(action);
  OnFadeOut = nullptr;
  fadeState = FadeState::FadeIn;
  is_fading_ = true;
  if (GlobalMessage::IsActive()) GlobalMessage::Hide();
}

void SceneTransitionManager::FadeOut(std::function<void()> action) {
  SetCover(0);
  OnFadeOut = std::move(action);
  OnFadeIn = nullptr;
  fadeState = FadeState::FadeOut;
  is_fading_ = true;
  if (GlobalMessage::IsActive()) GlobalMessage::Hide();
}

void SceneTransitionManager::Finish(std::function<void()>& action, float alpha, const char* line) {
  fadeState = FadeState::None;
  is_fading_ = false;
  SetCover(alpha);
  engine::Log::Info(line);
  // Taken out first: the action may start the next fade, which stores an action of its own.
  auto run = std::move(action);
  action = nullptr;
  if (run) run();
}

void SceneTransitionManager::Update() {
  float dt = static_cast<float>(engine::Time::deltaTime());
  switch (fadeState) {
    case FadeState::FadeOut:
      // At 1/64 s a frame, 0.5 becomes 0.515625; the cap lets the last frame land on exactly 1.
      fade = std::min(fade + FADE_OUT_SPEED * dt, 1.0f);
      SetCover(fade);
      if (fade >= 1) Finish(OnFadeOut, 1, "SceneTransitionManager: faded out");
      break;
    case FadeState::FadeIn:
      // The frame that brings `fade` to 0 shows the clear cover; the action waits for the frame
      // after it.
      if (fade > 0) {
        fade = std::max(fade - FADE_IN_SPEED * dt, 0.0f);
        SetCover(fade);
      } else {
        SetCover(fade);
        Finish(OnFadeIn, 0, "SceneTransitionManager: faded in");
      }
      break;
    case FadeState::None:
      break;
  }
}

void SceneTransitionManager::Load(const engine::Values& v) {
  v.Get("imgFade", imgFade);
  v.Get("fade", fade);
}

void SceneTransitionManager::Awake() {
  Slot::Claim(this, true);
  fadeState = FadeState::None;
  SetCover(fade);
}

void SceneTransitionManager::OnDestroy() { Slot::Release(this); }
