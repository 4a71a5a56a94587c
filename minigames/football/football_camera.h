#pragma once

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"

/// The football pitch's camera (single instance while it exists): its size follows the screen's aspect, and
/// it carries the crowd noise, which swells once the goal comes into view.
///
/// When created: the start position is kept, the crowd plays at volume 0.05 (set only), and the
/// orthographic half-height is `maxSize` + (aspect − `minAspect`) / (`maxAspect` − `minAspect`) ×
/// (`minSize` − `maxSize`): 10.5 at 1.3, 8 at 2, on the same line beyond (not clamped); `width` and
/// `halfWidth` are the view's width and half-width at that size.
///
/// Crowd fades step once per frame by `SOUND_STEP`: a fade-in up to 1, a fade-out down to its target, which
/// it then holds until another fade starts. A new fade replaces the running one.
///
/// Each frame while the goal's position is known (`SetGoalX`): the goal within the view's half-width to the
/// right starts the crowd (a fade-in, looping) once; the goal beyond it again, after that, fades the crowd to
/// 0. (A missing clip is asked for once per approach, not every frame.)
///
/// Content fields: "minSize", "maxSize", "minAspect", "maxAspect", "audio" (the crowd source, on this
/// object when missing). The camera is the one on this object.
class FootballCamera : public engine::Component {
 public:
  static constexpr float SOUND_STEP = 0.01f;
  static FootballCamera* instance();

  float minSize = 8;
  float maxSize = 10.5f;
  float minAspect = 1.3f;
  float maxAspect = 2;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::AudioSource> audio;
  float width = 0;
  float halfWidth = 0;
  engine::Vector3 startPos;
  bool soundPlayed = false;

  void FadeInCrowdNoise();
  void FadeOutCrowdNoise(float volume);
  void ReturnToStartPos();
  float GetCamWidth() const { return width; }
  float GetCamHalfWidth() const { return halfWidth; }
  /// `value` mapped linearly from [from1, to1] onto [from2, to2].
  static float Remap(float value, float from1, float to1, float from2, float to2);

  /// The goal's x for the crowd check (the goal sets it when it starts); cleared when it goes.
  void SetGoalX(float x) { goalX_ = x, hasGoal_ = true; }
  void ClearGoal() { hasGoal_ = false; }
  /// The running fade: none, rising to 1, or falling to its target.
  enum class Fade { None, In, Out };
  Fade fade() const { return fade_; }

  void Load(const engine::Values& values) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Fade fade_ = Fade::None;
  float fadeTarget_ = 0;
  float goalX_ = 0;
  bool hasGoal_ = false;
};
