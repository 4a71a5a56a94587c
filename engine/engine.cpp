/*
 * Drives the life of objects and components and runs the frame: starts, fixed steps, updates,
 * routines, timed calls, late updates, then destruction. All of it works on one EngineState
 * reached through State(). Refresh decides which components are in the three sorted hook lists, so
 * code that changes whether a component is started, enabled, active or about to be destroyed must
 * call it afterwards. Destruction asked for during a frame waits for the frame's end; outside a
 * frame it happens at once. Hooks may create or destroy objects at nearly any point, which is why
 * many loops work on copies or by index.
 */
#include "engine/engine.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/process_state.h"
#include "engine/scene.h"
#include "engine/tasks.h"
#include "engine/time.h"

namespace engine {
namespace {

EngineState*& StatePtr() {
  // Never destroyed by the runtime: the objects it holds reach the other statics from their destructors. A
  // process-state reset (the end of every process) destroys them and leaves a fresh, empty state.
  static EngineState* state = new EngineState();
  return state;
}

Event<>& PreFrame() {
  static Event<> e;
  return e;
}
Event<>& FixedStepEvent() {
  static Event<> e;
  return e;
}
Event<>& PostFrame() {
  static Event<> e;
  return e;
}

void ResetEngine() {
  EngineState*& s = StatePtr();
  // Drop every object without running hooks: a fresh process has none. Routine frames go first, as their
  // locals may refer to components.
  for (auto& r : s->routines)
    if (r->handle) r->handle.destroy();
  s->routines.clear();
  // The new state is put in place before the old one is deleted, because destructors of the old
  // objects may call State() and must find a usable, empty one.
  EngineState* old = s;
  s = new EngineState();
  delete old;
  PreFrame().Clear();
  FixedStepEvent().Clear();
  PostFrame().Clear();
}

ProcessState::Registrar reset("engine::Engine", ResetEngine, 0);

// Instance ids break ties between equal execution orders, so the order of start hooks does not
// depend on how the list was built.
bool Before(const std::shared_ptr<Component>& a, const std::shared_ptr<Component>& b) {
  if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
  return a->InstanceId() < b->InstanceId();
}

}  // namespace

// Gives the engine access to private members of objects and components.
struct EngineAccess {
  static bool& Destroyed(Object* o) { return o->destroyed_; }
  static bool& Pending(Object* o) { return o->destroy_pending_; }
};

EngineState& Engine::State() { return *StatePtr(); }
Event<>& Engine::preFrame() { return PreFrame(); }
Event<>& Engine::fixedStep() { return FixedStepEvent(); }
Event<>& Engine::postFrame() { return PostFrame(); }

// Call it only from inside a catch block: the bare throw raises the current exception again to
// find its type, and without one the program would terminate. The component may be null, in which
// case its type name is left out.
void Engine::ReportException(const char* where, Component* c) {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Exception(std::string(c ? typeid(*c).name() : "") + " " + where + " exception: " + e.what());
  } catch (...) {
    Log::Exception(std::string(where) + " exception: unknown");
  }
}

// --- frame-hook lists ---

namespace {
bool KeyLess(const HookList::Entry& a, const HookList::Entry& b) {
  return a.order != b.order ? a.order < b.order : a.id < b.id;
}
// Binary search over the sorted entries. Emptied slots keep their order and id, so the search
// still works with them present. The result equals the list's size when the key belongs at the
// end.
size_t SlotOf(const HookList& list, const HookList::Entry& key) {
  return static_cast<size_t>(std::lower_bound(list.entries.begin(), list.entries.end(), key, KeyLess) -
                             list.entries.begin());
}
}  // namespace

// Outside a pass a component goes to the unsorted joining list, which costs little, and
// ListPrepare merges it later. During a pass it is inserted into the sorted entries directly.
void Engine::ListAdd(int hook, Component* c) {
  HookList& list = State().hooks[hook];
  HookList::Entry e{c->order_, c->InstanceId(), c};
  if (list.cursor == HookList::NONE) {
    c->listed_[hook] = Component::Listed::Joining;
    // Remembers the place in the unsorted list, so ListRemove can empty it without a search. The
    // place holds until ListPrepare clears the list.
    c->joining_slot_[hook] = static_cast<unsigned>(list.joining.size());
    list.joining.push_back(e);
    return;
  }
  // During the pass: take its place now, so that the pass reaches it if it lies ahead.
  c->listed_[hook] = Component::Listed::InEntries;
  size_t at = SlotOf(list, e);
  if (at < list.entries.size() && list.entries[at].id == e.id) {
    list.entries[at].component = c;  // its own slot, emptied earlier in this pass
    list.emptied--;
    return;
  }
  list.entries.insert(list.entries.begin() + static_cast<long>(at), e);
  // An insertion at or before the running entry pushes that entry one place on. With the cursor at
  // 3 and an insertion at 2, the running component moves to 4, and without this step it would be
  // called a second time. The newcomer has to wait for the next pass.
  if (at <= list.cursor) list.cursor++;
}

// Slots are emptied, not erased, so the cursor of a running pass and the remembered joining places
// stay correct. ListPrepare closes the gaps before the next pass.
void Engine::ListRemove(int hook, Component* c) {
  HookList& list = State().hooks[hook];
  if (c->listed_[hook] == Component::Listed::Joining) {
    list.joining[c->joining_slot_[hook]].component = nullptr;
  } else if (c->listed_[hook] == Component::Listed::InEntries) {
    size_t at = SlotOf(list, {c->order_, c->InstanceId(), c});
    if (at < list.entries.size() && list.entries[at].component == c) {
      list.entries[at].component = nullptr;
      list.emptied++;
    }
  }
  c->listed_[hook] = Component::Listed::No;
}

// Brings a list into order before a pass: emptied slots go out, newcomers are sorted among
// themselves and then merged with the entries, which are already sorted. Nothing is done when the
// list has not changed.
void Engine::ListPrepare(HookList& list) {
  if (list.joining.empty() && list.emptied == 0) return;
  auto& e = list.entries;
  if (list.emptied > 0)
    e.erase(std::remove_if(e.begin(), e.end(), [](const HookList::Entry& x) { return !x.component; }), e.end());
  size_t mid = e.size();
  for (auto& j : list.joining)
    if (j.component) e.push_back(j);
  list.joining.clear();
  list.emptied = 0;
  if (e.size() == mid) return;
  // The hook number comes from the list's position in the state's array, so the argument must be
  // one of those lists and not a copy.
  int hook = static_cast<int>(&list - State().hooks);
  // From here on ListRemove must look for these components in the entries, as the joining list is
  // already empty.
  for (size_t i = mid; i < e.size(); ++i) e[i].component->listed_[hook] = Component::Listed::InEntries;
  std::sort(e.begin() + static_cast<long>(mid), e.end(), KeyLess);
  // The merge is skipped when the first newcomer already sorts after the last old entry.
  if (mid > 0 && KeyLess(e[mid], e[mid - 1]))
    std::inplace_merge(e.begin(), e.begin() + static_cast<long>(mid), e.end(), KeyLess);
}

// Brings the three lists in line with the component's present state. Repeated calls change
// nothing, so callers may use it freely after any change. A component that has not started is in
// none of the lists.
void Engine::Refresh(Component* c) {
  HierarchyChanged();
  bool live = c->started_ && c->enabled_ && !c->IsDestroyPending() && c->object_ && c->object_->activeInHierarchy();
  // The positions must match the hook numbers by which RunHook picks its list.
  const bool wants[3] = {live && c->wants_fixed_, live && c->wants_update_, live && c->wants_late_};
  for (int h = 0; h < 3; ++h) {
    bool listed = c->listed_[h] != Component::Listed::No;
    if (wants[h] && !listed) ListAdd(h, c);
    if (!wants[h] && listed) ListRemove(h, c);
  }
}

// Entries are read by index on each turn, because a hook may add components and so move the
// storage. An exception is reported and the pass goes on; the component that threw stays in the
// list and is called again next time.
template <int H>
void Engine::RunHook(const char* where) {
  HookList& list = State().hooks[H];
  ListPrepare(list);
  constexpr size_t AHEAD = 16;  // components lie apart in memory: fetch the ones a few calls ahead early
  for (list.cursor = 0; list.cursor < list.entries.size(); ++list.cursor) {
    if (list.cursor + AHEAD < list.entries.size()) {
      const char* next = reinterpret_cast<const char*>(list.entries[list.cursor + AHEAD].component);
      __builtin_prefetch(next);
      __builtin_prefetch(next + 64);
    }
    Component* c = list.entries[list.cursor].component;
    // Emptied earlier, perhaps by a hook in this same pass.
    if (!c) continue;
    bool wanted;
    try {
      if constexpr (H == Component::FIXED) {
        c->FixedUpdate();
        wanted = c->wants_fixed_;
      } else if constexpr (H == Component::FRAME) {
        c->Update();
        wanted = c->wants_update_;
      } else {
        c->LateUpdate();
        wanted = c->wants_late_;
      }
    } catch (...) {
      ReportException(where, c);
      continue;
    }
    // The base class's hook marks the hook as not overridden: such a component leaves the list.
    if (!wanted && c->listed_[H] != Component::Listed::No) ListRemove(H, c);
  }
  // Tells ListAdd that no pass is running, so newcomers go to the joining list again.
  list.cursor = HookList::NONE;
}

void Engine::Register(std::shared_ptr<GameObject> object) { State().objects.push_back(std::move(object)); }

// The component waits in two lists: one makes it part of the behaviours at the next JoinAdded, the
// other holds it until RunStarts can start it.
void Engine::RegisterComponent(Component* c) {
  auto& s = State();
  c->seq_ = s.nextSeq++;
  s.hierarchyVersion++;
  // The order is read once and kept. The hook lists are sorted by this copy, and a value that
  // changed later would break their binary search.
  c->order_ = c->ExecutionOrder();
  s.added.push_back(std::static_pointer_cast<Component>(c->shared_from_this()));
  s.starting.push_back(std::static_pointer_cast<Component>(c->shared_from_this()));
}

void Engine::RunAwake(Component* c) {
  if (c->awoken_ || c->IsDestroyPending()) return;
  // Set before the hook runs, so a nested activation cannot call Awake again, and a hook that
  // throws is not retried.
  c->awoken_ = true;
  Guard("Awake", c, [c] { c->Awake(); });
}

// The enable_called_ flag pairs the hooks: OnEnable is not repeated until OnDisable has run, and
// RunDisable does nothing for a component that was never enabled.
void Engine::RunEnable(Component* c) {
  if (!c->enabled_ || c->enable_called_ || c->IsDestroyPending()) return;
  if (!c->gameObject() || !c->gameObject()->activeInHierarchy()) return;
  c->enable_called_ = true;
  Guard("OnEnable", c, [c] { c->OnEnable(); });
}

void Engine::RunDisable(Component* c) {
  if (!c->enable_called_) return;
  c->enable_called_ = false;
  Guard("OnDisable", c, [c] { c->OnDisable(); });
}

// Goes from parent to children, and each component gets Awake and OnEnable before the next one is
// touched. An object that is inactive in the hierarchy is left alone, so its components wake when
// it is first activated.
void Engine::Activate(GameObject* root) {
  if (root->IsDestroyed() || !root->activeInHierarchy()) return;
  // Hooks may destroy the object (at once, outside a frame): keep it alive until we are done with it.
  auto keep = root->shared_from_this();
  // Copies: hooks may add components or children.
  auto comps = root->components_;
  for (auto& c : comps) {
    if (c->IsDestroyed() || root->IsDestroyed()) continue;
    RunAwake(c.get());
    // Awake may have destroyed or deactivated the object, so both are tested again.
    if (!root->IsDestroyed() && root->activeInHierarchy()) RunEnable(c.get());
    Refresh(c.get());
  }
  if (root->IsDestroyed()) return;
  // Holds the children by shared pointers, since a hook of one child may destroy its siblings.
  std::vector<std::shared_ptr<Object>> children;
  for (auto* child : root->transform()->children()) children.push_back(child->gameObject()->shared_from_this());
  for (auto& child : children) {
    auto* go = static_cast<GameObject*>(child.get());
    if (!go->IsDestroyed() && go->activeSelf()) Activate(go);
  }
}

// Routines are stopped here and not paused, so activating the object again does not resume them.
// The count spares a search through all routines for components that have none.
void Engine::Deactivate(GameObject* root) {
  auto comps = root->components_;
  for (auto& c : comps) {
    RunDisable(c.get());
    Refresh(c.get());
    if (c->routine_count_ > 0) StopRoutinesOf(c.get());
  }
  auto children = root->transform()->children();
  for (auto* child : children)
    if (child->gameObject()->activeSelf()) Deactivate(child->gameObject());
}

// Only marks the routines and counts them as ended; their frames are not destroyed here. The
// owner's count goes down with each one, so it reaches zero when none is left running.
void Engine::StopRoutinesOf(Component* c) {
  for (auto& r : State().routines)
    if (r->owner == c && !r->finished && !r->stopped) {
      r->stopped = true;
      if (r->handle) r->handle.promise().ended = true;
      State().routinesEnded++;
      c->routine_count_--;
    }
}

void Engine::QueueDestroy(Object* o) {
  if (!o || o->IsDestroyed() || o->IsDestroyPending()) return;
  // Marked first, so a second request for the same object returns above and it is queued once.
  EngineAccess::Pending(o) = true;
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    // Children go with their parent: mark them so finders skip them from now on.
    std::function<void(GameObject*)> mark = [&](GameObject* g) {
      EngineAccess::Pending(g) = true;
      for (auto& c : g->components_) {
        EngineAccess::Pending(c.get()) = true;
        // Takes the component out of the hook lists at once, so it gets no further update even
        // later in the current pass.
        Refresh(c.get());
      }
      for (auto* ch : g->transform()->children()) mark(ch->gameObject());
    };
    mark(go);
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    Refresh(c);
  }
  // The queue holds a weak reference and does not keep the object alive.
  State().destroyQueue.push_back(o->weak_from_this());
  if (!State().inFrame) ProcessDestroyQueue();
}

// The order is fixed: off the hook lists, OnDisable, OnDestroy, then the destroyed mark, so both
// hooks still see an object that is not yet destroyed. OnDestroy runs only for components that had
// their Awake.
void Engine::DestroyNow(Component* c) {
  if (c->IsDestroyed()) return;
  EngineAccess::Pending(c) = true;
  Refresh(c);
  RunDisable(c);
  if (c->awoken_) Guard("OnDestroy", c, [c] { c->OnDestroy(); });
  StopRoutinesOf(c);
  EngineAccess::Destroyed(c) = true;
  State().behavioursDirty = true;
  if (auto* go = c->gameObject()) {
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) {
      auto keep = *it;  // the behaviour list may hold the last owner; keep it alive until we return
      list.erase(it);
      c->object_ = nullptr;
    }
  }
}

void Engine::DestroyNow(GameObject* go) {
  if (go->IsDestroyed()) return;
  // Removing the object from the state's list below may drop its last other owner.
  std::shared_ptr<GameObject> keep = std::static_pointer_cast<GameObject>(go->shared_from_this());
  EngineAccess::Pending(go) = true;
  // Disable hooks down the hierarchy, then destroy hooks, then release.
  if (go->activeInHierarchy()) Deactivate(go);
  std::vector<GameObject*> all;
  std::function<void(GameObject*)> collect = [&](GameObject* g) {
    all.push_back(g);
    for (auto* ch : g->transform()->children()) collect(ch->gameObject());
  };
  collect(go);
  for (auto* g : all) {
    auto comps = g->components_;
    for (auto& c : comps) {
      EngineAccess::Pending(c.get()) = true;
      Refresh(c.get());
      // Does nothing for components that Deactivate has already handled.
      RunDisable(c.get());
      if (c->awoken_ && !c->IsDestroyed()) Guard("OnDestroy", c.get(), [&c] { c->OnDestroy(); });
      StopRoutinesOf(c.get());
      EngineAccess::Destroyed(c.get()) = true;
    }
    EngineAccess::Destroyed(g) = true;
  }
  // Unlink the subtree so that the objects can be released in any order.
  if (Transform* p = go->transform()->parent_) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), go->transform()), sib.end());
  }
  for (auto* g : all) {
    g->transform()->parent_ = nullptr;
    g->transform()->children_.clear();
    for (auto& c : g->components_) c->object_ = nullptr;
  }
  auto& objs = State().objects;
  // Removes the whole subtree in one sweep, since every object in it is marked by now. The plain
  // pointers collected above must not be used after this.
  objs.erase(std::remove_if(objs.begin(), objs.end(), [](auto& o) { return o->IsDestroyed(); }), objs.end());
  State().behavioursDirty = true;
}

// OnDestroy hooks may ask for more destruction, so the queue is taken whole and the loop repeats
// until nothing new arrives. Objects released or destroyed in the meantime, such as children of an
// earlier entry, are skipped.
void Engine::ProcessDestroyQueue() {
  auto& s = State();
  while (!s.destroyQueue.empty()) {
    auto queue = std::move(s.destroyQueue);
    s.destroyQueue.clear();
    for (auto& w : queue) {
      auto o = w.lock();
      if (!o || o->IsDestroyed()) continue;
      if (auto* go = dynamic_cast<GameObject*>(o.get())) {
        DestroyNow(go);
      } else if (auto* c = dynamic_cast<Component*>(o.get())) {
        DestroyNow(c);
      }
    }
  }
}

void Engine::JoinAdded() {
  auto& s = State();
  if (s.added.empty()) return;
  for (auto& c : s.added) s.behaviours.push_back(std::move(c));
  s.added.clear();
}

void Engine::RunStarts() {
  auto& s = State();
  if (s.starting.empty()) return;
  // Starts run in execution order; components that are not yet active and enabled stay in the list.
  auto list = std::move(s.starting);
  s.starting.clear();
  std::vector<std::shared_ptr<Component>> ready;
  std::vector<std::weak_ptr<Component>> waiting;
  for (auto& w : list) {
    auto c = w.lock();
    if (!c || c->IsDestroyPending() || c->started_) continue;
    if (c->awoken_ && c->isActiveAndEnabled()) {
      ready.push_back(std::move(c));
    } else {
      waiting.push_back(w);
    }
  }
  std::stable_sort(ready.begin(), ready.end(), Before);
  for (auto& c : ready) {
    // Tested again because the start hook of an earlier component may have destroyed, disabled or
    // started this one.
    if (c->IsDestroyPending() || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      waiting.push_back(c);
      continue;
    }
    // Must come before Refresh, which lists only started components. As it is listed even before
    // its Start runs, the component gets its first Update in the same frame.
    c->started_ = true;
    Refresh(c.get());
    Guard("Start", c.get(), [&c] { c->Start(); });
  }
  // Components created by the start hooks wait for the next pass.
  waiting.insert(waiting.end(), s.starting.begin(), s.starting.end());
  s.starting = std::move(waiting);
}

void Engine::Compact() {
  auto& s = State();
  if (!s.behavioursDirty) return;
  s.behavioursDirty = false;
  auto dead = [](const std::shared_ptr<Component>& c) { return c->IsDestroyed(); };
  s.behaviours.erase(std::remove_if(s.behaviours.begin(), s.behaviours.end(), dead), s.behaviours.end());
  s.added.erase(std::remove_if(s.added.begin(), s.added.end(), dead), s.added.end());
  // The owner is a plain pointer, so its lifetime is tested before it is read.
  s.invokes.erase(std::remove_if(s.invokes.begin(), s.invokes.end(),
                                 [](const InvokeEntry& e) { return e.cancelled || e.ownerLife.expired() ||
                                                                   e.owner->IsDestroyed(); }),
                  s.invokes.end());
}

void Engine::RunInvokes() {
  auto& s = State();
  // Calls added by the callbacks lie beyond this count and wait for the next frame.
  size_t n = s.invokes.size();
  for (size_t i = 0; i < n && i < s.invokes.size(); ++i) {
    if (s.invokes[i].cancelled || s.invokes[i].ownerLife.expired() || s.invokes[i].owner->IsDestroyed()) continue;
    if (Time::time() < s.invokes[i].due) continue;
    // The function is copied because a callback may add entries and so move the storage.
    auto fn = s.invokes[i].fn;
    Component* owner = s.invokes[i].owner;
    if (s.invokes[i].rate >= 0) {
      // The next time is counted from the planned one, so delays do not add up: due at 1.0, rate
      // 0.5, called at 1.2, next due at 1.5. There is at most one call per frame, even after a
      // long one. A negative rate means a single call, and a rate of 0 moves the time on by the
      // frame's length.
      s.invokes[i].due += s.invokes[i].rate > 0 ? s.invokes[i].rate : Time::deltaTime();
    } else {
      s.invokes[i].cancelled = true;
    }
    Guard("Invoke", owner, fn);
  }
  s.invokes.erase(std::remove_if(s.invokes.begin(), s.invokes.end(),
                                 [](const InvokeEntry& e) { return e.cancelled || e.ownerLife.expired(); }),
                  s.invokes.end());
}

void Engine::Frame(double frameSeconds) {
  auto& s = State();
  MainThread::Adopt();
  s.inFrame = true;
  s.frameCount++;
  s.unscaledDeltaTime = frameSeconds;
  // A long frame is cut before scaling: with a maximum of 0.1 and a time scale of 1, a frame of
  // 0.5 seconds moves the game by 0.1, while the unscaled time takes the full 0.5.
  s.deltaTime = std::min(frameSeconds, s.maximumDeltaTime) * s.timeScale;
  s.time += s.deltaTime;
  s.unscaledTime += frameSeconds;
  WallClock::OnFrame(frameSeconds);

  // Pending log messages, work for the main thread and scene loading come before the starts, so
  // components they create can start in this frame.
  Log::DeliverPending();
  MainThread::Drain();
  PreFrame().Invoke();
  SceneManager::StepOperations();

  JoinAdded();
  RunStarts();

  s.fixedAccumulator += s.deltaTime;
  // With 0.05 collected and a step of 0.02, two steps run and 0.01 is kept for the next frame. The
  // test for a positive step keeps a step of zero from looping forever.
  while (s.fixedAccumulator >= s.fixedDeltaTime && s.fixedDeltaTime > 0) {
    s.fixedAccumulator -= s.fixedDeltaTime;
    s.inFixedStep = true;
    RunHook<Component::FIXED>("FixedUpdate");
    FixedStepEvent().Invoke();
    s.inFixedStep = false;
  }

  // Repeated so that components made during the fixed steps are started before the first Update.
  JoinAdded();
  RunStarts();
  RunHook<Component::FRAME>("Update");

  RunRoutines();
  RunInvokes();
  RunHook<Component::LATE>("LateUpdate");
  PostFrame().Invoke();

  ProcessDestroyQueue();
  // Work that adds more work is served in this same frame, so a function that always adds itself
  // again would keep the frame from ending. Objects it destroys are released after each batch.
  while (!s.endOfFrame.empty()) {
    auto work = std::move(s.endOfFrame);
    s.endOfFrame.clear();
    for (auto& fn : work) fn();
    ProcessDestroyQueue();
  }
  Compact();
  s.inFrame = false;
}

// Outside a frame there is no end to wait for, so the function runs at once, before this call
// returns.
void Engine::AtEndOfFrame(std::function<void()> fn) {
  if (State().inFrame) {
    State().endOfFrame.push_back(std::move(fn));
  } else {
    fn();
  }
}

namespace {
template <class F>
void ForEachActive(F&& f) {
  // Copy: a hook may create or destroy objects.
  auto objects = Engine::State().objects;
  for (auto& o : objects) {
    if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
    auto comps = o->components();
    for (auto& c : comps)
      if (c->IsDestroyed() == false && !c->IsDestroyPending()) f(c.get());
  }
}
}  // namespace

void Engine::SendApplicationFocus(bool focus) {
  State().focused = focus;
  ForEachActive([focus](Component* c) { Guard("OnApplicationFocus", c, [&] { c->OnApplicationFocus(focus); }); });
}

void Engine::SendApplicationPause(bool paused) {
  State().paused = paused;
  ForEachActive([paused](Component* c) { Guard("OnApplicationPause", c, [&] { c->OnApplicationPause(paused); }); });
  // Saved after the hooks, so that what they stored is included.
  if (paused) Preferences::Save();
}

// The order matters: quit hooks may start tasks, the tasks are waited for, what they left for the
// main thread is run, and the preferences are saved last with all changes in them.
void Engine::SendApplicationQuit() {
  ForEachActive([](Component* c) { Guard("OnApplicationQuit", c, [&] { c->OnApplicationQuit(); }); });
  TaskPool::WaitIdle();
  MainThread::Drain();
  Log::DeliverPending();
  Preferences::Save();
}

// Sorted by instance id, so the result does not depend on the order of the objects. The plain
// pointers own nothing and are good only while their components live.
std::vector<Component*> AllComponents(bool includeInactive) {
  std::vector<Component*> out;
  for (auto& o : Engine::State().objects) {
    if (o->IsDestroyPending()) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    for (auto& c : o->components())
      if (!c->IsDestroyPending()) out.push_back(c.get());
  }
  std::sort(out.begin(), out.end(), [](Component* a, Component* b) { return a->InstanceId() < b->InstanceId(); });
  return out;
}

}  // namespace engine
