/*
 * Turns queued finger events into one touch per finger for the current frame. `Install` hooks
 * `Update` into the engine's pre-frame step; `Update` ages last frame's touches, then applies the
 * events carried over, followed by the new ones from `InputFeed`. The accessors read the same
 * shared state, so their answers hold until the next `Update`.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <set>

#include "engine/engine.h"
#include "engine/input_feed.h"
#include "engine/process_state.h"

namespace engine {
namespace {

struct InputState {
  // In order of going down, which `PrimaryPointerDown` relies on: new fingers are appended and
  // erasing keeps the order.
  std::vector<Touch> touches;
  std::vector<FingerEvent> carried;  // events held back for the next frame, in order
  bool installed = false;
};
InputState& State() {
  static InputState s;
  return s;
}
ProcessState::Registrar reset("engine::Input", [] { State() = InputState{}; }, 100);

// The pointer is into the vector, so it is good only until a touch is added or erased; `Update`
// looks it up anew for each event.
Touch* Find(std::vector<Touch>& list, int finger) {
  for (auto& t : list)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

}  // namespace

const std::vector<Touch>& Input::touches() { return State().touches; }
int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  auto& t = State().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) return {};
  return t[static_cast<size_t>(index)];
}

bool Input::PrimaryPointerDown() {
  auto& t = State().touches;
  return !t.empty() && t.front().phase == TouchPhase::Began;
}

void Input::Install() {
  auto& s = State();
  if (s.installed) return;
  s.installed = true;
  Engine::preFrame().Add([] { Update(); });
}

void Input::Update() {
  auto& s = State();
  // Fingers that ended last frame are gone; the others stand still until an event says otherwise.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }

  std::vector<FingerEvent> events;
  // Older events go first to keep each finger's order; the swap also empties `carried` for this
  // frame's holds.
  events.swap(s.carried);
  for (auto& e : InputFeed::Take()) events.push_back(e);

  std::set<int> held;  // fingers whose remaining events wait for the next frame
  for (auto& e : events) {
    if (held.count(e.fingerId)) {
      s.carried.push_back(e);
      continue;
    }
    Touch* t = Find(s.touches, e.fingerId);
    switch (e.kind) {
      case FingerEvent::Kind::Down:
        if (t) {
          // Lifted earlier this frame: the new press starts next frame. Otherwise the finger is still down.
          if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
            held.insert(e.fingerId);
            s.carried.push_back(e);
          }
          break;
        }
        s.touches.push_back(Touch{e.fingerId, TouchPhase::Began, e.position, {}});
        break;
      case FingerEvent::Kind::Move:
      case FingerEvent::Kind::Up:
      case FingerEvent::Kind::Cancel:
        if (!t) break;
        // A finger that has already ended is erased next frame, so a stray move carried over is
        // then ignored.
        if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
          held.insert(e.fingerId);
          s.carried.push_back(e);
          break;
        }
        // Deltas add up: from (10,20) via (15,20) to (18,24) gives (8,4). A lift after a move
        // keeps that sum.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        t->phase = e.kind == FingerEvent::Kind::Move ? TouchPhase::Moved
                   : e.kind == FingerEvent::Kind::Up ? TouchPhase::Ended
                                                     : TouchPhase::Canceled;
        break;
    }
  }
}

}  // namespace engine
