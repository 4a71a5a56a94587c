// Cost of the engine around the work it calls, each benchmark beside its floor in the same run:
// - frame dispatch per component with a frame hook, against the same number of bare virtual calls;
// - resuming waiting routines, against resuming bare coroutines;
// The ratio of the two figures is what counts; the machine's speed cancels out.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/process_state.h"
#include "engine/routine.h"

namespace {

constexpr double FRAME = 1.0 / 60;

void PerItem(benchmark::State& state, const char* name, double itemsPerIteration) {
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * itemsPerIteration,
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// --- frame dispatch ---

class Ticker : public engine::Component {
 public:
  void Update() override { ++ticks; }
  long ticks = 0;
};

// `count` objects with a frame hook each, of which only every `activeEvery`-th stays active.
void Populate(int count, int activeEvery = 1) {
  engine::ProcessState::ResetAll();
  std::vector<engine::GameObject*> objects;
  for (int i = 0; i < count; ++i) {
    auto* go = engine::GameObject::Create("t");
    go->AddComponent<Ticker>();
    objects.push_back(go);
  }
  engine::Engine::Frame(FRAME);  // starts, and the first calls of the hooks it does not have
  for (int i = 0; i < count; ++i)
    if (i % activeEvery != 0) objects[static_cast<size_t>(i)]->SetActive(false);
  engine::Engine::Frame(FRAME);
}

void BM_FrameWithUpdates(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  Populate(count);
  for (auto _ : state) engine::Engine::Frame(FRAME);
  PerItem(state, "ns_per_hook", count);
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_FrameWithUpdates)->Arg(1000)->Arg(10000)->Arg(100000);

// 90% of the objects inactive: the cost per hook that runs.
void BM_FrameMostlyInactive(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  Populate(count, 10);
  for (auto _ : state) engine::Engine::Frame(FRAME);
  PerItem(state, "ns_per_hook", count / 10);
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_FrameMostlyInactive)->Arg(10000)->Arg(100000);

// Floor: the same number of virtual calls on components of the same type, with nothing around them.
void BM_VirtualCallFloor(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<engine::Component>> items;
  for (int i = 0; i < count; ++i) items.push_back(std::make_unique<Ticker>());
  for (auto _ : state)
    for (auto& c : items) c->Update();
  PerItem(state, "ns_per_hook", count);
}
BENCHMARK(BM_VirtualCallFloor)->Arg(1000)->Arg(10000)->Arg(100000);

// Floor with the engine's own memory layout: the same virtual calls on the components the engine made
// (objects and components lie apart in memory, which costs at 100,000 whatever calls them).
void BM_VirtualCallOnEngineComponentsFloor(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  Populate(count);
  std::vector<engine::Component*> items;
  for (auto* t : engine::FindObjectsOfType<Ticker>()) items.push_back(t);
  for (auto _ : state)
    for (auto* c : items) c->Update();
  PerItem(state, "ns_per_hook", count);
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_VirtualCallOnEngineComponentsFloor)->Arg(100000);

// --- routines ---

class Waiter : public engine::Component {
 public:
  engine::Routine Wait() {
    for (;;) co_await engine::NextFrame{};
  }
};

void BM_ResumeRoutines(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  engine::ProcessState::ResetAll();
  for (int i = 0; i < count; ++i) {
    auto* w = engine::GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Wait());
  }
  engine::Engine::Frame(FRAME);
  for (auto _ : state) engine::Engine::Frame(FRAME);
  PerItem(state, "ns_per_resume", count);
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_ResumeRoutines)->Arg(10000);

// Floor: a coroutine with nothing but a suspension in a loop, resumed from a plain list of handles.
struct BareRoutine {
  struct promise_type {
    BareRoutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};

BareRoutine BareWait(long* resumes) {
  for (;;) {
    co_await std::suspend_always{};
    ++*resumes;
  }
}

void BM_BareCoroutineResumeFloor(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  long resumes = 0;
  std::vector<std::coroutine_handle<BareRoutine::promise_type>> handles;
  for (int i = 0; i < count; ++i) handles.push_back(BareWait(&resumes).handle);
  for (auto _ : state)
    for (auto h : handles) h.resume();
  benchmark::DoNotOptimize(resumes);
  for (auto h : handles) h.destroy();
  PerItem(state, "ns_per_resume", count);
}
BENCHMARK(BM_BareCoroutineResumeFloor)->Arg(10000);

}  // namespace
