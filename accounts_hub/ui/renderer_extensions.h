#pragma once

namespace engine {
class RectTransform;
}

namespace Pipwick::SubscriptionUI {

/// On-screen tests for interface rectangles. The corners are taken in world coordinates (screen pixels
/// for an element on a canvas drawn over the screen) and tested by x and y against the screen rectangle
/// from (0, 0) to (screen width, screen height), edges included.
class RendererExtensions {
 public:
  /// How many of the four corners lie on the screen; 0 for a null rectangle.
  static int CountCornersVisibleFrom(const engine::RectTransform* rect);
  /// Active in the scene and all four corners on the screen.
  static bool IsFullyVisible(const engine::RectTransform* rect);
  /// Active in the scene and at least one corner on the screen.
  static bool IsPartiallyVisible(const engine::RectTransform* rect);
};

}  // namespace Pipwick::SubscriptionUI
