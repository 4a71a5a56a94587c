#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/content.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

std::vector<RectTransform*> LaidOutChildren(const GameObject* object) {
  std::vector<RectTransform*> out;
  for (auto* child : object->transform()->children())
    if (child->gameObject()->activeSelf())
      if (auto* rect = child->gameObject()->GetComponent<RectTransform>()) out.push_back(rect);
  return out;
}

}  // namespace

int GridLayoutGroup::Columns() const {
  int n = static_cast<int>(LaidOutChildren(gameObject()).size());
  int count = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return count;
    case Constraint::FixedRowCount:
      return std::max(1, (n + count - 1) / count);
    case Constraint::Flexible: {
      auto* rect = GetComponent<RectTransform>();
      float width = rect ? rect->rect().width : 0;
      float step = cellSize.x + spacing.x;
      int fit = step > 0 ? static_cast<int>(std::floor((width + spacing.x) / step)) : 1;
      return std::max(1, fit);
    }
  }
  return 1;
}

void GridLayoutGroup::SetLayoutHorizontal() {
  int columns = Columns();
  auto children = LaidOutChildren(gameObject());
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* r = children[i];
    int column = static_cast<int>(i) % columns;
    r->anchorMin = {0, 1};
    r->anchorMax = {0, 1};
    r->sizeDelta.x = cellSize.x;
    r->anchoredPosition.x = column * (cellSize.x + spacing.x) + r->pivot.x * cellSize.x;
  }
}

void GridLayoutGroup::SetLayoutVertical() {
  int columns = Columns();
  auto children = LaidOutChildren(gameObject());
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* r = children[i];
    int row = static_cast<int>(i) / columns;
    r->sizeDelta.y = cellSize.y;
    r->anchoredPosition.y = -(row * (cellSize.y + spacing.y) + (1 - r->pivot.y) * cellSize.y);
  }
}

void GridLayoutGroup::Load(const Values& v) {
  v.Get("cellSize", cellSize);
  v.Get("spacing", spacing);
  v.GetEnum("constraint", constraint,
            {{"Flexible", Constraint::Flexible},
             {"FixedColumnCount", Constraint::FixedColumnCount},
             {"FixedRowCount", Constraint::FixedRowCount}});
  v.Get("constraintCount", constraintCount);
}

}  // namespace engine
