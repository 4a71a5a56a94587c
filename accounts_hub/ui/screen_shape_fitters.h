#pragma once

#include "accounts_hub/ui/scene_event.h"
#include "engine/device.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/camera/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {

/// The shared rule of the aspect-ratio family: a value set for the narrowest and one for the widest screen
/// aspect (width / height), interpolated for the main camera's aspect and applied when that aspect
/// changes. Enabled, a member listens to the orientation event of `SafeAreaHelper`, which (like disabling)
/// forgets the aspect last applied, so the value is applied again on the next frame.
class AspectRatioBase : public engine::Component {
 public:
  float narrowestAspect = 1;
  float widestAspect = 1;
  engine::Ref<engine::Camera> cam;
  float previousAspect = 0;

  /// Whether an unchanged aspect skips the update: the negation of `IsEditorCondition::GetValue()`.
  static bool onAspectChange();

  /// The interpolation weight of the value at the narrowest aspect for `aspect`: inverse-lerp from
  /// `widestAspect` to `narrowestAspect`, clamped to 0..1; 0 when the two are equal.
  float Weight(float aspect) const;
  float CurrentAspect() const;

  void OnScreenOrientationChanged(engine::ScreenOrientation orientation);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Load(const engine::Values& values) override;

 protected:
  virtual bool HasTarget() const = 0;
  /// Applies the value for the weight `t`.
  virtual void Apply(float t) = 0;

 private:
  engine::Subscription listening_;
};

/// Scales its target between `scaleAtWidestResolution` and `scaleAtNarrowestResolution` on the flagged
/// axes (the others keep the target's scale when created); raises `onScaleChanged` on a change.
class AspectRatioScaler : public AspectRatioBase {
 public:
  engine::Ref<engine::GameObject> targetTransform;
  float scaleAtNarrowestResolution = 1;
  float scaleAtWidestResolution = 0.6f;
  bool x = true, y = true, z = true;
  SceneEvent onScaleChanged;
  engine::Vector3 initialScale{1, 1, 1};
  engine::Vector3 newScale;

  float GetCurrentScale() const;
  void Awake() override;
  void Load(const engine::Values& values) override;

 protected:
  bool HasTarget() const override { return bool(targetTransform); }
  void Apply(float t) override;
};

/// Moves its target's anchored position between two positions on the affected axes.
class AspectPositionInterpolator : public AspectRatioBase {
 public:
  engine::Ref<engine::RectTransform> targetTransform;
  engine::Vector2 positionAtNarrowestResolution;
  engine::Vector2 positionAtWidestResolution;
  bool affectX = true, affectY = true;

  engine::Vector2 GetCurrentPosition() const;
  void Load(const engine::Values& values) override;

 protected:
  bool HasTarget() const override { return bool(targetTransform); }
  void Apply(float t) override;
};

/// Sizes its target between two sizes on the affected axes, keeping its anchors.
class SizeDeltaBasedOnAspectRatio : public AspectRatioBase {
 public:
  engine::Ref<engine::RectTransform> targetTransform;
  engine::Vector2 sizeDeltaAtNarrowestResolution;
  engine::Vector2 sizeDeltaAtWidestResolution;
  bool affectWidth = true, affectHeight = true;

  engine::Vector2 GetCurrentSizeDelta() const;
  void Load(const engine::Values& values) override;

 protected:
  bool HasTarget() const override { return bool(targetTransform); }
  void Apply(float t) override;
};

/// Sets its text's font size between two sizes (rounded to a whole size).
class RichTextFontSizeBasedOnAspectRatio : public AspectRatioBase {
 public:
  engine::Ref<engine::Text> targetText;
  float sizeAtNarrowestResolution = 100;
  float sizeAtWidestResolution = 100;

  float GetCurrentSize() const;
  void Load(const engine::Values& values) override;

 protected:
  bool HasTarget() const override { return bool(targetText); }
  void Apply(float t) override;
};

/// Moves its rectangle with its own scale: whenever the scale changes, the anchored position becomes the
/// base `anchoredPosition` multiplied by the scale's x and y.
class ScaleBasedAnchoredPosition : public engine::Component {
 public:
  engine::Vector2 anchoredPosition;
  engine::Vector3 previousScale;
  engine::Ref<engine::RectTransform> rectTransform;

  void UpdateAnchoredPosition(engine::Vector3 scale);
  void Awake() override;
  void Update() override;
  void Load(const engine::Values& values) override;
};

}  // namespace Pipwick::SubscriptionUI
