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

Awaiter Routine::promise_type::await_transform(NextFrame) { return await_transform(WaitFrames{1}); }

Awaiter Routine::promise_type::await_transform(const WaitFrames& w) {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::Frames;
  wait.frame = Time::frameCount() + std::max(1, w.frames);
  return {std::move(wait)};
}

Awaiter Routine::promise_type::await_transform(const WaitForSeconds& w) {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::GameSeconds;
  wait.frame = Time::frameCount() + 1;
  wait.until = Time::time() + w.seconds;
  return {std::move(wait)};
}

Awaiter Routine::promise_type::await_transform(const WaitForSecondsRealtime& w) {
  RoutineWait wait;
  wait.kind = RoutineWait::Kind::RealSeconds;
  wait.frame = Time::frameCount() + 1;
  wait.until = Time::realtimeSinceStartup() + w.seconds;
  return {std::move(wait)};
}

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

bool Ready(const RoutineState& r) {
  const RoutineWait& w = r.wait;
  switch (w.kind) {
    case RoutineWait::Kind::None:
      return true;
    case RoutineWait::Kind::Frames:
      return Time::frameCount() >= w.frame;
    case RoutineWait::Kind::GameSeconds:
      return Time::frameCount() >= w.frame && Time::time() >= w.until;
    case RoutineWait::Kind::RealSeconds:
      return Time::frameCount() >= w.frame && Time::realtimeSinceStartup() >= w.until;
    case RoutineWait::Kind::Until:
      return Time::frameCount() >= w.frame && w.predicate();
    case RoutineWait::Kind::While:
      return Time::frameCount() >= w.frame && !(w.predicate && w.predicate());
    case RoutineWait::Kind::Task:
      return !w.task || w.task->IsDone();
    case RoutineWait::Kind::Other: {
      auto o = w.other.lock();
      return !o || o->finished || o->stopped;
    }
  }
  return true;
}

}  // namespace

void Engine::RunRoutines() {
  auto& s = State();
  size_t n = s.routines.size();
  for (size_t i = 0; i < n; ++i) {
    // The state stays put while the list grows: entries are only removed below.
    RoutineState* r = s.routines[i].get();
    if (r->finished || r->stopped || r->running) continue;
    if (r->ownerLife.expired() || r->owner->IsDestroyed()) {
      r->stopped = true;
      continue;
    }
    bool ready = false;
    try {
      ready = Ready(*r);
    } catch (const std::exception& e) {
      Log::Exception(std::string("Routine wait exception: ") + e.what());
      r->stopped = true;
      r->owner->routine_count_--;
      continue;
    }
    if (!ready) continue;
    r->wait.kind = RoutineWait::Kind::None;
    r->running = true;
    r->handle.resume();
    r->running = false;
    if (r->handle.done() && !r->stopped && !r->finished) {
      r->finished = true;
      r->owner->routine_count_--;
    }
  }
  // Drop ended routines; their frames are destroyed here, outside any resume.
  auto& list = s.routines;
  bool anyEnded = false;
  for (auto& r : list)
    if ((r->finished || r->stopped) && !r->running) {
      anyEnded = true;
      break;
    }
  if (!anyEnded) return;
  auto it = std::stable_partition(list.begin(), list.end(), [](auto& r) { return !(r->finished || r->stopped) || r->running; });
  std::vector<std::shared_ptr<RoutineState>> ended(std::make_move_iterator(it), std::make_move_iterator(list.end()));
  list.erase(it, list.end());
  for (auto& r : ended) {
    if (r->handle) {
      r->handle.destroy();
      r->handle = nullptr;
    }
  }
}

}  // namespace engine
