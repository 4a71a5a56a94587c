/*
 * Turns each frame's touches into pointer events on interface objects. Update keeps one
 * PointerEventData per finger in pointers_ and takes it through Press, MoveAndDrag and Release,
 * each of which raycasts afresh at the finger's position. A raycast gathers hits per
 * GraphicRaycaster through Collect, then sorts them so that the first is the topmost. Handlers run
 * in the middle of these steps and may disable the system, so the code takes entries out of the
 * map before releasing them and tests its state again after a handler has run.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/process_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

std::vector<Ref<EventSystem>>& Systems() {
  static std::vector<Ref<EventSystem>> s;
  return s;
}
ProcessState::Registrar reset("engine::EventSystem", [] { Systems().clear(); }, 100);

// Depth-first in hierarchy order: the order the canvas draws in.
void Collect(const GameObject* object, const GraphicRaycaster* owner, bool top, int& depth, Vector2 point,
             std::vector<RaycastResult>& out) {
  // Children are visited only at the end of this function, so returning here drops the whole
  // subtree.
  if (!object->activeSelf() || object->IsDestroyPending()) return;
  if (!top) {
    // A nested canvas with a raycaster of its own is raycast by that raycaster.
    auto* nested = object->GetComponent<GraphicRaycaster>();
    // If the nested raycaster is switched off, the walk goes on and its graphics are gathered for
    // the outer one.
    if (nested && nested != owner && object->GetComponent<Canvas>() && nested->isActiveAndEnabled()) return;
  }
  for (auto* g : object->GetComponents<Graphic>()) {
    // Counted before the filters, and by reference across the recursion, so a graphic that is not
    // hit still uses up a number: background 0, label that is no target 1, button 2.
    int d = depth++;
    if (!g->enabled() || !g->raycastTarget) continue;
    if (!g->Raycast(point)) continue;
    if (!CanvasGroup::BlocksRaycasts(object)) continue;
    // This is the graphic's nearest canvas, which may be nested below the raycaster's own, so hits
    // of one walk can differ in sorting order.
    Canvas* canvas = g->canvas();
    if (!canvas || !canvas->isActiveAndEnabled()) continue;
    RaycastResult r;
    r.gameObject = const_cast<GameObject*>(object);
    r.graphic = g;
    r.canvas = canvas;
    r.sortingOrder = canvas->effectiveSortingOrder();
    r.depth = d;
    r.screenPosition = point;
    out.push_back(r);
  }
  for (auto* child : object->transform()->children()) Collect(child->gameObject(), owner, false, depth, point, out);
}

// Sorting order outranks depth: order 1, depth 0 comes before order 0, depth 7. Depth starts at 0
// for each raycaster; full ties keep the order they were gathered in, as the sorts are stable.
bool Above(const RaycastResult& a, const RaycastResult& b) {
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  return a.depth > b.depth;
}

}  // namespace

void GraphicRaycaster::Raycast(Vector2 point, std::vector<RaycastResult>& results) const {
  if (!isActiveAndEnabled()) return;
  auto* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isActiveAndEnabled()) return;
  // Sorting a local list leaves whatever the caller already has in results in place.
  std::vector<RaycastResult> hits;
  int depth = 0;
  Collect(gameObject(), this, true, depth, point, hits);
  std::stable_sort(hits.begin(), hits.end(), Above);
  results.insert(results.end(), hits.begin(), hits.end());
}

// Systems are listed in the order they were enabled, so the one enabled earliest wins.
EventSystem* EventSystem::current() {
  for (auto& s : Systems())
    if (s && s->isActiveAndEnabled()) return s.get();
  return nullptr;
}

void EventSystem::OnEnable() {
  auto& list = Systems();
  std::erase_if(list, [](const Ref<EventSystem>& s) { return !s; });
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void EventSystem::OnDisable() {
  auto& list = Systems();
  std::erase_if(list, [this](const Ref<EventSystem>& s) { return !s || s.get() == this; });
  // The map is emptied before any handler runs, so handlers cannot alter the map being walked, and
  // no finger counts as down any more. Releasing as cancelled means no clicks.
  auto pressed = std::move(pointers_);
  pointers_.clear();
  for (auto& [id, data] : pressed) Release(*data, true);
}

void EventSystem::RaycastAll(Vector2 point, std::vector<RaycastResult>& results) const {
  std::vector<RaycastResult> all;
  for (auto* r : FindObjectsOfType<GraphicRaycaster>()) r->Raycast(point, all);
  std::stable_sort(all.begin(), all.end(), Above);
  results.insert(results.end(), all.begin(), all.end());
}

// Answers from the element stored by the last Press or MoveAndDrag, without a new raycast; an
// unknown finger gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second->pointerEnter;
}

void EventSystem::Update() {
  for (const Touch& t : Input::touches()) {
    if (!isActiveAndEnabled()) return;  // a handler switched the event system off
    if (t.phase == TouchPhase::Began) {
      auto data = std::make_shared<PointerEventData>();
      data->pointerId = t.fingerId;
      data->position = t.position;
      data->pressPosition = t.position;
      pointers_[t.fingerId] = data;
      Press(*data);
      continue;
    }
    auto it = pointers_.find(t.fingerId);
    // A finger whose start was not taken here, such as one pressed while the system was off, is
    // ignored until it begins again.
    if (it == pointers_.end()) continue;
    // Sharing ownership keeps the data alive when a handler disables the system and OnDisable
    // empties the map.
    auto data = it->second;
    // Must come before position is overwritten: from x 40 to 46 the delta is 6.
    data->delta = t.position - data->position;
    data->position = t.position;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      // Erased first, so a handler that disables the system does not make OnDisable release this
      // finger a second time.
      pointers_.erase(t.fingerId);
      Release(*data, t.phase == TouchPhase::Canceled);
    } else {
      MoveAndDrag(*data);
    }
  }
  // Fingers the touch list no longer reports are released without a click.
  std::vector<int> gone;
  for (auto& [id, data] : pointers_)
    if (std::none_of(Input::touches().begin(), Input::touches().end(), [id = id](const Touch& t) { return t.fingerId == id; }))
      gone.push_back(id);
  // Ids are collected beforehand because handlers called by Release may change the map; the lookup
  // is repeated as an earlier release may have emptied it.
  for (int id : gone) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) continue;
    auto data = it->second;
    pointers_.erase(it);
    Release(*data, true);
  }
}

void EventSystem::Press(PointerEventData& data) {
  std::vector<RaycastResult> hits;
  RaycastAll(data.position, hits);
  // With nothing hit, the empty result makes every target below null, and the finger is still
  // followed.
  RaycastResult top = hits.empty() ? RaycastResult{} : hits.front();
  data.pointerCurrentRaycast = top;
  data.pointerPressRaycast = top;
  data.pointerEnter = top.gameObject;
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  // Set before any handler sees the data, so a handler can clear it during the press and have the
  // drag begin at the next MoveAndDrag, whatever the distance.
  data.useDragThreshold = true;
  GameObject* over = top.gameObject;
  GameObject* pressed =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  data.pointerPress = pressed;
  data.rawPointerPress = over;
  // Looked up apart from the press, so a button inside a scrolling list can take the press while
  // the list takes the drag.
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  if (data.pointerDrag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

// Runs for phases other than began, ended and cancelled, so once dragging, OnDrag is sent even
// when the finger rests.
void EventSystem::MoveAndDrag(PointerEventData& data) {
  std::vector<RaycastResult> hits;
  RaycastAll(data.position, hits);
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  data.pointerEnter = data.pointerCurrentRaycast.gameObject;
  if (!data.pointerDrag) return;
  if (!data.dragging) {
    float threshold = static_cast<float>(pixelDragThreshold);
    Vector2 moved = data.position - data.pressPosition;
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 and
    // waits, while (6, 8) gives 100 and starts the drag.
    if (data.useDragThreshold && moved.SqrMagnitude() < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    data.dragging = true;
  }
  // Clearing pointerPress makes this happen once per drag. When one object holds both roles, it
  // keeps its press and can still be clicked on release.
  if (data.pointerPress && data.pointerPress.get() != data.pointerDrag.get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  // Tested again because a handler above may have disabled the system, and Release then clears
  // pointerDrag.
  if (data.pointerDrag) ExecuteEvents::Execute<IDragHandler>(data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerEventData& data, bool canceled) {
  std::vector<RaycastResult> hits;
  RaycastAll(data.position, hits);
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* over = data.pointerCurrentRaycast.gameObject;
  if (data.pointerPress)
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // The click handler is looked up from what is under the finger now, so sliding off the pressed
  // element gives no click, and returning to it does, unless a drag took the press away.
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  if (!canceled && data.eligibleForClick && data.pointerPress && data.pointerPress.get() == clickHandler)
    ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  // Sent after pointer-up and click, and only if the drag really began.
  if (data.pointerDrag && data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
  data.dragging = false;
  data.pointerEnter = nullptr;
}

void EventSystem::Load(const Values& v) { v.Get("pixelDragThreshold", pixelDragThreshold); }

}  // namespace engine
