/*
 * Arranges child rectangles in a grid of equal cells in two passes, columns first and rows second.
 * Both passes take their children from RectChildren and their column count from ColumnCount, so
 * they agree on each child's cell. The vertical pass records the children and width it worked
 * with, and LateUpdate compares these with the present ones to ask for another rebuild.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/content.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::vector<RectTransform*> GridLayoutGroup::RectChildren() const {
  std::vector<RectTransform*> out;
  for (auto* child : transform()->children()) {
    GameObject* go = child->gameObject();
    if (!go->activeInHierarchy()) continue;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) continue;
    auto* element = go->GetComponent<LayoutElement>();
    // A disabled LayoutElement has no say, so its child stays in the grid.
    if (element && element->isActiveAndEnabled() && element->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

int GridLayoutGroup::ColumnCount() const {
  if (constraint == Constraint::FixedColumnCount) return std::max(constraintCount, 1);
  if (constraint == Constraint::FixedRowCount) {
    const int rows = std::max(constraintCount, 1);
    // Division rounded up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
    return std::max(1, (static_cast<int>(RectChildren().size()) + rows - 1) / rows);
  }
  auto* own = GetComponent<RectTransform>();
  float width = own ? own->rect().width : 0;
  float step = cellSize.x + spacing.x;
  // Keeps the division below from meeting a zero or negative step.
  if (step <= 0) return 1;
  // The last cell needs no spacing after it, so one spacing is added to the width: without
  // padding, width 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns. The small extra
  // absorbs rounding error that would lose an exactly fitting column.
  return std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / step)));
}

void GridLayoutGroup::SetLayoutHorizontal() {
  auto children = RectChildren();
  if (children.empty()) return;
  auto* own = GetComponent<RectTransform>();
  const int columns = ColumnCount();
  // Only occupied columns count, so two children in a five-column grid are centred as a pair.
  const int used = std::min<int>(columns, static_cast<int>(children.size()));
  const float block = used * cellSize.x + (used - 1) * spacing.x;
  // Width 400 without padding and two cells of 100 spaced 20 apart make a block of 220 and leave
  // 180 free, so a centred block starts at 90.
  const float free = (own ? own->rect().width : block) - padding.horizontal() - block;
  const float shift = childAlignment == Alignment::UpperLeft ? 0 : (childAlignment == Alignment::UpperCenter ? 0.5f : 1);
  const float startX = padding.left + free * shift;
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* c = children[i];
    const int column = static_cast<int>(i) % columns;
    // SetLayoutVertical writes only y and counts on these anchors, so this pass has to run first.
    c->anchorMin = {0, 1};
    c->anchorMax = {0, 1};
    c->sizeDelta = {cellSize.x, c->sizeDelta.y};
    c->anchoredPosition = {startX + column * (cellSize.x + spacing.x) + cellSize.x * c->pivot.x, c->anchoredPosition.y};
  }
}

void GridLayoutGroup::SetLayoutVertical() {
  auto children = RectChildren();
  const int columns = ColumnCount();
  for (size_t i = 0; i < children.size(); ++i) {
    RectTransform* c = children[i];
    const int row = static_cast<int>(i) / columns;
    c->sizeDelta = {c->sizeDelta.x, cellSize.y};
    // Positions go down from the top anchor, hence the minus, and the pivot is measured from the
    // bottom, hence 1 - pivot. Row 1 with cells of 100, spacing 10, no padding and pivot 0.5 gives
    // -160.
    c->anchoredPosition = {c->anchoredPosition.x,
                           -(padding.top + row * (cellSize.y + spacing.y) + cellSize.y * (1 - c->pivot.y))};
  }
  // These pointers are kept for comparison only and are not dereferenced later.
  laid_out_.assign(children.begin(), children.end());
  auto* own = GetComponent<RectTransform>();
  laid_out_width_ = own ? own->rect().width : 0;
}

void GridLayoutGroup::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>()); }

void GridLayoutGroup::OnEnable() { SetDirty(); }

void GridLayoutGroup::LateUpdate() {
  auto children = RectChildren();
  auto* own = GetComponent<RectTransform>();
  const float width = own ? own->rect().width : 0;
  // Giving both ends of both lists makes a difference in length count as a change, as well as a
  // new order.
  if (width != laid_out_width_ || !std::equal(children.begin(), children.end(), laid_out_.begin(), laid_out_.end()))
    SetDirty();
}

void RectOffset::Read(const Values& v, const char* owner, RectOffset& out) {
  std::vector<float> pad;
  if (!v.Get("padding", pad)) return;
  if (pad.size() == 4) {
    out = {pad[0], pad[1], pad[2], pad[3]};
  } else {
    Log::Warning(std::string("Content: ") + owner + ".padding needs four values [left, right, top, bottom]");
  }
}

void GridLayoutGroup::Load(const Values& v) {
  RectOffset::Read(v, "GridLayoutGroup", padding);
  v.Get("cellSize", cellSize);
  v.Get("spacing", spacing);
  v.GetEnum("constraint", constraint,
            {{"Flexible", Constraint::Flexible}, {"FixedColumnCount", Constraint::FixedColumnCount},
             {"FixedRowCount", Constraint::FixedRowCount}});
  v.Get("constraintCount", constraintCount);
  v.GetEnum("childAlignment", childAlignment,
            {{"UpperLeft", Alignment::UpperLeft}, {"UpperCenter", Alignment::UpperCenter},
             {"UpperRight", Alignment::UpperRight}});
}

}  // namespace engine
