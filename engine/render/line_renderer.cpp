/*
 * Stores a line's points, guards access by index and converts points to world space on request.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/content.h"

namespace engine {

// Clamped before the cast, since a negative count would become a huge size_t.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetWorldPosition(int index) const {
  // In local space an index outside the list yields the object's own position, because the origin
  // it falls back to is transformed too.
  Vector3 p = GetPosition(index);
  return useWorldSpace || !transform() ? p : transform()->TransformPoint(p);
}

void LineRenderer::Load(const Values& v) {
  Renderer::Load(v);
  v.Get("positions", positions_);
  v.Get("useWorldSpace", useWorldSpace);
  v.Get("startWidth", startWidth);
  v.Get("endWidth", endWidth);
  v.Get("startColor", startColor);
  v.Get("endColor", endColor);
}

}  // namespace engine
