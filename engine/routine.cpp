#include "engine/routine.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->finished && !s->stopped;
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Exception(std::string("Routine exception: ") + e.what());
  } catch (...) {
    Log::Exception("Routine exception: unknown");
  }
}

using Awaiter = Routine::promise_type::Awaiter;

Awaiter Routine::promise_type::await_transform(const WaitUntil& w) {
  Awaiter a;
  if (!w.predicate || w.predicate()) {
    // Already true: a wait that is over on arrival still yields one frame, as the engine does.
    a.wait.kind = RoutineWait::Kind::Frames;
    a.wait.frame = Time::frameCount() + 1;
    if (!w.predicate) return a;
  }
  a.wait.kind = RoutineWait::Kind::Until;
  a.wait.frame = Time::frameCount() + 1;
  a.wait.predicate = w.predicate;
  return a;
}

Awaiter Routine::promise_type::await_transform(const WaitWhile& w) {
  Awaiter a;
  a.wait.kind = RoutineWait::Kind::While;
  a.wait.frame = Time::frameCount() + 1;
  a.wait.predicate = w.predicate;
  return a;
}

Awaiter Routine::promise_type::await_transform(const WaitForTask& w) {
  Awaiter a;
  a.wait.kind = RoutineWait::Kind::Task;
  a.wait.frame = Time::frameCount() + 1;
  a.wait.task = w.task;
  return a;
}

namespace {
// True while a routine resumes from its end-of-frame wait: waiting again then means the next frame's end,
// or the frame's end-of-frame work would never run out.
bool resumingAtEndOfFrame = false;
}  // namespace

Awaiter Routine::promise_type::await_transform(const WaitForEndOfFrame&) {
  Awaiter a;
  a.wait.kind = RoutineWait::Kind::EndOfFrame;
  bool thisFrame = Engine::State().inFrame && !resumingAtEndOfFrame;
  a.wait.frame = Time::frameCount() + (thisFrame ? 0 : 1);
  return a;
}

Awaiter Routine::promise_type::await_transform(Routine&& child) {
  Awaiter a;
  if (!state || !state->owner) {
    a.ready = true;
    return a;
  }
  RoutineHandle h = state->owner->StartCoroutine(std::move(child));
  if (!h.IsRunning()) {
    a.ready = true;  // ended at once: carry on without waiting
    return a;
  }
  a.wait.kind = RoutineWait::Kind::Other;
  a.wait.other = h.State();
  return a;
}

Awaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
  Awaiter a;
  if (!other.IsRunning()) {
    a.ready = true;
    return a;
  }
  a.wait.kind = RoutineWait::Kind::Other;
  a.wait.other = other.State();
  return a;
}

namespace {

using Promise = Routine::promise_type;

// Whether the wait has ended: its kind, frame and time from the promise, the rest from the state.
bool Ready(const Promise& p, const RoutineWait& w, long frame, double time) {
  switch (p.kind) {
    case RoutineWait::Kind::None:
      return true;
    case RoutineWait::Kind::Frames:
      return frame >= p.frame;
    case RoutineWait::Kind::GameSeconds:
      return frame >= p.frame && time >= p.until;
    case RoutineWait::Kind::RealSeconds:
      return frame >= p.frame && Time::realtimeSinceStartup() >= p.until;
    case RoutineWait::Kind::Until:
      return frame >= p.frame && w.predicate();
    case RoutineWait::Kind::While:
      return frame >= p.frame && !(w.predicate && w.predicate());
    case RoutineWait::Kind::Task:
      return !w.task || w.task->IsDone();
    case RoutineWait::Kind::Other: {
      auto o = w.other.lock();
      return !o || o->finished || o->stopped;
    }
    case RoutineWait::Kind::EndOfFrame:
      // Resumed by its end-of-frame work, never by the routine pass.
      return false;
  }
  return true;
}

// Lets go of what an ended wait held (a predicate's captures, a task, another routine).
void ClearWait(Promise& p, RoutineWait& w) {
  switch (p.kind) {
    case RoutineWait::Kind::Until:
    case RoutineWait::Kind::While:
      w.predicate = nullptr;
      break;
    case RoutineWait::Kind::Task:
      w.task.reset();
      break;
    case RoutineWait::Kind::Other:
      w.other.reset();
      break;
    default:
      break;
  }
  p.kind = RoutineWait::Kind::None;
  w.kind = RoutineWait::Kind::None;
}

// Marks a routine as ended (finished or stopped) in its state and its promise.
void NoteEnded(RoutineState* r, bool finished) {
  if (finished) {
    r->finished = true;
  } else {
    r->stopped = true;
  }
  if (r->handle) r->handle.promise().ended = true;
  Engine::State().routinesEnded++;
}

}  // namespace

void QueueEndOfFrameResume(RoutineState* state) {
  if (!state || state->wait.endOfFrameQueued) return;
  auto& s = Engine::State();
  if (!s.inFrame || resumingAtEndOfFrame || state->wait.frame > s.frameCount) return;
  std::weak_ptr<RoutineState> weak;
  for (auto& r : s.routines)
    if (r.get() == state) weak = r;
  if (weak.expired()) return;
  state->wait.endOfFrameQueued = true;
  Engine::AtEndOfFrame([weak] {
    auto r = weak.lock();
    if (!r || r->finished || r->stopped || !r->handle) return;
    Promise& p = r->handle.promise();
    if (p.ended || p.kind != RoutineWait::Kind::EndOfFrame) return;
    p.kind = RoutineWait::Kind::None;
    r->wait.kind = RoutineWait::Kind::None;
    r->wait.endOfFrameQueued = false;
    bool outer = resumingAtEndOfFrame;
    resumingAtEndOfFrame = true;
    r->running = true;
    r->handle.resume();
    r->running = false;
    resumingAtEndOfFrame = outer;
    p.Settle(Time::frameCount(), Time::time(), Time::realtimeSinceStartup());
    if (r->handle.done() && !p.ended) {
      // The owner's bookkeeping of an ended routine, as a stop does it; it did finish.
      r->owner->StopCoroutine(RoutineHandle(r));
      r->finished = true;
    }
  });
}

void Engine::RunRoutines() {
  auto& s = State();
  const long frame = s.frameCount;
  const double time = s.time;
  const double realtime = s.unscaledTime;
  size_t n = s.routineHandles.size();
  // A waiting routine is checked from its promise alone, in the coroutine frame its resume reads anyway;
  // the frames lie apart in memory, so those a few routines ahead are fetched early.
  constexpr size_t AHEAD = 8;
  for (size_t i = 0; i < n; ++i) {
    if (i + AHEAD < n) __builtin_prefetch(s.routineHandles[i + AHEAD].address());
    // Handles stay put while the list grows: entries are only removed below. A routine whose owner is
    // destroyed was stopped then (by the engine, or by the component's destructor), so the owner is alive.
    Routine::Handle h = s.routineHandles[i];
    Promise& p = h.promise();
    if (p.ended) continue;
    if (p.kind == RoutineWait::Kind::Frames) {
      // The most frequent wait, checked without the general one.
      if (frame < p.frame) continue;
      p.kind = RoutineWait::Kind::None;
    } else {
      RoutineState* r = p.state;
      if (r->running) continue;
      if (p.kind == RoutineWait::Kind::EndOfFrame) {
        QueueEndOfFrameResume(r);
        continue;
      }
      bool ready = false;
      try {
        ready = Ready(p, r->wait, frame, time);
      } catch (const std::exception& e) {
        Log::Exception(std::string("Routine wait exception: ") + e.what());
        NoteEnded(r, false);
        r->owner->routine_count_--;
        continue;
      }
      if (!ready) continue;
      ClearWait(p, r->wait);
    }
    h.resume();
    p.Settle(frame, time, realtime);
    if (h.done() && !p.ended) {
      RoutineState* r = p.state;
      NoteEnded(r, true);
      r->owner->routine_count_--;
    }
  }
  // Drop ended routines; their frames are destroyed here, outside any resume.
  if (s.routinesEnded == 0) return;
  auto& list = s.routines;
  auto it = std::stable_partition(list.begin(), list.end(), [](auto& r) { return !(r->finished || r->stopped) || r->running; });
  std::vector<std::shared_ptr<RoutineState>> ended(std::make_move_iterator(it), std::make_move_iterator(list.end()));
  list.erase(it, list.end());
  s.routineHandles.clear();
  for (auto& r : list) s.routineHandles.push_back(r->handle);
  // Ended routines still inside their own resume stay for the next time.
  s.routinesEnded = 0;
  for (auto& r : list)
    if (r->finished || r->stopped) s.routinesEnded++;
  for (auto& r : ended) {
    if (r->handle) {
      r->handle.destroy();
      r->handle = nullptr;
    }
  }
}

}  // namespace engine
