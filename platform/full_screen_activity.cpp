/*
 * Models an activity that covers the game: it is requested, opens at the end of a frame, takes the
 * time while open, and closes. Start only marks the request; a post-frame hook opens it and sends
 * focus loss and pause. While it is open, Step feeds time to the activity instead of running
 * frames, and the first frame after closing receives all the time spent away. A single shared
 * record holds the state.
 */
#include "platform/full_screen_activity.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/process_state.h"

namespace platform {
namespace {

struct Activity {
  // The hook stays in place between activities, so it is added once. The reset clears this flag
  // because the engine drops its hooks then.
  bool hooked = false;
  bool pending = false;
  bool open = false;
  std::string name;
  FullScreenActivity::Advance advance;
  FullScreenActivity::Opened opened;
  double openSeconds = 0;
  // Unlike openSeconds, this is kept after closing, and adds up over several activities until
  // TakeTimeAway collects it.
  double away = 0;
};

Activity& A() {
  static Activity a;
  return a;
}

// After the engine's own reset (0), which drops its frame hooks.
engine::ProcessState::Registrar reset("platform::FullScreenActivity", [] { A() = Activity{}; }, 100);

void Open() {
  Activity& a = A();
  // The hook runs after each frame, mostly with nothing requested.
  if (!a.pending) return;
  a.pending = false;
  a.open = true;
  a.openSeconds = 0;
  engine::Log::Info("FullScreenActivity: " + a.name + " opened");
  engine::Engine::SendApplicationFocus(false);
  engine::Engine::SendApplicationPause(true);
  // Moved out before the call, so it runs once and may itself close the activity.
  if (FullScreenActivity::Opened opened = std::move(a.opened)) opened();
}

}  // namespace

bool FullScreenActivity::Start(const std::string& name, Advance advance, Opened opened) {
  Activity& a = A();
  if (a.pending || a.open) return false;
  if (!a.hooked) {
    a.hooked = true;
    engine::Engine::postFrame().Add([] { Open(); });
  }
  a.pending = true;
  a.name = name;
  a.advance = std::move(advance);
  a.opened = std::move(opened);
  return true;
}

void FullScreenActivity::Close() {
  Activity& a = A();
  // A request that never opened is withdrawn quietly: the game was not paused, so no resume or
  // focus events are sent.
  if (a.pending) {
    a.pending = false;
    a.name.clear();
    a.advance = nullptr;
    a.opened = nullptr;
    return;
  }
  if (!a.open) return;
  a.open = false;
  engine::Log::Info("FullScreenActivity: " + a.name + " closed after " + std::to_string(a.openSeconds) + " s");
  a.name.clear();
  a.advance = nullptr;  // `AdvanceTime` holds its own copy while the function runs
  // The reverse of the order used on opening. The record is already closed here, so a handler may
  // start another activity.
  engine::Engine::SendApplicationPause(false);
  engine::Engine::SendApplicationFocus(true);
}

bool FullScreenActivity::IsOpen() { return A().open; }
bool FullScreenActivity::IsPending() { return A().pending; }
std::string FullScreenActivity::Name() { return A().name; }
double FullScreenActivity::OpenSeconds() { return A().open ? A().openSeconds : 0; }

void FullScreenActivity::AdvanceTime(double seconds) {
  Activity& a = A();
  if (!a.open || seconds <= 0) return;
  a.openSeconds += seconds;
  a.away += seconds;
  if (a.advance) {
    Advance advance = a.advance;  // the call may close the activity and drop the stored function
    advance(seconds);
  }
}

double FullScreenActivity::RunUntilClosed(double step, double limit) {
  double passed = 0;
  // The limit is checked before each step, so the last one can pass it: step 0.5 with limit 1.2
  // returns 1.5 if the activity stays open.
  while (A().open && passed < limit) {
    AdvanceTime(step);
    passed += step;
  }
  return passed;
}

double FullScreenActivity::PendingTimeAway() { return A().away; }

double FullScreenActivity::TakeTimeAway() {
  double away = A().away;
  A().away = 0;
  return away;
}

bool FullScreenActivity::Step(double seconds) {
  if (IsOpen()) {
    AdvanceTime(seconds);
    return false;
  }
  // For example, two steps of 0.5 s while open and one after closing give a single frame of 1.5 s.
  engine::Engine::Frame(seconds + TakeTimeAway());
  return true;
}

}  // namespace platform
