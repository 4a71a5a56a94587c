#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

/// The lock that C#-style `lock (obj)` blocks map to: re-entrant on the owning thread.
using Monitor = std::recursive_mutex;
using MonitorLock = std::lock_guard<std::recursive_mutex>;

/// Shared state of one background task. `IsDone` may be polled from any thread.
class Task {
 public:
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  /// True when the task's function threw; the exception's text is in `Error()`.
  bool IsFaulted() const { return faulted_; }
  const std::string& Error() const { return error_; }
  /// Runs `fn` on the main thread once the task is done (on the frame after, or at once if already done
  /// when called from the main thread).
  void ContinueOnMain(std::function<void()> fn);

 private:
  friend class TaskPool;
  std::atomic<bool> done_{false};
  bool faulted_ = false;
  std::string error_;
  std::mutex mutex_;
  std::function<void()> continuation_;
};
using TaskHandle = std::shared_ptr<Task>;

/// A small pool of worker threads. Tasks run in submission order per worker; use a serial queue above this
/// for work that must not overlap.
class TaskPool {
 public:
  static TaskHandle Run(std::function<void()> fn);
  /// Blocks until every submitted task has finished (tests and quit use it).
  static void WaitIdle();
  /// The end of the process: waits for every task (tasks may still add work until none is left), then
  /// joins the workers. From then on `Run` refuses work with the log line "TaskPool: stopped, task refused"
  /// and hands back a task that is done and faulted; nothing runs inline, since the statics a late task
  /// reaches may already be torn down. A process-state reset starts the pool again.
  static void Stop();
  static bool Stopped();
  /// Number of tasks submitted and not yet finished.
  static int Pending();
  /// A task that does nothing and is done once `realSeconds` of real time (`Time::realtimeSinceStartup`)
  /// have passed from now; done at once for 0 or less. It occupies no worker: the main thread completes it
  /// at the start of the first frame that reaches its time, and its continuation runs in that frame.
  /// `WaitIdle` and `Pending` do not count it.
  static TaskHandle Delay(double realSeconds);

 private:
  friend class MainThread;
  static void CompleteDueDelays();
};

/// Work posted from any thread to run on the main thread; the engine drains it once per frame.
class MainThread {
 public:
  static void Post(std::function<void()> fn);
  static void Drain();
  static bool IsMainThread();
  /// Marks the calling thread as the main thread (the engine does this when it starts).
  static void Adopt();
};

}  // namespace engine
