/*
 * Gives the object's rectangle a height equal to the vertical spread of its content's direct
 * children. The flag is set before the content is checked, so a missing reference is warned about
 * once and not tried again.
 */
#include "shell/screen/canvas_container_resize.h"

#include <algorithm>
#include <cstdio>

#include "engine/content.h"

namespace {
// A number as the log writes it: up to seven significant digits, no trailing zeros.
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}
}  // namespace

void CanvasContainerResize::Load(const engine::Values& v) { v.Get("contentTransform", contentTransform); }

void CanvasContainerResize::Update() {
  if (updated) return;
  updated = true;
  if (!contentTransform) {
    engine::Log::Warning("CanvasContainerResize: " + name() + " has no content");
    return;
  }
  // Starting both bounds at 0 makes a content without children give height 0. Only anchored
  // positions count, not the children's own heights: -120, -35.5 and 40 give 40 - (-120) = 160.
  float yMin = 0, yMax = 0;
  for (auto* child : contentTransform->transform()->children()) {
    auto* rt = child->gameObject()->GetComponent<engine::RectTransform>();
    if (!rt) continue;
    engine::Vector2 pos = rt->anchoredPosition;
    engine::Log::Info("child.anchoredPosition.y " + Number(pos.y));
    yMin = std::min(yMin, pos.y);
    yMax = std::max(yMax, pos.y);
  }
  float size = yMax - yMin;
  engine::Log::Info("finalSize " + Number(size) + " yMin " + Number(yMin) + " yMax " + Number(yMax));
  if (auto* own = GetComponent<engine::RectTransform>()) own->SetSizeWithCurrentAnchors(false, size);
}
