#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {

/// The thread of a simulated native library: jobs run one at a time, in posting order, off the main
/// thread (on the engine's task pool, so that a test's wait for background work also waits for them).
class SerialWorker {
 public:
  SerialWorker();
  void Post(std::function<void()> job);
  /// Blocks until every posted job has run (never call it from a job).
  void WaitIdle();
  bool Idle() const;

 private:
  struct State {
    mutable std::mutex mutex;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    bool running = false;
  };
  static void Drain(const std::shared_ptr<State>& state);
  std::shared_ptr<State> state_;
};

}  // namespace platform
