#include "platform/simulated_latency.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/process_state.h"
#include "engine/time.h"

namespace platform {
namespace {

struct Scheduled {
  double due;
  unsigned long seq;
  std::function<void()> fn;
};

struct State {
  std::vector<Scheduled> queue;
  unsigned long nextSeq = 0;
  bool hooked = false;
};

State& S() {
  static State state;
  return state;
}

// After the engine's own reset, which drops its frame hooks.
engine::ProcessState::Registrar reset("platform::SimulatedLatency", [] { S() = State{}; }, 10);

void Deliver() {
  const double now = engine::Time::unscaledTime();
  // Take the due answers first: an answer may schedule further ones, which wait for a later frame.
  std::vector<Scheduled> due;
  auto& q = S().queue;
  for (auto it = q.begin(); it != q.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = q.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& d : due) d.fn();
}

}  // namespace

void SimulatedLatency::After(double seconds, std::function<void()> fn) {
  auto& s = S();
  if (!s.hooked) {
    engine::Engine::preFrame().Add(Deliver);
    s.hooked = true;
  }
  // Due no earlier than the next frame, even with no delay.
  const double due = engine::Time::unscaledTime() + (seconds > 0 ? seconds : 0);
  s.queue.push_back({due, s.nextSeq++, std::move(fn)});
  // Keep the queue ordered by due time, then by scheduling order.
  std::stable_sort(s.queue.begin(), s.queue.end(), [](const Scheduled& a, const Scheduled& b) { return a.due < b.due; });
}

int SimulatedLatency::Pending() { return static_cast<int>(S().queue.size()); }

}  // namespace platform
