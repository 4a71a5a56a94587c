/*
 * Works out where a rectangle lies by going up to the root canvas or the screen, then composing
 * the placements on the way back down. The queries for size, scale and screen area all rest on
 * `FrameOf`. Nothing is cached, so a changed anchor or scale shows in the very next call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/content.h"
#include "engine/device.h"
#include "engine/ui/canvas.h"

namespace engine {

RectTransform::Frame RectTransform::FrameOf(const GameObject* object) {
  if (!object) {
    Frame f;
    f.local = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    return f;
  }
  auto* canvas = object->GetComponent<Canvas>();
  const Transform* parent = object->transform()->parent();
  if (canvas && canvas->isRootCanvas()) {
    // A factor of 0 or less counts as 1, which keeps the divisions below defined.
    float s = canvas->scaleFactor > 0 ? canvas->scaleFactor : 1;
    Frame f;
    f.scale = {s, s};
    f.local = {0, 0, static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
    return f;
  }
  Frame pf = FrameOf(parent ? parent->gameObject() : nullptr);
  auto* rt = object->GetComponent<RectTransform>();
  Vector3 k3 = object->transform()->localScale();
  if (!rt) {
    // A plain object passes its parent's rectangle on, scaled about the parent's pivot.
    pf.scale = {pf.scale.x * k3.x, pf.scale.y * k3.y};
    return pf;
  }
  const Rect& p = pf.local;
  // Example across: in a parent that starts at -500 and is 1000 wide, anchors at 0, size 100,
  // pivot 0.5 and position 60 put the pivot at -440 and the rectangle from -490 to -390.
  Vector2 aMin{p.x + rt->anchorMin.x * p.width, p.y + rt->anchorMin.y * p.height};
  Vector2 aMax{p.x + rt->anchorMax.x * p.width, p.y + rt->anchorMax.y * p.height};
  Vector2 size = (aMax - aMin) + rt->sizeDelta;
  Vector2 pivotPos{aMin.x + (aMax.x - aMin.x) * rt->pivot.x + rt->anchoredPosition.x,
                   aMin.y + (aMax.y - aMin.y) * rt->pivot.y + rt->anchoredPosition.y};
  Frame f;
  // The pivot is placed with the parent's scale only, so the object's own scale does not shift it.
  f.origin = {pf.origin.x + pivotPos.x * pf.scale.x, pf.origin.y + pivotPos.y * pf.scale.y};
  f.scale = {pf.scale.x * k3.x, pf.scale.y * k3.y};
  f.local = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
  return f;
}

Rect RectTransform::rect() const { return FrameOf(gameObject()).local; }

Vector2 RectTransform::ScreenScale() const { return FrameOf(gameObject()).scale; }

Rect RectTransform::GetWorldRect() const {
  Frame f = FrameOf(gameObject());
  float x0 = f.origin.x + f.local.x * f.scale.x, x1 = f.origin.x + (f.local.x + f.local.width) * f.scale.x;
  float y0 = f.origin.y + f.local.y * f.scale.y, y1 = f.origin.y + (f.local.y + f.local.height) * f.scale.y;
  // A negative scale mirrors the rectangle, which swaps its edges.
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
  Rect r = GetWorldRect();
  return r.width > 0 && r.height > 0 && r.Contains(p);
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
  const Transform* parent = transform()->parent();
  Rect p = FrameOf(parent ? parent->gameObject() : nullptr).local;
  if (horizontal) {
    // The reverse of the size in `FrameOf`: for a size of 300 with anchors 0 and 1 in a parent
    // 1000 wide, `sizeDelta.x` becomes -700.
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * p.width;
  } else {
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * p.height;
  }
}

void RectTransform::Load(const Values& v) {
  v.Get("anchorMin", anchorMin);
  v.Get("anchorMax", anchorMax);
  v.Get("anchoredPosition", anchoredPosition);
  v.Get("sizeDelta", sizeDelta);
  v.Get("pivot", pivot);
}

}  // namespace engine
