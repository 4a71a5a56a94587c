/*
 * Counts the covers lying over the app and tells the engine only about the outermost ones: the
 * first cover takes focus and then pauses, the last uncover resumes and then returns focus. A
 * process reset zeroes the count without sending these events.
 */
#include "platform/simulated_ad_sdk.h"

#include "engine/engine.h"
#include "engine/process_state.h"
#include "engine/time.h"

namespace platform {
namespace {

struct Screen {
  int covers = 0;
};

Screen& TheScreen() {
  static Screen screen;
  return screen;
}

engine::ProcessState::Registrar reset("platform::SimulatedAdSdk", [] { TheScreen() = Screen{}; }, 100);

}  // namespace

void SimulatedAdSdk::CoverApp() {
  if (TheScreen().covers++ > 0) return;
  engine::Engine::SendApplicationFocus(false);
  engine::Engine::SendApplicationPause(true);
}

void SimulatedAdSdk::UncoverApp() {
  auto& t = TheScreen();
  // An uncover without a cover is ignored, so the count cannot go below zero and no stray resume
  // is sent.
  if (t.covers == 0) return;
  if (--t.covers > 0) return;
  engine::Engine::SendApplicationPause(false);
  engine::Engine::SendApplicationFocus(true);
}

bool SimulatedAdSdk::AppCovered() { return TheScreen().covers > 0; }

void SimulatedAdSdk::PassTimeBehindAd(double seconds) {
  if (seconds > 0) engine::WallClock::Advance(seconds);
}

}  // namespace platform
