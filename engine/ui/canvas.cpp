/*
 * Answers questions about nested interfaces by walking up the transform parents: which canvas is
 * outermost or sets the sorting, and how the groups above an object combine. Nothing is cached, so
 * changes to the hierarchy or fields count at the next call.
 */
#include "engine/ui/canvas.h"

#include "engine/content.h"

namespace engine {

namespace {
// Starts at the parent object so that a canvas doesn't find itself.
Canvas* ParentCanvas(const Canvas* c) {
  const Transform* p = c->transform()->parent();
  return p ? p->gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

// Visits enabled groups from the object upwards until `visit` returns false. A group that ignores
// its parents is itself visited before the walk ends; a disabled one is skipped together with that
// flag. A null object visits nothing, leaving callers their defaults.
template <class F>
void WalkGroups(const GameObject* object, F&& visit) {
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      if (!visit(*g)) return;
      if (g->ignoreParentGroups) return;
    }
  }
}
}  // namespace

bool Canvas::isRootCanvas() const { return ParentCanvas(this) == nullptr; }

Canvas* Canvas::rootCanvas() {
  Canvas* c = this;
  while (Canvas* p = ParentCanvas(c)) c = p;
  return c;
}

int Canvas::effectiveSortingOrder() {
  Canvas* c = this;
  // A nested canvas with order 5 under a root with order 2 yields 2, or 5 once it overrides
  // sorting.
  while (!c->overrideSorting) {
    Canvas* p = ParentCanvas(c);
    if (!p) break;
    c = p;
  }
  return c->sortingOrder;
}

void Canvas::Load(const Values& v) {
  v.Get("sortingOrder", sortingOrder);
  v.Get("overrideSorting", overrideSorting);
  v.Get("scaleFactor", scaleFactor);
}

bool CanvasGroup::BlocksRaycasts(const GameObject* object) {
  bool blocks = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    if (!g.blocksRaycasts) blocks = false;
    return blocks;
  });
  return blocks;
}

bool CanvasGroup::Interactable(const GameObject* object) {
  bool ok = true;
  WalkGroups(object, [&](const CanvasGroup& g) {
    if (!g.interactable) ok = false;
    return ok;
  });
  return ok;
}

float CanvasGroup::Alpha(const GameObject* object) {
  float a = 1;
  WalkGroups(object, [&](const CanvasGroup& g) {
    // Two nested groups at 0.5 give 0.25.
    a *= g.alpha;
    return true;
  });
  return a;
}

void CanvasGroup::Load(const Values& v) {
  v.Get("alpha", alpha);
  v.Get("interactable", interactable);
  v.Get("blocksRaycasts", blocksRaycasts);
  v.Get("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
