#pragma once

#include "engine/math.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

/// Tweens of interface elements, on the engine of `Tweens` (the element is the target, so
/// `Tweens::Cancel` on it or its object stops them).
class UITweens {
 public:
  static Tween AnchoredPosition(RectTransform* rt, Vector2 to, float duration);
  static Tween AnchoredPositionX(RectTransform* rt, float to, float duration);
  static Tween AnchoredPositionY(RectTransform* rt, float to, float duration);
  static Tween SizeDelta(RectTransform* rt, Vector2 to, float duration);
  static Tween Color(Graphic* g, engine::Color to, float duration);
  /// The alpha of a picture's colour.
  static Tween Alpha(Graphic* g, float to, float duration);
  static Tween Alpha(CanvasGroup* group, float to, float duration);
};

}  // namespace engine
