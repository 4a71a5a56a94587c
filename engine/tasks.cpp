#include "engine/tasks.h"

#include <condition_variable>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/time.h"

namespace engine {
namespace {

// The worker threads. Created running; `Stop` waits for the queue to empty, joins the workers and refuses
// work until `Start`. The end of the process stops it before static destruction, so in a run that ended
// properly its destructor finds no thread and no queued work.
class Pool {
 public:
  Pool() { Start(); }
  ~Pool() {
    // Reached only when the process ended without its teardown. Work still queued would run against
    // statics already destroyed, and destroying it could reach them too: it is left undone and unreleased
    // on purpose. A task already running is waited for.
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
      if (!queue_.empty()) new std::deque<std::function<void()>>(std::move(queue_));
      queue_.clear();
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
  }
  void Start() {
    std::lock_guard lock(mutex_);
    if (!stopped_) return;
    stopped_ = false;
    unsigned n = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { Work(); });
  }
  void Stop() {
    std::vector<std::thread> workers;
    {
      // Until the queue is empty and no task runs, tasks may still add work (a write that starts the next
      // one); from then on nothing is taken.
      std::unique_lock lock(mutex_);
      idle_.wait(lock, [this] { return pending_ == 0; });
      stopped_ = true;
      workers.swap(workers_);
    }
    wake_.notify_all();
    for (auto& t : workers) t.join();
  }
  bool Stopped() {
    std::lock_guard lock(mutex_);
    return stopped_;
  }
  // False when the pool is stopped: `fn` is not kept.
  bool Submit(std::function<void()>& fn) {
    {
      std::lock_guard lock(mutex_);
      if (stopped_) return false;
      queue_.push_back(std::move(fn));
      ++pending_;
    }
    wake_.notify_one();
    return true;
  }
  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pending_ == 0; });
  }
  int Pending() {
    std::lock_guard lock(mutex_);
    return pending_;
  }

 private:
  void Work() {
    for (;;) {
      std::function<void()> fn;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopped_ || !queue_.empty(); });
        if (queue_.empty()) return;
        fn = std::move(queue_.front());
        queue_.pop_front();
      }
      fn();
      fn = nullptr;  // what the task held goes before it counts as finished
      {
        std::lock_guard lock(mutex_);
        --pending_;
      }
      idle_.notify_all();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::thread> workers_;
  int pending_ = 0;
  bool stopped_ = true;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

struct MainQueue {
  std::mutex mutex;
  std::vector<std::function<void()>> items;
  std::thread::id main = std::this_thread::get_id();
};
MainQueue& Queue() {
  static MainQueue q;
  return q;
}

struct PendingDelay {
  double due = 0;
  TaskHandle task;
};
struct Delays {
  std::mutex mutex;
  std::vector<PendingDelay> items;
};
Delays& TheDelays() {
  static Delays d;
  return d;
}

// A fresh process has a running pool, nothing queued for the main thread and no delays.
ProcessState::Registrar reset("engine::MainThread", [] {
  TaskPool::WaitIdle();
  ThePool().Start();
  {
    std::lock_guard lock(TheDelays().mutex);
    TheDelays().items.clear();
  }
  std::lock_guard lock(Queue().mutex);
  Queue().items.clear();
}, 1);

}  // namespace

void Task::ContinueOnMain(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  if (IsDone()) {
    if (MainThread::IsMainThread()) {
      fn();
    } else {
      MainThread::Post(std::move(fn));
    }
    return;
  }
  continuation_ = std::move(fn);
}

TaskHandle TaskPool::Run(std::function<void()> fn) {
  auto task = std::make_shared<Task>();
  std::function<void()> work = [task, fn = std::move(fn)] {
    try {
      fn();
    } catch (const std::exception& e) {
      task->faulted_ = true;
      task->error_ = e.what();
      Log::Exception(std::string("TaskPool: task failed: ") + e.what());
    } catch (...) {
      task->faulted_ = true;
      task->error_ = "unknown exception";
      Log::Exception("TaskPool: task failed: unknown exception");
    }
    std::function<void()> next;
    {
      std::lock_guard lock(task->mutex_);
      task->done_.store(true, std::memory_order_release);
      next = std::move(task->continuation_);
    }
    if (next) MainThread::Post(std::move(next));
  };
  if (!ThePool().Submit(work)) {
    // The process is ending: nothing runs any more, here or on a worker.
    task->faulted_ = true;
    task->error_ = "the task pool is stopped";
    task->done_.store(true, std::memory_order_release);
    Log::Error("TaskPool: stopped, task refused");
  }
  return task;
}

TaskHandle TaskPool::Delay(double realSeconds) {
  auto task = std::make_shared<Task>();
  if (realSeconds <= 0) {
    task->done_.store(true, std::memory_order_release);
    return task;
  }
  std::lock_guard lock(TheDelays().mutex);
  TheDelays().items.push_back({Time::realtimeSinceStartup() + realSeconds, task});
  return task;
}

void TaskPool::CompleteDueDelays() {
  std::vector<TaskHandle> due;
  {
    std::lock_guard lock(TheDelays().mutex);
    double now = Time::realtimeSinceStartup();
    auto& items = TheDelays().items;
    for (auto it = items.begin(); it != items.end();) {
      if (it->due <= now) {
        due.push_back(std::move(it->task));
        it = items.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& task : due) {
    std::function<void()> next;
    {
      std::lock_guard lock(task->mutex_);
      task->done_.store(true, std::memory_order_release);
      next = std::move(task->continuation_);
    }
    if (next) MainThread::Post(std::move(next));
  }
}

void TaskPool::WaitIdle() { ThePool().WaitIdle(); }
void TaskPool::Stop() { ThePool().Stop(); }
bool TaskPool::Stopped() { return ThePool().Stopped(); }
int TaskPool::Pending() { return ThePool().Pending(); }

void MainThread::Post(std::function<void()> fn) {
  std::lock_guard lock(Queue().mutex);
  Queue().items.push_back(std::move(fn));
}

void MainThread::Drain() {
  TaskPool::CompleteDueDelays();
  std::vector<std::function<void()>> items;
  {
    std::lock_guard lock(Queue().mutex);
    items.swap(Queue().items);
  }
  for (auto& fn : items) fn();
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == Queue().main; }
void MainThread::Adopt() { Queue().main = std::this_thread::get_id(); }

}  // namespace engine
