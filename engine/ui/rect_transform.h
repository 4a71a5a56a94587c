#pragma once

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

/// The interface layout of an object under a canvas: a rectangle placed by anchors within the parent's
/// rectangle. Units are canvas units (screen pixels divided by the canvas's scale factor).
///
/// The anchors are fractions of the parent's rectangle; `sizeDelta` is what the rectangle adds to the
/// distance between the anchors; `anchoredPosition` moves the pivot from the anchors' reference point.
/// The object's local scale (x and y) scales the rectangle and everything under it about the pivot.
/// The object of a root canvas covers the whole screen whatever its own values say.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};
  Vector2 pivot{0.5f, 0.5f};

  /// The rectangle in its own units, relative to the pivot (as `rect` of the usual layout engines).
  Rect rect() const;
  /// The rectangle on the screen, in pixels (origin bottom left).
  Rect GetWorldRect() const;
  /// Screen pixels per own unit (canvas scale factor times the scales of this object and its parents).
  Vector2 ScreenScale() const;
  /// Whether a screen point lies inside the world rectangle.
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  void SetSizeWithCurrentAnchors(bool horizontal, float size);

  void Load(const Values& values) override;

  /// Placement of one rectangle: its rectangle relative to its pivot, and how its units map to the screen.
  struct Frame {
    Vector2 origin;             // screen position of the pivot
    Vector2 scale{1, 1};        // screen pixels per unit
    Rect local;                 // rectangle relative to the pivot, in own units
  };
  /// The placement of the rectangle of `object` (its nearest RectTransform, or its root canvas's screen).
  static Frame FrameOf(const GameObject* object);
};

}  // namespace engine
