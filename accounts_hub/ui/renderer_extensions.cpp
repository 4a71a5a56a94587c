/*
 * Judges whether an interface rectangle is on the screen by counting its corners inside, and both
 * visibility tests build on that count.
 */
#include "accounts_hub/ui/renderer_extensions.h"

#include "engine/device.h"
#include "engine/ui/rect_transform.h"

namespace Pipwick::SubscriptionUI {

int RendererExtensions::CountCornersVisibleFrom(const engine::RectTransform* rect) {
  if (!rect) return 0;
  engine::Rect r = rect->GetWorldRect();
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  auto inside = [&](float x, float y) { return x >= 0 && x <= w && y >= 0 && y <= h; };
  float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
  // On a 1000 x 500 screen, a rectangle at (900, 0) sized 200 x 100 has its two left corners
  // inside: partially visible, not fully.
  return int(inside(x0, y0)) + int(inside(x0, y1)) + int(inside(x1, y1)) + int(inside(x1, y0));
}

bool RendererExtensions::IsFullyVisible(const engine::RectTransform* rect) {
  return rect && rect->gameObject()->activeInHierarchy() && CountCornersVisibleFrom(rect) == 4;
}

bool RendererExtensions::IsPartiallyVisible(const engine::RectTransform* rect) {
  return rect && rect->gameObject()->activeInHierarchy() && CountCornersVisibleFrom(rect) >= 1;
}

}  // namespace Pipwick::SubscriptionUI
