#pragma once

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/math/animation_curve.h"
#include "engine/ref.h"
#include "engine/ui/vertex_helper.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {

class LoopingPulseEffect;

/// One pulse on request: up to `initialScale` + `maxScaleOffset`, down to `initialScale` −
/// `minScaleOffset`, back to `initialScale` (ease-in-out-quad; each later step only while the element is
/// still active). A request while a pulse runs, on a disabled component or a hidden element is ignored.
class PulseEffect : public engine::Component {
 public:
  engine::Vector3 maxScaleOffset{0.05f, 0.05f, 0};
  engine::Vector3 minScaleOffset{0.05f, 0.05f, 0};
  float scaleUpTimer = 0.1f;
  float scaleDownTimer = 0.1f;
  float resetScaleTimer = 0.1f;
  engine::Vector3 initialScale{1, 1, 1};
  int animationID = -1;
  engine::Ref<LoopingPulseEffect> loopingPulseEffect;

  float ScaleUpTimer() const { return scaleUpTimer; }
  float ScaleDownTimer() const { return scaleDownTimer; }
  float ResetScaleTimer() const { return resetScaleTimer; }
  bool Active() const;

  void DoPulseEffect();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Load(const engine::Values& values) override;

 private:
  void Step(int step);
};

/// An endless pulse between `initialScale` + `maxScaleOffset` and `initialScale` − `minScaleOffset`
/// (ease-in-out-sine). `initialScale` is its own value, not read from the element.
class LoopingPulseEffect : public engine::Component {
 public:
  engine::Vector3 maxScaleOffset{0.05f, 0.05f, 0};
  engine::Vector3 minScaleOffset{0.05f, 0.05f, 0};
  float scaleUpTimer = 0.3f;
  float scaleDownTimer = 0.2f;
  engine::Vector3 initialScale{1, 1, 1};
  int animationID = -1;

  bool Active() const;
  void Setup(engine::Vector3 maxScaleOffset, engine::Vector3 minScaleOffset, float scaleUpTimer, float scaleDownTimer,
             engine::Vector3 initialScale);
  void DoLoopingPulseEffect();
  /// Cancels and eases back to `initialScale` over `scaleUpTimer`.
  void Stop();
  void Cancel();

  void OnEnable() override;
  void OnDisable() override;
  void Load(const engine::Values& values) override;

 private:
  void Up();
};

/// A hop repeated after a pause: enabled, it stands at `downPosition` and starts after `initialDelay`;
/// each hop moves to `upPosition` over `upTime` along `upCurve`, back over `downTime` along `downCurve`,
/// then waits `cooldown` seconds.
class BounceUpAnimation : public engine::Component {
 public:
  engine::AnimationCurve upCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float upTime = 1;
  engine::Vector3 upPosition;
  engine::AnimationCurve downCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float downTime = 1;
  engine::Vector3 downPosition;
  float cooldown = 7;
  float initialDelay = 0;
  int animationID = -1;
  engine::Ref<engine::RectTransform> rectTransform;

  void DoAnimation();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Load(const engine::Values& values) override;
};

/// Fades the colour of `objectToFade` from one colour to another after a delay, marking its layout for
/// a rebuild on every step.
class FadeRTEffect : public engine::Component {
 public:
  engine::Ref<engine::Graphic> objectToFade;
  float initialDelay = 0.25f;
  float overTime = 0.5f;
  engine::AnimationCurve fadeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::Color startingColor = engine::Color::clear();
  engine::Color endingColor = engine::Color::black();
  int animationID = -1;

  void PerformFade();
  void PerformFade(engine::Color starting, engine::Color ending, float time, float initialDelay);
  void Cancel();

  void OnDisable() override { Cancel(); }
  void Load(const engine::Values& values) override;
};

/// Colours the first quad of its object's interface picture with a four-corner gradient each time the
/// mesh is built: vertices 0 and 5 bottom left, 1 top left, 2 and 3 top right, 4 bottom right. Later
/// quads of a sliced or tiled picture keep their colours.
class ImageGradient : public engine::Component, public engine::IMeshModifier {
 public:
  engine::Color32 topLeftColor{255, 255, 255, 255};
  engine::Color32 topRightColor{0, 0, 0, 255};
  engine::Color32 bottomLeftColor{255, 255, 255, 255};
  engine::Color32 bottomRightColor{0, 0, 0, 255};

  void ModifyMesh(engine::VertexHelper& vh) override;
  void Load(const engine::Values& values) override;
};

/// Turns `target` about its own forward axis by `anglesPerSecond` degrees a second of game time.
class RotateZ : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  float anglesPerSecond = 1;

  void Update() override;
  void Load(const engine::Values& values) override;
};

}  // namespace Pipwick::SubscriptionUI
