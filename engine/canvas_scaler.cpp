/*
 * Works out how many screen pixels make one interface unit and writes that factor to the canvas on
 * the same object. The mode picks the formula, and input that cannot be divided by falls back to
 * 1.
 */
#include "engine/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/content.h"
#include "engine/device.h"
#include "engine/ui/canvas.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight, float dpi) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize: return scaleFactor > 0 ? scaleFactor : 1;
    case ScaleMode::ConstantPhysicalSize: return dpi > 0 && defaultSpriteDPI > 0 ? dpi / defaultSpriteDPI : 1;
    case ScaleMode::ScaleWithScreenSize: break;
  }
  if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float w = static_cast<float>(screenWidth) / referenceResolution.x;
  float h = static_cast<float>(screenHeight) / referenceResolution.y;
  // For a 1024 x 1536 screen and a 2048 x 1536 reference, w is 0.5 and h is 1. Expand takes 0.5,
  // so the canvas is at least the reference size on both axes; Shrink takes 1, so it is at most
  // that size.
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(w, h);
    case ScreenMatchMode::Shrink: return std::max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // Blending exponents treats halving and doubling alike: 0.5 and 1 with match 0.5 give exponents
  // -1 and 0, so 2^-0.5, about 0.71.
  float match = Mathf::Clamp01(matchWidthOrHeight);
  float logW = std::log2(w), logH = std::log2(h);
  return std::pow(2.0f, logW + (logH - logW) * match);
}

float CanvasScaler::CurrentScaleFactor() const { return ScaleFactorFor(Screen::width(), Screen::height(), Screen::dpi()); }

Vector2 CanvasScaler::CanvasSize() const {
  float f = CurrentScaleFactor();
  return {static_cast<float>(Screen::width()) / f, static_cast<float>(Screen::height()) / f};
}

void CanvasScaler::Apply() {
  // An object without a canvas is left alone.
  if (auto* canvas = GetComponent<Canvas>()) canvas->scaleFactor = CurrentScaleFactor();
}

void CanvasScaler::Load(const Values& v) {
  v.GetEnum("uiScaleMode", uiScaleMode,
            {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
             {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize},
             {"ConstantPhysicalSize", ScaleMode::ConstantPhysicalSize}});
  v.Get("referenceResolution", referenceResolution);
  v.GetEnum("screenMatchMode", screenMatchMode,
            {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
             {"Expand", ScreenMatchMode::Expand},
             {"Shrink", ScreenMatchMode::Shrink}});
  v.Get("matchWidthOrHeight", matchWidthOrHeight);
  v.Get("scaleFactor", scaleFactor);
  v.Get("defaultSpriteDPI", defaultSpriteDPI);
}

}  // namespace engine
