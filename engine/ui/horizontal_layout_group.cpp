/*
 * Sets children side by side by carrying a running x offset from one to the next.
 * SetLayoutHorizontal remembers the children it placed, and LateUpdate asks for a new layout when
 * that list no longer matches. Only the list is compared, so a child that merely changes width
 * needs a call to SetDirty.
 */
#include "engine/ui/horizontal_layout_group.h"

#include <algorithm>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::vector<RectTransform*> HorizontalLayoutGroup::RectChildren() const {
  std::vector<RectTransform*> out;
  for (auto* child : transform()->children()) {
    GameObject* go = child->gameObject();
    // A child waiting to be destroyed gives up its place at once.
    if (!go->activeInHierarchy() || go->IsDestroyPending()) continue;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) continue;
    auto* element = go->GetComponent<LayoutElement>();
    if (element && element->isActiveAndEnabled() && element->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

void HorizontalLayoutGroup::SetLayoutHorizontal() {
  auto children = RectChildren();
  float x = padding.left;
  for (RectTransform* c : children) {
    float width = c->rect().width;
    c->anchorMin = {0, c->anchorMin.y};
    c->anchorMax = {0, c->anchorMax.y};
    // With padding 8, spacing 4, pivots 0.5 and widths 50 and 30, the children land at 33 and 77.
    c->anchoredPosition = {x + width * c->pivot.x, c->anchoredPosition.y};
    x += width + spacing;
  }
  laid_out_.assign(children.begin(), children.end());
}

void HorizontalLayoutGroup::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>()); }

void HorizontalLayoutGroup::OnEnable() { SetDirty(); }

void HorizontalLayoutGroup::LateUpdate() {
  auto children = RectChildren();
  if (!std::equal(children.begin(), children.end(), laid_out_.begin(), laid_out_.end())) SetDirty();
}

void HorizontalLayoutGroup::Load(const Values& v) {
  RectOffset::Read(v, "HorizontalLayoutGroup", padding);
  v.Get("spacing", spacing);
}

}  // namespace engine
