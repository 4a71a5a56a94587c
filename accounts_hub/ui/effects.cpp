/*
 * Drives small visual components by tweens, by the frame update or by a mesh pass: scale pulses, a
 * repeated hop, a colour fade, a corner gradient and a steady turn. The tweened ones share a
 * scheme: the first tween of a run stores its id in `animationID`, and the follow-up tweens take
 * over that id, so one cancel reaches whichever step is running. Steps are chained by completion
 * callbacks, which hold the component by reference and test it first because it may be gone by
 * then. The load methods fill the fields from content before use.
 */
#include "accounts_hub/ui/effects.h"

#include <vector>

#include "engine/content.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {
namespace {

// Parses into a local curve first, so `out` keeps its default when the key is absent or its value
// can't be read as a curve.
bool ReadCurve(const engine::Values& v, const char* key, engine::AnimationCurve& out) {
  if (!v.Has(key)) return false;
  engine::AnimationCurve curve;
  if (!engine::AnimationCurve::FromJson(v.Raw()[key], curve)) return false;
  out = curve;
  return true;
}

// Reads the value as an `engine::Color` and converts it to the 32-bit form the mesh vertices take.
// A missing value leaves `out` as it was.
bool ReadColor32(const engine::Values& v, const char* key, engine::Color32& out) {
  engine::Color c;
  if (!v.Get(key, c)) return false;
  out = engine::Color32::From(c);
  return true;
}

}  // namespace

// PulseEffect.

bool PulseEffect::Active() const { return animationID > 0 && engine::Tweens::IsTweening(animationID); }

void PulseEffect::Awake() {
  // Taken from the element, replacing the field's default. Enabling and disabling write this value
  // back, so it has to hold the resting scale.
  initialScale = transform()->localScale();
  loopingPulseEffect = GetComponent<LoopingPulseEffect>();
}

void PulseEffect::DoPulseEffect() {
  if (!gameObject()->activeInHierarchy() || !enabled() || Active()) return;
  // Both effects tween the scale of the same transform, so the endless pulse gives way first.
  // Nothing here starts it again afterwards.
  if (loopingPulseEffect) loopingPulseEffect->Cancel();
  Step(0);
}

// Step 0 goes up, 1 down, 2 back to rest. With the default offsets and timers and a resting scale
// of 1, x and y run to 1.05, then 0.95, then 1, in 0.1 s each. Step 0 stores a new id and the
// later steps reuse it, so `Active` and `OnDisable` can still find them.
void PulseEffect::Step(int step) {
  engine::Vector3 to = step == 0 ? initialScale + maxScaleOffset : step == 1 ? initialScale - minScaleOffset : initialScale;
  float duration = step == 0 ? scaleUpTimer : step == 1 ? scaleDownTimer : resetScaleTimer;
  engine::Ref<PulseEffect> self(this);
  auto tween = engine::Tweens::Scale(transform(), to, duration).SetEase(engine::Ease::InOutQuad);
  if (step == 0)
    animationID = tween.id();
  else
    tween.SetId(animationID);
  // Step 2 gets no callback, which ends the pulse.
  if (step < 2)
    tween.OnComplete([self, step] {
      if (self && self->gameObject()->activeInHierarchy()) self->Step(step + 1);
    });
}

void PulseEffect::Update() {
  engine::Vector3 s = transform()->localScale();
  // Keeps the depth scale above zero while x and y stay as they are. A resting z of 1 with a
  // `minScaleOffset` z of 1, for example, would reach 0 at the bottom of the pulse and is set to
  // 0.01.
  if (s.z <= 0) transform()->SetLocalScale({s.x, s.y, 0.01f});
}

void PulseEffect::OnEnable() { transform()->SetLocalScale(initialScale); }

void PulseEffect::OnDisable() {
  // Cancelled before the reset, so that no running step writes over the resting scale.
  if (animationID > 0) engine::Tweens::Cancel(animationID);
  transform()->SetLocalScale(initialScale);
}

void PulseEffect::Load(const engine::Values& v) {
  v.Get("maxScaleOffset", maxScaleOffset);
  v.Get("minScaleOffset", minScaleOffset);
  v.Get("scaleUpTimer", scaleUpTimer);
  v.Get("scaleDownTimer", scaleDownTimer);
  v.Get("resetScaleTimer", resetScaleTimer);
}

// LoopingPulseEffect.

bool LoopingPulseEffect::Active() const { return animationID > 0 && engine::Tweens::IsTweening(animationID); }

void LoopingPulseEffect::Setup(engine::Vector3 maxOffset, engine::Vector3 minOffset, float upTimer, float downTimer,
                               engine::Vector3 scale) {
  maxScaleOffset = maxOffset;
  minScaleOffset = minOffset;
  scaleUpTimer = upTimer;
  scaleDownTimer = downTimer;
  initialScale = scale;
}

void LoopingPulseEffect::DoLoopingPulseEffect() {
  if (!gameObject()->activeInHierarchy() || !enabled()) return;
  Cancel();
  // Clears the cancelled id, so that `Up` stores the id of its new tween instead of reusing the
  // old one.
  animationID = -1;
  Up();
}

// One round of the loop: up, then down, then `Up` again. The first round finds no id and stores
// its own; later rounds put the stored one on their tweens, so a single id stands for the whole
// loop. With the defaults a round takes 0.3 + 0.2 = 0.5 s.
void LoopingPulseEffect::Up() {
  engine::Ref<LoopingPulseEffect> self(this);
  auto up = engine::Tweens::Scale(transform(), initialScale + maxScaleOffset, scaleUpTimer).SetEase(engine::Ease::InOutSine);
  if (animationID > 0)
    up.SetId(animationID);
  else
    animationID = up.id();
  // Offsets and times are read when the up move ends, so values given to `Setup` during it already
  // shape the down move. A disabled or hidden component ends the loop here.
  up.OnComplete([self] {
    if (!self || !self->isActiveAndEnabled()) return;
    engine::Tweens::Scale(self->transform(), self->initialScale - self->minScaleOffset, self->scaleDownTimer)
        .SetEase(engine::Ease::InOutSine)
        .SetId(self->animationID)
        .OnComplete([self] {
          if (self && self->isActiveAndEnabled()) self->Up();
        });
  });
}

void LoopingPulseEffect::Stop() {
  Cancel();
  // The return move's id replaces the loop's, so `Active` holds until the element is back at rest,
  // and a new start or a disable can cancel the return.
  animationID = engine::Tweens::Scale(transform(), initialScale, scaleUpTimer).SetEase(engine::Ease::InOutSine).id();
}

void LoopingPulseEffect::Cancel() {
  if (animationID > 0) engine::Tweens::Cancel(animationID);
}

void LoopingPulseEffect::OnEnable() { transform()->SetLocalScale(initialScale); }

void LoopingPulseEffect::OnDisable() {
  Cancel();
  transform()->SetLocalScale(initialScale);
}

void LoopingPulseEffect::Load(const engine::Values& v) {
  v.Get("maxScaleOffset", maxScaleOffset);
  v.Get("minScaleOffset", minScaleOffset);
  v.Get("scaleUpTimer", scaleUpTimer);
  v.Get("scaleDownTimer", scaleDownTimer);
  v.Get("initialScale", initialScale);
}

// BounceUpAnimation.

void BounceUpAnimation::Awake() { rectTransform = GetComponent<engine::RectTransform>(); }

void BounceUpAnimation::OnEnable() {
  if (rectTransform) rectTransform->anchoredPosition = {downPosition.x, downPosition.y};
  engine::Ref<BounceUpAnimation> self(this);
  // Drops a chain left from an earlier run, so that two of them never move the element at once.
  if (animationID > 0) engine::Tweens::Cancel(animationID);
  animationID = engine::Tweens::DelayedCall(this, initialDelay, [self] {
                  if (self) self->DoAnimation();
                }).id();
}

// Each hop starts with a new id, which the down move and the cooldown call then take over, so
// `OnDisable` can stop whichever of the three is pending. With the default times a hop starts
// every 1 + 1 + 7 = 9 s.
void BounceUpAnimation::DoAnimation() {
  if (!enabled() || !rectTransform) return;
  if (animationID > 0) engine::Tweens::Cancel(animationID);
  engine::Ref<BounceUpAnimation> self(this);
  auto up = engine::UITweens::AnchoredPosition(rectTransform.get(), {upPosition.x, upPosition.y}, upTime).SetEase(upCurve);
  animationID = up.id();
  up.OnComplete([self] {
    if (!self || !self->rectTransform) return;
    engine::UITweens::AnchoredPosition(self->rectTransform.get(), {self->downPosition.x, self->downPosition.y}, self->downTime)
        .SetEase(self->downCurve)
        .SetId(self->animationID)
        .OnComplete([self] {
          if (!self) return;
          engine::Tweens::DelayedCall(self.get(), self->cooldown, [self] {
            if (self) self->DoAnimation();
          }).SetId(self->animationID);
        });
  });
}

void BounceUpAnimation::OnDisable() {
  if (animationID > 0) engine::Tweens::Cancel(animationID);
}

void BounceUpAnimation::Load(const engine::Values& v) {
  ReadCurve(v, "upCurve", upCurve);
  v.Get("upTime", upTime);
  v.Get("upPosition", upPosition);
  ReadCurve(v, "downCurve", downCurve);
  v.Get("downTime", downTime);
  v.Get("downPosition", downPosition);
  v.Get("cooldown", cooldown);
  v.Get("initialDelay", initialDelay);
}

// FadeRTEffect.

void FadeRTEffect::PerformFade() { PerformFade(startingColor, endingColor, overTime, initialDelay); }

void FadeRTEffect::PerformFade(engine::Color starting, engine::Color ending, float time, float delay) {
  // Comes before the null test, so an earlier fade stops even when there is no graphic now.
  Cancel();
  if (!objectToFade) return;
  engine::Ref<FadeRTEffect> self(this);
  // A tween of zero length sets the starting colour, and its completion starts the real fade. With
  // the defaults the graphic turns clear, waits 0.25 s and reaches black 0.5 s later.
  auto first = engine::UITweens::Color(objectToFade.get(), starting, 0);
  animationID = first.id();
  first.OnComplete([self, ending, time, delay] {
    if (!self || !self->objectToFade) return;
    // The fade holds its own reference to the graphic, so layout marks go to the one being faded
    // even if `objectToFade` is changed meanwhile.
    engine::Ref<engine::Graphic> graphic = self->objectToFade;
    engine::UITweens::Color(graphic.get(), ending, time)
        .SetDelay(delay)
        .SetEase(self->fadeCurve)
        .SetId(self->animationID)
        .OnUpdate([graphic] {
          if (graphic) engine::LayoutRebuilder::MarkLayoutForRebuild(graphic->rectTransform());
        });
  });
}

void FadeRTEffect::Cancel() {
  if (animationID > 0) engine::Tweens::Cancel(animationID);
}

void FadeRTEffect::Load(const engine::Values& v) {
  v.Get("objectToFade", objectToFade);
  v.Get("initialDelay", initialDelay);
  v.Get("overTime", overTime);
  ReadCurve(v, "fadeCurve", fadeCurve);
  v.Get("startingColor", startingColor);
  v.Get("endingColor", endingColor);
}

// ImageGradient.

void ImageGradient::ModifyMesh(engine::VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  std::vector<engine::UIVertex> stream;
  vh.GetUIVertexStream(stream);
  // A quad is two triangles, thus six vertices. Returning before the clear leaves a smaller mesh
  // as it was.
  if (stream.size() < 6) return;
  // The two triangles share the diagonal from bottom left to top right, so those two corners occur
  // twice and need the same colour both times.
  stream[0].color = bottomLeftColor;
  stream[1].color = topLeftColor;
  stream[2].color = topRightColor;
  stream[3].color = topRightColor;
  stream[4].color = bottomRightColor;
  stream[5].color = bottomLeftColor;
  // The stream is a copy of the mesh, so the old vertices are cleared before the coloured ones go
  // in; otherwise the quads would be there twice.
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
}

void ImageGradient::Load(const engine::Values& v) {
  ReadColor32(v, "topLeftColor", topLeftColor);
  ReadColor32(v, "topRightColor", topRightColor);
  ReadColor32(v, "bottomLeftColor", bottomLeftColor);
  ReadColor32(v, "bottomRightColor", bottomRightColor);
}

// RotateZ.

void RotateZ::Update() {
  if (!target) return;
  // Scaled by the frame's length to keep the speed independent of the frame rate: 90 degrees a
  // second over a 0.02 s frame turns 1.8 degrees.
  target->transform()->Rotate({0, 0, anglesPerSecond * static_cast<float>(engine::Time::deltaTime())});
}

void RotateZ::Load(const engine::Values& v) {
  v.Get("target", target);
  v.Get("anglesPerSecond", anglesPerSecond);
}

}  // namespace Pipwick::SubscriptionUI
