#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <string>

#include "engine/tasks.h"

namespace engine {

class Component;
struct RoutineState;

/// A resumable routine: a C++20 coroutine returning `Routine`, started with `Component::StartCoroutine`.
/// It runs at once up to its first wait, then resumes once per frame (after the frame steps) whenever its
/// wait has ended. It is stopped with its owner's object being deactivated or its owner being destroyed,
/// but not by disabling the owner component.
///
///   engine::Routine Blink() {
///     for (;;) { Toggle(); co_await engine::WaitForSeconds{0.5}; }
///   }
///
/// Awaitable waits: `NextFrame`, `WaitFrames`, `WaitForSeconds` (game time), `WaitForSecondsRealtime`,
/// `WaitUntil`, `WaitWhile`, `WaitForTask`, `WaitForEndOfFrame`, another `Routine` (runs as a child; the
/// parent resumes once it ends) and a `RoutineHandle` (waits for that routine to end).
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Gives up ownership of the coroutine frame (the engine takes it).
  Handle Release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_ = nullptr;
};

// The waits have constructors on purpose: GCC 12 mis-destroys aggregate temporaries with non-trivial
// members inside a co_await expression (one destructor runs on storage that was never constructed).
struct NextFrame {};
struct WaitFrames {
  explicit WaitFrames(int n = 1) : frames(n) {}
  int frames;
};
struct WaitForSeconds {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
};
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  double seconds;
};
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};
struct WaitForTask {
  explicit WaitForTask(TaskHandle t) : task(std::move(t)) {}
  TaskHandle task;
};
/// Resumes at the end of the frame in which the routine waits (through `Engine::AtEndOfFrame`): after the
/// late frame steps, the post-frame work (the interface's layout rebuilds) and the frame's destruction, so
/// the routine reads what the frame laid out. A routine that waits for it outside a frame, or again from
/// its own end-of-frame resume, resumes at the end of the next frame. A stopped routine is not resumed.
struct WaitForEndOfFrame {
  WaitForEndOfFrame() {}
};

/// Names a started routine. `IsRunning` is false once it ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  std::shared_ptr<RoutineState> State() const { return state_.lock(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

/// What a suspended routine waits for. The routine's promise keeps the kind, frame and time that the
/// engine reads every frame; the predicate, task or routine of the other kinds stay here.
struct RoutineWait {
  enum class Kind { None, Frames, GameSeconds, RealSeconds, Until, While, Task, Other, EndOfFrame } kind = Kind::None;
  long frame = 0;        // resume at or after this frame count
  double until = 0;      // resume when the clock reaches this
  std::function<bool()> predicate;
  TaskHandle task;
  std::weak_ptr<RoutineState> other;
  /// `EndOfFrame`: the resume is queued at the end of frame `frame`.
  bool endOfFrameQueued = false;
};

struct RoutineState {
  // What every frame reads comes first, within one cache line.
  Routine::Handle handle = nullptr;
  Component* owner = nullptr;
  bool finished = false;
  bool stopped = false;
  bool running = false;
  std::weak_ptr<Component> ownerLife;
  RoutineWait wait;
  long startFrame = 0;
};

/// Queues the end-of-frame resume of a routine waiting for `WaitForEndOfFrame`, when its frame is the one
/// running (otherwise the routine pass queues it in that frame).
void QueueEndOfFrameResume(RoutineState* state);

struct Routine::promise_type {
  RoutineState* state = nullptr;
  // What the engine reads every frame lives here, in the coroutine frame that a resume touches anyway: the
  // kind of wait and its frame and time (`state->wait` holds the rest), and whether the routine ended
  // (finished or stopped, as its state says).
  RoutineWait::Kind kind = RoutineWait::Kind::None;
  long frame = 0;
  double until = 0;
  bool relative = false;  // `frame` and `until` still count from the suspension (see `Settle`)
  bool ended = false;

  /// Makes a wait set as "from now" absolute; whoever resumed the routine calls it once the resume returns,
  /// with the clocks of the frame it runs in (they do not move within a frame).
  void Settle(long frameNow, double timeNow, double realtimeNow) {
    if (!relative) return;
    relative = false;
    frame += frameNow;
    until += kind == RoutineWait::Kind::RealSeconds ? realtimeNow : timeNow;
  }

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  struct Awaiter {
    RoutineWait wait;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Handle h) {
      promise_type& p = h.promise();
      p.kind = wait.kind;
      p.frame = wait.frame;
      p.until = wait.until;
      p.relative = false;
      p.state->wait = std::move(wait);
      if (p.kind == RoutineWait::Kind::EndOfFrame) QueueEndOfFrameResume(p.state);
    }
    void await_resume() const noexcept {}
  };
  // A wait for frames or a time, counted from now: sets only the fields it needs and reads no clock (the
  // frequent case, kept light); `RoutineWait::Settle` makes it absolute.
  struct TimedAwaiter {
    RoutineWait::Kind kind;
    long frames;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h) noexcept {
      promise_type& p = h.promise();
      p.kind = kind;
      p.frame = frames;
      p.until = seconds;
      p.relative = true;
    }
    void await_resume() const noexcept {}
  };
  TimedAwaiter await_transform(NextFrame) { return {RoutineWait::Kind::Frames, 1, 0}; }
  TimedAwaiter await_transform(const WaitFrames& w) { return {RoutineWait::Kind::Frames, w.frames < 1 ? 1 : w.frames, 0}; }
  TimedAwaiter await_transform(const WaitForSeconds& w) { return {RoutineWait::Kind::GameSeconds, 1, w.seconds}; }
  TimedAwaiter await_transform(const WaitForSecondsRealtime& w) { return {RoutineWait::Kind::RealSeconds, 1, w.seconds}; }
  Awaiter await_transform(const WaitUntil& w);
  Awaiter await_transform(const WaitWhile& w);
  Awaiter await_transform(const WaitForTask& w);
  Awaiter await_transform(const WaitForEndOfFrame& w);
  Awaiter await_transform(Routine&& child);
  Awaiter await_transform(const RoutineHandle& other);
};

}  // namespace engine
