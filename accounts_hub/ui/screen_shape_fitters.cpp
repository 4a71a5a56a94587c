/*
 * Blends scale, position, size or font size between a value for the narrowest and one for the
 * widest aspect, by the main camera's current aspect. The base class watches the aspect each
 * frame, turns it into a weight from 0 (widest) to 1 (narrowest) and hands that to the derived
 * Apply. It remembers the last aspect to skip needless work; disabling the component or an
 * orientation event resets that memory to 0, which makes the next update apply again.
 * ScaleBasedAnchoredPosition stands apart and follows its own object's scale.
 */
#include "accounts_hub/ui/screen_shape_fitters.h"

#include <cmath>

#include "accounts_hub/ui/conditions.h"
#include "accounts_hub/ui/safe_area_helper.h"
#include "engine/camera/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }

}  // namespace

// When the editor condition holds this is false and Update applies every frame, so edited values
// show at once; otherwise Update waits for a new aspect.
bool AspectRatioBase::onAspectChange() { return !IsEditorCondition::GetValue(); }

float AspectRatioBase::Weight(float aspect) const {
  // Equal limits would divide by zero below; the weight 0 selects the widest value.
  if (narrowestAspect == widestAspect) return 0;
  // With limits 0.5 and 2, an aspect of 1.25 gives -0.75 / -1.5 = 0.5. An aspect of 3 gives a
  // negative result and is clamped to 0.
  return engine::Mathf::Clamp01((aspect - widestAspect) / (narrowestAspect - widestAspect));
}

// With no camera the aspect is 0, which lies beyond a positive narrowest limit, so the GetCurrent
// methods then return the narrowest value.
float AspectRatioBase::CurrentAspect() const { return cam ? cam->aspect() : 0; }

void AspectRatioBase::Awake() { cam = engine::Camera::main(); }

void AspectRatioBase::OnEnable() {
  listening_ = SafeAreaHelper::OnScreenOrientationChanged().Subscribe(
      [this](engine::ScreenOrientation o) { OnScreenOrientationChanged(o); });
}

void AspectRatioBase::OnDisable() {
  listening_.Reset();
  previousAspect = 0;
}

void AspectRatioBase::OnScreenOrientationChanged(engine::ScreenOrientation) { previousAspect = 0; }

void AspectRatioBase::Update() {
  // This check lets the Apply methods use their target without testing it again.
  if (!HasTarget() || !cam) return;
  float aspect = cam->aspect();
  if (onAspectChange() && aspect == previousAspect) return;
  previousAspect = aspect;
  Apply(Weight(aspect));
}

void AspectRatioBase::Load(const engine::Values& v) {
  v.Get("narrowestAspect", narrowestAspect);
  v.Get("widestAspect", widestAspect);
}

// AspectRatioScaler.

void AspectRatioScaler::Awake() {
  // The base version finds the camera; without this call Update would return early every time.
  AspectRatioBase::Awake();
  if (targetTransform) initialScale = targetTransform->transform()->localScale();
}

float AspectRatioScaler::GetCurrentScale() const {
  return Lerp(scaleAtWidestResolution, scaleAtNarrowestResolution, Weight(CurrentAspect()));
}

void AspectRatioScaler::Apply(float t) {
  float v = Lerp(scaleAtWidestResolution, scaleAtNarrowestResolution, t);
  // An axis that is switched off keeps the scale the target had in Awake.
  newScale = {x ? v : initialScale.x, y ? v : initialScale.y, z ? v : initialScale.z};
  auto* tr = targetTransform->transform();
  // Keeps onScaleChanged to real changes, which matters when Apply runs every frame.
  if (tr->localScale() == newScale) return;
  tr->SetLocalScale(newScale);
  onScaleChanged.Invoke("AspectRatioScaler");
}

void AspectRatioScaler::Load(const engine::Values& v) {
  AspectRatioBase::Load(v);
  v.Get("targetTransform", targetTransform);
  v.Get("scaleAtNarrowestResolution", scaleAtNarrowestResolution);
  v.Get("scaleAtWidestResolution", scaleAtWidestResolution);
  v.Get("x", x);
  v.Get("y", y);
  v.Get("z", z);
  onScaleChanged.Read(v, "onScaleChanged", "AspectRatioScaler");
}

// AspectPositionInterpolator.

engine::Vector2 AspectPositionInterpolator::GetCurrentPosition() const {
  // Gives both axes of the blend, whatever affectX and affectY say; those flags count in Apply.
  return Lerp(positionAtWidestResolution, positionAtNarrowestResolution, Weight(CurrentAspect()));
}

void AspectPositionInterpolator::Apply(float t) {
  engine::Vector2 value = Lerp(positionAtWidestResolution, positionAtNarrowestResolution, t);
  engine::Vector2 current = targetTransform->anchoredPosition;
  engine::Vector2 next{affectX ? value.x : current.x, affectY ? value.y : current.y};
  engine::Vector2 d = next - current;
  // The squared distance is compared, so moves shorter than about 0.00001 are skipped and the
  // position is not rewritten over float noise.
  if (d.x * d.x + d.y * d.y < 1e-10f) return;
  targetTransform->anchoredPosition = next;
}

void AspectPositionInterpolator::Load(const engine::Values& v) {
  AspectRatioBase::Load(v);
  v.Get("targetTransform", targetTransform);
  v.Get("positionAtNarrowestResolution", positionAtNarrowestResolution);
  v.Get("positionAtWidestResolution", positionAtWidestResolution);
  v.Get("affectX", affectX);
  v.Get("affectY", affectY);
}

// SizeDeltaBasedOnAspectRatio.

engine::Vector2 SizeDeltaBasedOnAspectRatio::GetCurrentSizeDelta() const {
  return Lerp(sizeDeltaAtWidestResolution, sizeDeltaAtNarrowestResolution, Weight(CurrentAspect()));
}

void SizeDeltaBasedOnAspectRatio::Apply(float t) {
  engine::Vector2 value = Lerp(sizeDeltaAtWidestResolution, sizeDeltaAtNarrowestResolution, t);
  // The first argument picks the axis: false sets the height, true the width.
  if (affectHeight && targetTransform->sizeDelta.y != value.y) targetTransform->SetSizeWithCurrentAnchors(false, value.y);
  if (affectWidth && targetTransform->sizeDelta.x != value.x) targetTransform->SetSizeWithCurrentAnchors(true, value.x);
}

void SizeDeltaBasedOnAspectRatio::Load(const engine::Values& v) {
  AspectRatioBase::Load(v);
  v.Get("targetTransform", targetTransform);
  v.Get("sizeDeltaAtNarrowestResolution", sizeDeltaAtNarrowestResolution);
  v.Get("sizeDeltaAtWidestResolution", sizeDeltaAtWidestResolution);
  v.Get("affectWidth", affectWidth);
  v.Get("affectHeight", affectHeight);
}

// RichTextFontSizeBasedOnAspectRatio.

float RichTextFontSizeBasedOnAspectRatio::GetCurrentSize() const {
  return Lerp(sizeAtWidestResolution, sizeAtNarrowestResolution, Weight(CurrentAspect()));
}

void RichTextFontSizeBasedOnAspectRatio::Apply(float t) {
  // Font sizes are whole numbers: halfway between 24 and 37 lies 30.5, which lround takes up to
  // 31. GetCurrentSize returns the unrounded value.
  int size = static_cast<int>(std::lround(Lerp(sizeAtWidestResolution, sizeAtNarrowestResolution, t)));
  if (targetText->fontSize != size) targetText->fontSize = size;
}

void RichTextFontSizeBasedOnAspectRatio::Load(const engine::Values& v) {
  AspectRatioBase::Load(v);
  v.Get("targetText", targetText);
  v.Get("sizeAtNarrowestResolution", sizeAtNarrowestResolution);
  v.Get("sizeAtWidestResolution", sizeAtWidestResolution);
}

// ScaleBasedAnchoredPosition.

void ScaleBasedAnchoredPosition::Awake() {
  // Starts from the present scale, so the position stays as laid out until the scale first
  // changes.
  previousScale = transform()->localScale();
  rectTransform = GetComponent<engine::RectTransform>();
}

void ScaleBasedAnchoredPosition::UpdateAnchoredPosition(engine::Vector3 scale) {
  if (!rectTransform) return;
  // Computed from the configured position each time, so changes do not pile up: (100, 40) at a
  // scale of 0.5 gives (50, 20), and back at 1 it is (100, 40) again.
  rectTransform->anchoredPosition = {scale.x * anchoredPosition.x, scale.y * anchoredPosition.y};
}

void ScaleBasedAnchoredPosition::Update() {
  engine::Vector3 scale = transform()->localScale();
  if (scale == previousScale) return;
  previousScale = scale;
  UpdateAnchoredPosition(scale);
}

void ScaleBasedAnchoredPosition::Load(const engine::Values& v) { v.Get("anchoredPosition", anchoredPosition); }

}  // namespace Pipwick::SubscriptionUI
