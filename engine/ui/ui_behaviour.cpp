/*
 * Stores the new size before calling the hook, so a resize made inside the hook is reported at the
 * next look.
 */
#include "engine/ui/ui_behaviour.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void UIBehaviour::LateUpdate() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->rect();
  Vector2 size{r.width, r.height};
  if (!seen_) {
    seen_ = true;
    size_ = size;
    return;
  }
  if (size.x == size_.x && size.y == size_.y) return;
  size_ = size;
  OnRectTransformDimensionsChange();
}

}  // namespace engine
