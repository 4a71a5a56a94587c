#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/game_object.h"

namespace engine {

class AsyncOperation;

struct InvokeEntry {
  Component* owner = nullptr;
  std::weak_ptr<Object> ownerLife;
  std::string name;
  std::function<void()> fn;
  double due = 0;
  double rate = -1;  // < 0: once
  bool cancelled = false;
};

/// The components that get one frame hook (fixed, frame or late step): those started, enabled, on an
/// object active in the hierarchy, destroy not pending, whose hook is their own. Kept sorted by execution
/// order, then creation, and brought up to date where one of those facts changes, so that a pass calls
/// exactly what is listed. During a pass a component that joins behind the one being called waits for
/// the next pass and one that joins ahead of it is called in this one; one that leaves keeps its slot,
/// empty, until the next pass begins.
struct HookList {
  struct Entry {
    int order;
    unsigned long id;
    Component* component;  // nullptr once it left the list
  };
  static constexpr size_t NONE = static_cast<size_t>(-1);
  std::vector<Entry> entries;  // sorted by (order, id)
  std::vector<Entry> joining;  // joined outside a pass, merged in when the next pass begins
  size_t emptied = 0;          // empty slots in `entries`
  size_t cursor = NONE;        // the slot being called while a pass runs
};

struct SceneRecord {
  int handle = 0;
  int buildIndex = -1;
  std::string name;
  bool loaded = true;
};

/// Everything the engine keeps for one process. Reset to a fresh value by `ProcessState::ResetAll`.
struct EngineState {
  // Time.
  double deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02, timeScale = 1, maximumDeltaTime = 1.0 / 3;
  double time = 0, unscaledTime = 0, fixedAccumulator = 0;
  long frameCount = 0;
  bool inFixedStep = false;
  bool inFrame = false;

  // Objects and behaviours.
  std::vector<std::shared_ptr<GameObject>> objects;
  std::vector<std::shared_ptr<Component>> behaviours;  // every attached component, until it is destroyed
  std::vector<std::shared_ptr<Component>> added;       // joins `behaviours` at the next frame
  HookList hooks[3];                                   // by `Component::Hook`
  std::vector<std::weak_ptr<Component>> starting;     // not yet started
  std::vector<std::weak_ptr<Object>> destroyQueue;
  unsigned long nextSeq = 0;
  unsigned long hierarchyVersion = 1;
  bool behavioursDirty = false;

  // Routines and delayed calls.
  std::vector<std::shared_ptr<RoutineState>> routines;
  std::vector<Routine::Handle> routineHandles;  // the coroutine of each of `routines`, at the same place
  long routinesEnded = 0;  // routines in `routines` that finished or were stopped
  std::vector<InvokeEntry> invokes;

  // Scenes.
  std::vector<std::string> buildList;
  std::vector<SceneRecord> scenes;  // loaded scenes, in load order
  int activeScene = 0;
  int nextSceneHandle = 1;
  int dontDestroyScene = -1;
  std::vector<std::shared_ptr<AsyncOperation>> operations;
  std::vector<std::function<void()>> endOfFrame;

  bool quitRequested = false;
  bool focused = true;
  bool paused = false;
};

/// The frame loop and lifecycle. The host (or a test) calls `Frame` once per frame with the real frame
/// time; everything else happens inside it.
class Engine {
 public:
  static EngineState& State();

  /// One frame: time, queued main-thread work, pre-frame hooks (input), starts, fixed steps, frame steps,
  /// routines and delayed calls, late frame steps, post-frame hooks, end-of-frame destruction and scene loads.
  static void Frame(double frameSeconds);

  static void SendApplicationFocus(bool focus);
  static void SendApplicationPause(bool paused);
  /// Runs every component's quit hook, flushes the preferences and waits for background tasks.
  static void SendApplicationQuit();

  /// Hooks for the engine's own layers: input runs in `preFrame`, physics in `fixedStep` after the
  /// components' fixed steps, UI and animation in `postFrame`.
  static Event<>& preFrame();
  static Event<>& fixedStep();
  static Event<>& postFrame();

  /// Runs `fn` at the end of the current frame (at once when no frame is running).
  static void AtEndOfFrame(std::function<void()> fn);

  // Used by GameObject, Component and the content loader.
  static void Register(std::shared_ptr<GameObject> object);
  static void RegisterComponent(Component* c);
  static void Activate(GameObject* root);  // creation and enable hooks down the active hierarchy
  static void Deactivate(GameObject* root);
  static void RunAwake(Component* c);
  static void RunEnable(Component* c);
  static void RunDisable(Component* c);
  static void QueueDestroy(Object* o);
  static void DestroyNow(GameObject* o);
  static void DestroyNow(Component* c);
  static void StopRoutinesOf(Component* c);
  /// Brings the frame-hook lists up to a change of `c`'s started, enabled, active or destroy-pending state.
  static void Refresh(Component* c);
  /// Changes whenever an object changes parent or a component is added, enabled, disabled, activated,
  /// deactivated or marked for destruction: what was derived from the hierarchy under an older value (the
  /// physics worlds' attached bodies and contact handlers) must be looked up again.
  static unsigned long HierarchyVersion() { return State().hierarchyVersion; }
  static void HierarchyChanged() { State().hierarchyVersion++; }
  /// Calls `fn`, turning an exception into one log line prefixed with `where`.
  template <class F>
  static void Guard(const char* where, Component* c, F&& fn) {
    try {
      fn();
    } catch (...) {
      ReportException(where, c);
    }
  }
  /// Logs the exception being handled, as `Guard` does; call only inside a catch block.
  static void ReportException(const char* where, Component* c);

 private:
  template <int H>
  static void RunHook(const char* where);
  static void ListAdd(int hook, Component* c);
  static void ListRemove(int hook, Component* c);
  static void ListPrepare(HookList& list);
  static void JoinAdded();
  static void RunStarts();
  static void RunRoutines();
  static void RunInvokes();
  static void ProcessDestroyQueue();
  static void Compact();
};

}  // namespace engine
