#include "platform/simulated_ad_sdk.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/process_state.h"
#include "engine/time.h"

namespace platform {
namespace {

struct Pending {
  double remaining = 0;
  unsigned long seq = 0;
  std::function<void()> work;
};

struct Timeline {
  bool hooked = false;
  unsigned long nextSeq = 0;
  std::vector<Pending> pending;
  int covers = 0;
};

Timeline& TheTimeline() {
  static Timeline timeline;
  return timeline;
}

engine::ProcessState::Registrar reset("platform::SimulatedAdSdk", [] { TheTimeline() = Timeline{}; }, 100);

// Start of a frame: every work that was pending when the frame began counts this frame's time; the due
// ones run, earliest due first.
void RunDue() {
  auto& t = TheTimeline();
  if (t.pending.empty()) return;
  double dt = engine::Time::unscaledDeltaTime();
  std::vector<Pending> due;
  std::vector<Pending> waiting;
  for (auto& p : t.pending) {
    p.remaining -= dt;
    (p.remaining <= 0 ? due : waiting).push_back(std::move(p));
  }
  t.pending = std::move(waiting);
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    if (a.remaining != b.remaining) return a.remaining < b.remaining;
    return a.seq < b.seq;
  });
  for (auto& p : due) p.work();
}

}  // namespace

void SimulatedAdSdk::After(double seconds, std::function<void()> work) {
  auto& t = TheTimeline();
  if (!t.hooked) {
    t.hooked = true;
    engine::Engine::preFrame().Add([] { RunDue(); });
  }
  t.pending.push_back(Pending{std::max(0.0, seconds), t.nextSeq++, std::move(work)});
}

void SimulatedAdSdk::CoverApp() {
  if (TheTimeline().covers++ > 0) return;
  engine::Engine::SendApplicationFocus(false);
  engine::Engine::SendApplicationPause(true);
}

void SimulatedAdSdk::UncoverApp() {
  auto& t = TheTimeline();
  if (t.covers == 0) return;
  if (--t.covers > 0) return;
  engine::Engine::SendApplicationPause(false);
  engine::Engine::SendApplicationFocus(true);
}

bool SimulatedAdSdk::AppCovered() { return TheTimeline().covers > 0; }

void SimulatedAdSdk::PassTimeBehindAd(double seconds) {
  if (seconds > 0) engine::WallClock::Advance(seconds);
}

}  // namespace platform
