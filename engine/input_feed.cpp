/*
 * Collects finger events in push order in one process-wide queue; `Take` swaps it out whole, so
 * each event is handed over once.
 */
#include "engine/input_feed.h"

#include "engine/process_state.h"

namespace engine {
namespace {
std::vector<FingerEvent>& Queue() {
  static std::vector<FingerEvent> q;
  return q;
}
ProcessState::Registrar reset("engine::InputFeed", [] { Queue().clear(); }, 200);
}  // namespace

void InputFeed::Push(const FingerEvent& e) { Queue().push_back(e); }

std::vector<FingerEvent> InputFeed::Take() {
  std::vector<FingerEvent> out;
  out.swap(Queue());
  return out;
}

}  // namespace engine
