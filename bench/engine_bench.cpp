// Frame overhead of the engine: the cost of one frame per active component with a frame hook, and of
// resuming waiting routines. The empty loop over the same number of virtual calls is the floor.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/process_state.h"
#include "engine/routine.h"

namespace {

class Ticker : public engine::Component {
 public:
  void Update() override { ++ticks; }
  long ticks = 0;
};

class Waiter : public engine::Component {
 public:
  engine::Routine Wait() {
    for (;;) co_await engine::NextFrame{};
  }
};

void Populate(int count) {
  engine::ProcessState::ResetAll();
  for (int i = 0; i < count; ++i) engine::GameObject::Create("t")->AddComponent<Ticker>();
  engine::Engine::Frame(1.0 / 60);  // starts
}

void BM_FrameWithUpdates(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  Populate(count);
  for (auto _ : state) engine::Engine::Frame(1.0 / 60);
  state.counters["ns_per_hook"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_FrameWithUpdates)->Arg(1000)->Arg(10000);

// Floor: the same number of virtual calls with nothing else around them.
void BM_VirtualCallFloor(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<engine::Component>> items;
  for (int i = 0; i < count; ++i) items.push_back(std::make_unique<Ticker>());
  for (auto _ : state)
    for (auto& c : items) c->Update();
  state.counters["ns_per_hook"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VirtualCallFloor)->Arg(1000)->Arg(10000);

void BM_ResumeRoutines(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  engine::ProcessState::ResetAll();
  for (int i = 0; i < count; ++i) {
    auto* w = engine::GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Wait());
  }
  engine::Engine::Frame(1.0 / 60);
  for (auto _ : state) engine::Engine::Frame(1.0 / 60);
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::ProcessState::ResetAll();
}
BENCHMARK(BM_ResumeRoutines)->Arg(10000);

}  // namespace
