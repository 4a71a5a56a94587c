/*
 * Scrolls by moving the content's `anchoredPosition` and comparing content and view on the screen.
 * During a drag, `OnDrag` moves the content and `LateUpdate` turns that movement into a speed;
 * after `OnEndDrag`, `LateUpdate` lets it glide on. Both go through `MoveContent`, which holds
 * locked axes, clamps and reports changes, while `SetNormalizedPosition` writes the position
 * through `SetAxis`.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/content.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* ScrollRect::View() const {
  if (viewport) return viewport.get();
  return GetComponent<RectTransform>();
}

Vector2 ScrollRect::normalizedPosition() const {
  auto* view = View();
  if (!content || !view) return {};
  Rect c = content->GetWorldRect(), v = view->GetWorldRect();
  // 0 means the left or bottom edges meet, 1 the right or top ones. Content from -50 and 300 wide,
  // in a view from 0 and 100 wide, gives 50 / 200 = 0.25.
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    float room = cSize - vSize;
    if (room <= 0) return 0.0f;
    return (vMin - cMin) / room;
  };
  return {axis(c.x, c.width, v.x, v.width), axis(c.y, c.height, v.y, v.height)};
}

// Each axis that moves raises `onValueChanged`, so one call can raise it twice.
void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetAxis(0, value.x);
  SetAxis(1, value.y);
}

void ScrollRect::SetAxis(int axis, float value) {
  auto* view = View();
  if (!content || !view) return;
  Rect c = content->GetWorldRect(), v = view->GetWorldRect();
  float cMin = axis == 0 ? c.x : c.y, cSize = axis == 0 ? c.width : c.height;
  float vMin = axis == 0 ? v.x : v.y, vSize = axis == 0 ? v.width : v.height;
  float room = cSize - vSize;
  if (room <= 0) return;
  // Solves the formula of `normalizedPosition` for the content's edge: with content at -50, 300
  // wide, and a view at 0, 100 wide, value 1 asks for an edge at -200, a move of -150 pixels.
  float offsetPx = (vMin - value * room) - cMin;
  Vector2 scale = content->ScreenScale();
  Vector2 target = content->anchoredPosition;
  if (axis == 0 && scale.x != 0) target.x += offsetPx / scale.x;
  if (axis == 1 && scale.y != 0) target.y += offsetPx / scale.y;
  Vector2 before = content->anchoredPosition;
  content->anchoredPosition = target;
  if (!(before == target)) onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::Clamp(Vector2 anchored) const {
  auto* view = View();
  // `Elastic` is clamped here just as `Clamped` is.
  if (movementType == MovementType::Unrestricted || !content || !view) return anchored;
  Vector2 saved = content->anchoredPosition;
  // Moved only to measure the rectangles there, then put back; no event runs in between.
  content->anchoredPosition = anchored;
  Rect c = content->GetWorldRect(), v = view->GetWorldRect();
  content->anchoredPosition = saved;
  Vector2 scale = content->ScreenScale();
  auto fix = [](float cMin, float cSize, float vMin, float vSize) {
    // Pixels to move the content by so that it covers the viewport (or starts at its edge when smaller).
    if (cSize <= vSize) return vMin - cMin;
    if (cMin > vMin) return vMin - cMin;
    if (cMin + cSize < vMin + vSize) return (vMin + vSize) - (cMin + cSize);
    return 0.0f;
  };
  // For content 300 wide in a view from 0 to 100, a start at 20 gives -20 and a start at -250
  // gives 50.
  float dx = fix(c.x, c.width, v.x, v.width), dy = fix(c.y, c.height, v.y, v.height);
  if (scale.x != 0) anchored.x += dx / scale.x;
  if (scale.y != 0) anchored.y += dy / scale.y;
  return anchored;
}

void ScrollRect::MoveContent(Vector2 target) {
  if (!content) return;
  if (!horizontal) target.x = content->anchoredPosition.x;
  if (!vertical) target.y = content->anchoredPosition.y;
  target = Clamp(target);
  if (target == content->anchoredPosition) return;
  content->anchoredPosition = target;
  onValueChanged.Invoke(normalizedPosition());
}

// Stops a running glide before a drag begins, even if none follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!content) return;
  dragging_ = true;
  press_start_ = data.position;
  content_start_ = content->anchoredPosition;
  previous_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !content) return;
  Vector2 scale = content->ScreenScale();
  // Measured from the start of the drag, not the last event, so a pointer that went on past an
  // edge must come back to that point before the content moves again.
  Vector2 moved = data.position - press_start_;
  Vector2 target{content_start_.x + (scale.x != 0 ? moved.x / scale.x : 0),
                 content_start_.y + (scale.y != 0 ? moved.y / scale.y : 0)};
  MoveContent(target);
}

// `velocity` is kept here, as it starts the glide.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = {};
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = static_cast<float>(Time::unscaledDeltaTime());
  if (dragging_) {
    // Uses the movement left after clamping, so content held still or against an edge gains no
    // speed for a glide.
    if (inertia && dt > 0) velocity = (content->anchoredPosition - previous_) / dt;
  } else if (inertia && (velocity.x != 0 || velocity.y != 0) && dt > 0) {
    Vector2 before = content->anchoredPosition;
    MoveContent(before + velocity * dt);
    // `decelerationRate` is the share of the speed kept over one second, however it is cut into
    // frames: at 0.25, two frames of half a second keep 0.5 each.
    float keep = std::pow(decelerationRate, dt);
    velocity = velocity * keep;
    // Taken after clamping, so an axis stopped by an edge loses its speed while the other can
    // glide on.
    Vector2 moved = content->anchoredPosition - before;
    // Stop at an edge, and once the glide is too slow to see.
    if (std::fabs(moved.x) < 1e-4f) velocity.x = 0;
    if (std::fabs(moved.y) < 1e-4f) velocity.y = 0;
    if (velocity.Magnitude() < 1) velocity = {};
  } else {
    velocity = {};
  }
  previous_ = content->anchoredPosition;
}

void ScrollRect::Load(const Values& v) {
  v.Get("content", content);
  v.Get("viewport", viewport);
  v.Get("horizontal", horizontal);
  v.Get("vertical", vertical);
  v.GetEnum("movementType", movementType,
            {{"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic}, {"Clamped", MovementType::Clamped}});
  v.Get("inertia", inertia);
  v.Get("decelerationRate", decelerationRate);
}

}  // namespace engine
