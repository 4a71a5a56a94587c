/*
 * Tests the frame loop through the order in which hooks run. Recording components append
 * "object.hook" strings to one shared trace, the fixture steps frames of a fixed length, and the
 * tests compare the trace with the exact sequence expected. The first group covers lifecycle,
 * destruction, routines, time, delayed calls and events; the later group changes the hook lists
 * from inside a running pass. Objects are called in creation order unless an execution order says
 * otherwise, so the order in which a test creates its objects is part of what it checks.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/testing/engine_fixture.h"

namespace engine {
namespace {

// The trace is one static vector shared by the tests in this process, so it has to be emptied
// before each one; `SetUp` does that.
std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}

// Records every hook it gets, prefixed with its object's name.
class Recorder : public Component {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    // Without this flag each frame would start another endless `Tick`, and the number of "Routine"
    // entries would grow from frame to frame.
    if (!routineStarted) {
      routineStarted = true;
      StartCoroutine(Tick());
    }
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  Routine Tick() {
    for (;;) {
      co_await NextFrame{};
      Note("Routine");
    }
  }
  void Note(const char* hook) { Trace().push_back(name() + "." + hook); }
  bool routineStarted = false;
};

class EngineTest : public testing::EngineFixture {
 protected:
  // Registration by name is needed only for components that scene content mentions. The structs
  // declared inside tests are added by type with `AddComponent` and need no entry here.
  void RegisterComponents() override {
    EngineFixture::RegisterComponents();
    ComponentRegistry::Register<Recorder>("Recorder");
  }
  void SetUp() override {
    EngineFixture::SetUp();
    Trace().clear();
  }
};

TEST_F(EngineTest, LifecycleRunsInOrder) {
  // A fixed step as long as a frame gives exactly one FixedUpdate per frame. With a step of 0.02
  // s, a first frame of 1/64 s (0.015625 s) would be too short to run any.
  Time::SetFixedDeltaTime(FRAME);
  LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})");
  EXPECT_EQ(Trace(), (std::vector<std::string>{"A.Awake", "A.OnEnable"})) << "created and enabled on load";
  Step(2);
  // The routine starts in the first Update and waits there for the next frame, so "Routine" first
  // appears in the second frame, after Update and before LateUpdate.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update",
                                               "A.LateUpdate", "A.FixedUpdate", "A.Update", "A.Routine",
                                               "A.LateUpdate"}));
}

TEST_F(EngineTest, InactiveObjectsAndDisabledComponentsGetNoFrameHooks) {
  LoadScene(R"({"objects": [
    {"name": "Off", "active": false, "components": [{"type": "Recorder"}]},
    {"name": "Disabled", "components": [{"type": "Recorder", "enabled": false}]}]})");
  Step(3);
  // A disabled component on an active object still gets Awake, but no OnEnable or Start. On an
  // inactive object even Awake is held back until activation.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Disabled.Awake"}));

  Trace().clear();
  GameObject::Find("Disabled")->GetComponent<Recorder>()->SetEnabled(true);
  // Passing true makes the search include inactive objects. Both objects carry a Recorder, so the
  // name is asserted before the result is used.
  auto* off = FindObjectOfType<Recorder>(true);
  ASSERT_EQ(off->name(), "Off");
  off->gameObject()->SetActive(true);
  // No frame has run since the two changes: the enable and activation hooks are called inside
  // `SetEnabled` and `SetActive` themselves, while Start waits for the next step.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Disabled.OnEnable", "Off.Awake", "Off.OnEnable"}));
  Step();
  EXPECT_NE(std::find(Trace().begin(), Trace().end(), "Off.Start"), Trace().end());
  EXPECT_NE(std::find(Trace().begin(), Trace().end(), "Disabled.Update"), Trace().end());
}

TEST_F(EngineTest, ExecutionOrderPutsLowerOrderFirst) {
  struct Late : Recorder {
    int ExecutionOrder() const override { return 10; }
  };
  struct Early : Recorder {
    int ExecutionOrder() const override { return -10; }
  };
  // The component with the higher order is created first, so creation order alone would give L
  // before E and the test would fail.
  auto* a = GameObject::Create("L");
  a->AddComponent<Late>();
  auto* b = GameObject::Create("E");
  b->AddComponent<Early>();
  Trace().clear();
  Step();
  std::vector<std::string> starts;
  for (auto& t : Trace())
    if (t.find(".Start") != std::string::npos) starts.push_back(t);
  EXPECT_EQ(starts, (std::vector<std::string>{"E.Start", "L.Start"}));
}

TEST_F(EngineTest, DestroyedReferencesReadAsEmpty) {
  auto* go = GameObject::Create("Doomed");
  auto* rec = go->AddComponent<Recorder>();
  Ref<GameObject> objectRef(go);
  Ref<Recorder> componentRef(rec);
  struct Destroyer : Component {
    Ref<GameObject> target;
    bool aliveAfterCall = false;
    void Update() override {
      if (!target) return;
      Destroy(target.get());
      // `Destroy` only queues the object, so the reference must still read as alive here. It turns
      // empty at the end of the frame, and the component's reference empties along with its
      // object's.
      aliveAfterCall = static_cast<bool>(target);
    }
  };
  auto* destroyer = GameObject::Create("D")->AddComponent<Destroyer>();
  destroyer->target = go;
  Step();
  EXPECT_TRUE(destroyer->aliveAfterCall) << "still there until the end of the frame";
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(componentRef.get(), nullptr);
  EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
  EXPECT_NE(std::find(Trace().begin(), Trace().end(), "Doomed.OnDestroy"), Trace().end());
}

TEST_F(EngineTest, ComponentDestroyedInAwakeNeverGetsAFrame) {
  struct SelfDestruct : Recorder {
    void Awake() override {
      Recorder::Awake();
      Destroy(this);
    }
  };
  GameObject::Create("S")->AddComponent<SelfDestruct>();
  Step(3);
  // `AddComponent` runs Awake at once, and the pending destroy then keeps OnEnable and Start from
  // being called. OnDestroy still arrives, without an OnDisable, since the component was never
  // enabled.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"S.Awake", "S.OnDestroy"}));
}

TEST_F(EngineTest, DestroyImmediateDuringUpdateIsSafe) {
  struct Killer : Component {
    Ref<GameObject> victim;
    void Update() override {
      if (victim) DestroyImmediate(victim.get());
    }
  };
  // The killer is created before its victim, so the victim's Recorder is still ahead in the update
  // pass when it is destroyed. The child has no component and must disappear with its parent.
  auto* killer = GameObject::Create("K")->AddComponent<Killer>();
  auto* victim = GameObject::Create("V");
  victim->AddComponent<Recorder>();
  GameObject::Create("child")->transform()->SetParent(victim->transform());
  killer->victim = victim;
  Step(3);
  EXPECT_FALSE(killer->victim);
  EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(EngineTest, RoutinesStopWithTheirOwnerButNotWithDisable) {
  struct Counter : Component {
    int count = 0;
    Routine Count() {
      for (;;) {
        co_await NextFrame{};
        ++count;
      }
    }
  };
  auto* go = GameObject::Create("C");
  auto* c = go->AddComponent<Counter>();
  // The routine runs up to its first wait, then counts once per frame: 3 after three steps, and 5
  // after two more with the component disabled. Deactivating the object is what stops it, and
  // reactivating does not bring it back, hence the second `StartCoroutine`.
  RoutineHandle h = c->StartCoroutine(c->Count());
  Step(3);
  EXPECT_EQ(c->count, 3);
  c->SetEnabled(false);
  Step(2);
  EXPECT_EQ(c->count, 5) << "disabling the component does not stop its routines";
  go->SetActive(false);
  Step(2);
  EXPECT_EQ(c->count, 5);
  EXPECT_FALSE(h.IsRunning());
  go->SetActive(true);
  RoutineHandle again = c->StartCoroutine(c->Count());
  Destroy(go);
  Step(2);
  EXPECT_FALSE(again.IsRunning());
}

TEST_F(EngineTest, RoutineWaits) {
  struct Waits : Component {
    std::vector<std::string> log;
    bool flag = false;
    TaskHandle task;
    Routine Run() {
      co_await WaitForSeconds{0.5};
      log.push_back("seconds@" + std::to_string(Time::frameCount()));
      co_await WaitUntil{[this] { return flag; }};
      log.push_back("until");
      co_await Child();
      log.push_back("after child");
      task = TaskPool::Run([] {});
      co_await WaitForTask{task};
      log.push_back("task");
    }
    Routine Child() {
      co_await WaitFrames{2};
      log.push_back("child");
    }
  };
  auto* w = GameObject::Create("W")->AddComponent<Waits>();
  w->StartCoroutine(w->Run());
  // 31 frames of 1/64 s make 0.484375 s, just short of the wait; the 32nd reaches 0.5 exactly,
  // because 1/64 adds up without rounding in binary.
  Step(31);
  EXPECT_TRUE(w->log.empty());
  Step();
  EXPECT_EQ(w->log, (std::vector<std::string>{"seconds@32"})) << "0.5 s at 1/64 s per frame";
  w->flag = true;
  // The task may finish at any frame, so the test steps until five entries exist, with a limit of
  // 100, instead of counting frames. Awaiting `Child` holds the parent back, which puts "child"
  // before "after child".
  ASSERT_TRUE(StepUntil([&] { return w->log.size() == 5; }, 100));
  EXPECT_EQ(w->log, (std::vector<std::string>{"seconds@32", "until", "child", "after child", "task"}));
}

TEST_F(EngineTest, TimeScaleAndMaximumDeltaTime) {
  Time::SetTimeScale(0.5);
  Time::SetMaximumDeltaTime(0.25);
  Step(1, 1.0);
  // The frame is capped before it is scaled: 1.0 s becomes 0.25, then times 0.5 gives 0.125.
  // Scaling first would give 0.5, capped to 0.25. The unscaled values skip both and stay at 1.0.
  EXPECT_DOUBLE_EQ(Time::deltaTime(), 0.125);
  EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime(), 1.0);
  EXPECT_DOUBLE_EQ(Time::time(), 0.125);
  EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.0);
  EXPECT_EQ(WallClock::UtcNow(), StartTime().AddSeconds(1.0)) << "the test clock moves with real frame time";
}

TEST_F(EngineTest, InvokeAndCancel) {
  auto* c = GameObject::Create("I")->AddComponent<Component>();
  int once = 0, repeat = 0;
  c->Invoke("once", [&] { ++once; }, 0.25);
  c->InvokeRepeating("repeat", [&] { ++repeat; }, 0.25, 0.25);
  StepSeconds(1.0);
  EXPECT_EQ(once, 1);
  // The calls fall at 0.25, 0.5, 0.75 and 1.0 s; the last is due exactly when the stepped second
  // ends and still counts.
  EXPECT_EQ(repeat, 4);
  c->CancelInvoke("repeat");
  EXPECT_FALSE(c->IsInvoking("repeat"));
  StepSeconds(1.0);
  EXPECT_EQ(repeat, 4);
}

TEST_F(EngineTest, EventCallbackMayRemoveItself) {
  Event<int> e;
  int calls = 0, other = 0;
  int id = 0;
  // The callback needs its own id, which `Add` returns only after the lambda exists, so `id` is
  // declared earlier and captured by reference.
  id = e.Add([&](int) {
    ++calls;
    e.Remove(id);
  });
  e.Add([&](int v) { other += v; });
  e.Invoke(2);
  e.Invoke(3);
  EXPECT_EQ(calls, 1);
  // The second callback gets both values, 2 + 3, so a removal during the first `Invoke` must not
  // make that call skip the callback behind it.
  EXPECT_EQ(other, 5);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(EngineTest, AComponentThatDestroysItsObjectInAwakeLeavesNothingBehind) {
  struct GoAtOnce : Component {
    void Awake() override { DestroyImmediate(gameObject()); }
  };
  auto* go = GameObject::Create("Copy");
  Ref<GameObject> ref(go);
  // Awake destroys the object before `AddComponent` returns, so the result is null and callers
  // must be ready for that. From here on the object is checked through `ref`, not through `go`.
  EXPECT_EQ(go->AddComponent<GoAtOnce>(), nullptr);
  EXPECT_FALSE(ref);
  Step();
  EXPECT_EQ(GameObject::Find("Copy"), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Frame-hook lists that a hook changes while its own pass runs.
class FrameHooks : public EngineTest {
 protected:
  // Records its frame hooks and its enable, disable and destroy hooks; `onUpdate` runs inside its frame hook.
  struct Hooks : Component {
    std::function<void(Hooks*)> onUpdate;
    void OnEnable() override { Note("OnEnable"); }
    void Update() override {
      Note("Update");
      // Moving the callback out before calling it makes it run once, even if it throws. It also
      // keeps the running function alive in a local when it destroys the component that held it.
      if (auto f = std::exchange(onUpdate, nullptr)) f(this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) { Trace().push_back(name() + "." + hook); }
  };
  Hooks* Make(const char* name, GameObject* parent = nullptr) {
    auto* go = GameObject::Create(name);
    // The parent is set before the component is added, so the component starts out in its final
    // place and no reparenting hooks enter the trace.
    if (parent) go->transform()->SetParent(parent->transform());
    return go->AddComponent<Hooks>();
  }
  // One frame's trace, after every component has started.
  std::vector<std::string> Frame() {
    // Clearing first drops hooks caused between frames, such as an OnEnable from a `SetActive` in
    // the test body.
    Trace().clear();
    Step();
    return Trace();
  }
};

TEST_F(FrameHooks, ObjectsActivatedInsideAPassGetEachHookOnce) {
  auto* early = Make("Early");
  auto* toggle = Make("Toggle");
  auto* parent = Make("Parent");
  Make("Child", parent->gameObject());
  Step();
  early->gameObject()->SetActive(false);
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"Toggle.Update", "Toggle.LateUpdate"}));

  toggle->onUpdate = [&](Hooks* self) {
    early->gameObject()->SetActive(true);
    parent->gameObject()->SetActive(true);
    self->gameObject()->SetActive(false);  // itself off and on again within its own hook
    self->gameObject()->SetActive(true);
  };
  // Update and LateUpdate have separate lists. Early misses this frame's Update because its place
  // has been passed, but the late pass has not begun, so it gets LateUpdate in the same frame.
  EXPECT_EQ(Frame(), (std::vector<std::string>{"Toggle.Update", "Early.OnEnable", "Parent.OnEnable", "Child.OnEnable",
                                               "Toggle.OnDisable", "Toggle.OnEnable", "Parent.Update", "Child.Update",
                                               "Early.LateUpdate", "Toggle.LateUpdate", "Parent.LateUpdate",
                                               "Child.LateUpdate"}))
      << "Early lies behind the pass and waits for the next frame; Toggle is not called again";
  EXPECT_EQ(Frame(), (std::vector<std::string>{"Early.Update", "Toggle.Update", "Parent.Update", "Child.Update",
                                               "Early.LateUpdate", "Toggle.LateUpdate", "Parent.LateUpdate",
                                               "Child.LateUpdate"}));

  toggle->onUpdate = [&](Hooks*) {
    parent->gameObject()->SetActive(false);
    parent->gameObject()->SetActive(true);
  };
  EXPECT_EQ(Frame(), (std::vector<std::string>{"Early.Update", "Toggle.Update", "Parent.OnDisable", "Child.OnDisable",
                                               "Parent.OnEnable", "Child.OnEnable", "Parent.Update", "Child.Update",
                                               "Early.LateUpdate", "Toggle.LateUpdate", "Parent.LateUpdate",
                                               "Child.LateUpdate"}))
      << "off and on again ahead of the pass: called once";
}

TEST_F(FrameHooks, AComponentDestroyedInItsOwnHookIsNotCalledAgain) {
  auto* now = Make("Now");
  auto* later = Make("Later");
  Make("Other");
  Step();
  now->onUpdate = [](Hooks* self) { DestroyImmediate(self); };
  later->onUpdate = [](Hooks* self) { Destroy(self->gameObject()); };
  // Now is destroyed inside its own hook, so its OnDisable and OnDestroy come before Later.Update.
  // Later is only queued and gets those hooks after the late pass, yet the pending destroy already
  // costs it LateUpdate.
  EXPECT_EQ(Frame(), (std::vector<std::string>{"Now.Update", "Now.OnDisable", "Now.OnDestroy", "Later.Update",
                                               "Other.Update", "Other.LateUpdate", "Later.OnDisable",
                                               "Later.OnDestroy"}));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"Other.Update", "Other.LateUpdate"}));
}

TEST_F(FrameHooks, ReparentingUnderAnInactiveParentTakesTheObjectOutOfThePasses) {
  auto* mover = Make("Mover");
  auto* closed = Make("Closed");
  auto* item = Make("Item");
  Step();
  closed->gameObject()->SetActive(false);
  // Item was created after Mover, so it is still ahead in the pass when it moves under the
  // inactive parent. It gets OnDisable at once and loses its Update in this very frame.
  mover->onUpdate = [&](Hooks*) { item->transform()->SetParent(closed->transform()); };
  EXPECT_EQ(Frame(), (std::vector<std::string>{"Mover.Update", "Item.OnDisable", "Mover.LateUpdate"}));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"Mover.Update", "Mover.LateUpdate"}));

  mover->onUpdate = [&](Hooks*) { item->transform()->SetParent(nullptr); };
  EXPECT_EQ(Frame(), (std::vector<std::string>{"Mover.Update", "Item.OnEnable", "Item.Update", "Mover.LateUpdate",
                                               "Item.LateUpdate"}))
      << "back under the scene ahead of the pass: called in this frame";

  item->transform()->SetParent(closed->transform());
  closed->gameObject()->SetActive(true);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"Mover.Update", "Closed.Update", "Item.Update", "Mover.LateUpdate",
                                               "Closed.LateUpdate", "Item.LateUpdate"}));
}

TEST_F(FrameHooks, AnExceptionInAFrameHookIsLoggedAndTheOthersRun) {
  auto* thrower = Make("Thrower");
  Make("Next");
  Step();
  // An int is thrown because it carries no message, which is why the log line reads "unknown". The
  // thrower stays in the lists and still gets its LateUpdate.
  thrower->onUpdate = [](Hooks*) { throw 7; };
  EXPECT_EQ(Frame(), (std::vector<std::string>{"Thrower.Update", "Next.Update", "Thrower.LateUpdate", "Next.LateUpdate"}));
  EXPECT_TRUE(LogContains("Update exception: unknown"));
}

}  // namespace
}  // namespace engine
