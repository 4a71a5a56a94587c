/*
 * Sizes the view once in Awake and then, frame by frame, turns the goal's distance into crowd
 * fades. The fade methods only record a direction and target; Update moves the volume. The goal
 * check comes before the fade step, so a fade started there takes its first step in the same
 * frame.
 */
#include "minigames/football/football_camera.h"

#include "engine/content.h"
#include "engine/device.h"

namespace {
engine::Ref<FootballCamera>& Slot() {
  static engine::Ref<FootballCamera> slot;
  return slot;
}
}  // namespace

FootballCamera* FootballCamera::instance() { return Slot().get(); }

// Needs from1 and to1 to differ. With the default limits, an aspect of 1.65 is halfway and gives
// 9.25.
float FootballCamera::Remap(float value, float from1, float to1, float from2, float to2) {
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

void FootballCamera::Load(const engine::Values& v) {
  v.Get("minSize", minSize);
  v.Get("maxSize", maxSize);
  v.Get("minAspect", minAspect);
  v.Get("maxAspect", maxAspect);
  v.Get("audio", audio);
}

void FootballCamera::Awake() {
  // Load does not read a camera, so it is looked up here unless already set.
  if (!cam) cam = GetComponent<engine::Camera>();
  if (!audio) audio = GetComponent<engine::AudioSource>();
  startPos = transform()->position();
  if (audio) audio->SetVolume(0.05f);
  int h = engine::Screen::height();
  // A screen without height counts as maxAspect, which leads to minSize.
  float screenAspect = h > 0 ? static_cast<float>(engine::Screen::width()) / static_cast<float>(h) : maxAspect;
  // The sizes go in reversed, so a wider screen gets a smaller size.
  float size = Remap(screenAspect, minAspect, maxAspect, maxSize, minSize);
  float camAspect = screenAspect;
  if (cam) {
    cam->orthographicSize = size;
    camAspect = cam->aspect();
  }
  width = 2 * size * camAspect;
  halfWidth = size * camAspect;
  Slot() = this;
}

void FootballCamera::OnDestroy() {
  // Clears the slot only if it still holds this camera, so a newer one that has registered stays.
  if (Slot().get() == this) Slot() = nullptr;
}

void FootballCamera::FadeInCrowdNoise() { fade_ = Fade::In; }

void FootballCamera::FadeOutCrowdNoise(float volume) {
  fade_ = Fade::Out;
  fadeTarget_ = volume;
}

void FootballCamera::ReturnToStartPos() { transform()->SetPosition(startPos); }

void FootballCamera::Update() {
  if (hasGoal_ && audio) {
    // The distance is signed: a goal to the left gives a negative d and counts as in view.
    float d = goalX_ - transform()->position().x;
    if (d <= halfWidth && !soundPlayed && !audio->isPlaying()) {
      FadeInCrowdNoise();
      audio->SetLoop(true);
      audio->Play();
      soundPlayed = true;
    } else if (d > halfWidth && soundPlayed) {
      soundPlayed = false;
      FadeOutCrowdNoise(0);
    }
  }
  if (!audio) return;
  float v = audio->volume();
  if (fade_ == Fade::In) {
    if (v < 1) audio->SetVolume(v + SOUND_STEP);
    else fade_ = Fade::None;
  } else if (fade_ == Fade::Out) {
    // Held at the target until another fade starts.
    if (v - SOUND_STEP <= fadeTarget_) audio->SetVolume(fadeTarget_);
    else audio->SetVolume(v - SOUND_STEP);
  }
}
