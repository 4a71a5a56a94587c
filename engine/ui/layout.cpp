/*
 * Rebuilds a branch of the interface by collecting its active controllers and running their
 * horizontal passes, then their vertical ones. This happens at once, or the branch is marked:
 * marking climbs to the highest rectangle affected, stores it in a shared list and leaves the work
 * to the end of the frame. `LayoutUtility` answers what size an element asks for.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <vector>

#include "engine/content.h"
#include "engine/engine.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

struct LayoutState {
  std::vector<Ref<RectTransform>> marked;
  bool hooked = false;
};
LayoutState& State() {
  static LayoutState s;
  return s;
}
// Dropping `hooked` with the list makes the next mark hook `RebuildMarked` again.
ProcessState::Registrar reset("engine::LayoutRebuilder", [] { State() = LayoutState{}; });

bool HasController(const GameObject* object) {
  // `ILayoutController` is no `Component`, so a cross-cast is needed to ask whether it is enabled.
  for (auto* c : object->GetComponents<ILayoutController>())
    if (auto* comp = dynamic_cast<Component*>(c); comp && comp->isActiveAndEnabled()) return true;
  return false;
}

// Children first, then the object itself.
void Collect(GameObject* object, std::vector<Ref<Component>>& out) {
  if (!object->activeInHierarchy()) return;
  for (auto* child : object->transform()->children()) Collect(child->gameObject(), out);
  for (auto* c : object->GetComponents<ILayoutController>())
    if (auto* comp = dynamic_cast<Component*>(c); comp && comp->isActiveAndEnabled()) out.push_back(comp);
}

void Rebuild(RectTransform* rect) {
  // The list is fixed before the first pass, so a controller added during a pass waits for another
  // rebuild.
  std::vector<Ref<Component>> controllers;
  Collect(rect->gameObject(), controllers);
  // A controller destroyed by another's pass is skipped.
  for (auto& c : controllers)
    if (c) dynamic_cast<ILayoutController*>(c.get())->SetLayoutHorizontal();
  for (auto& c : controllers)
    if (c) dynamic_cast<ILayoutController*>(c.get())->SetLayoutVertical();
}

void RebuildMarked() {
  // Taken out first, so a mark made during a rebuild goes into the emptied list for the next frame
  // end instead of growing the list being walked.
  auto marked = std::move(State().marked);
  State().marked.clear();
  for (auto& r : marked)
    if (r) Rebuild(r.get());
}

}  // namespace

void LayoutElement::Load(const Values& v) {
  v.Get("ignoreLayout", ignoreLayout);
  v.Get("minWidth", minWidth);
  v.Get("minHeight", minHeight);
  v.Get("preferredWidth", preferredWidth);
  v.Get("preferredHeight", preferredHeight);
  v.Get("flexibleWidth", flexibleWidth);
  v.Get("flexibleHeight", flexibleHeight);
}

float LayoutUtility::GetPreferredWidth(const RectTransform* rect) {
  if (!rect) return 0;
  auto* element = rect->GetComponent<LayoutElement>();
  // A preferred width of 0 counts as set; an element with `ignoreLayout` falls through to the
  // text.
  if (element && element->isActiveAndEnabled() && !element->ignoreLayout && element->preferredWidth >= 0)
    return element->preferredWidth;
  if (auto* text = rect->GetComponent<Text>()) return text->preferredWidth();
  return 0;
}

float LayoutUtility::GetPreferredHeight(const RectTransform* rect) {
  if (!rect) return 0;
  auto* element = rect->GetComponent<LayoutElement>();
  if (element && element->isActiveAndEnabled() && !element->ignoreLayout && element->preferredHeight >= 0)
    return element->preferredHeight;
  // Wrapping depends on the present width, so the width must be settled before the height is asked
  // for.
  if (auto* text = rect->GetComponent<Text>()) return text->PreferredHeight(rect->rect().width);
  return 0;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect || rect->IsDestroyed()) return;
  Rebuild(rect);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  if (!rect || rect->IsDestroyed()) return;
  RectTransform* root = rect;
  for (Transform* p = rect->transform()->parent(); p; p = p->parent()) {
    auto* prt = p->gameObject()->GetComponent<RectTransform>();
    // With a row inside a column inside a plain panel, marking the row climbs to the column and
    // stops at the panel, even if something above the panel has a controller.
    if (!prt || !HasController(p->gameObject())) break;
    root = prt;
  }
  auto& s = State();
  if (!s.hooked) {
    s.hooked = true;
    Engine::postFrame().Add(RebuildMarked);
  }
  // Siblings in one group share a root, so marking both leaves one entry.
  for (auto& r : s.marked)
    if (r.get() == root) return;
  s.marked.push_back(root);
}

int LayoutRebuilder::PendingCount() {
  auto& m = State().marked;
  // Rectangles destroyed since they were marked stay in the list until the frame ends, but do not
  // count.
  return static_cast<int>(std::count_if(m.begin(), m.end(), [](const Ref<RectTransform>& r) { return bool(r); }));
}

}  // namespace engine
