#pragma once

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

/// How an interface canvas turns screen pixels into interface units: it sets the scale factor of the
/// canvas on its object when enabled and every frame (early, before the interface is laid out).
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  /// The screen size the layout was made for (interface units).
  Vector2 referenceResolution{2048, 1536};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// With `MatchWidthOrHeight`: 0 fits the reference width to the screen width, 1 the reference height to
  /// the screen height, values between blend the two (on a logarithmic scale, so 0.5 is the geometric mean).
  float matchWidthOrHeight = 0;
  /// The factor of `ConstantPixelSize`.
  float scaleFactor = 1;
  /// Dots per inch the layout was made for, for `ConstantPhysicalSize`.
  float defaultSpriteDPI = 96;

  /// Screen pixels per interface unit on a screen of this size.
  float ScaleFactorFor(int screenWidth, int screenHeight, float dpi) const;
  /// For the current screen.
  float CurrentScaleFactor() const;
  /// The size of the canvas in interface units on the current screen.
  Vector2 CanvasSize() const;

  /// Sets the canvas's scale factor for the current screen now.
  void Apply();

  void Load(const Values& values) override;
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
  int ExecutionOrder() const override { return -900; }
};

}  // namespace engine
