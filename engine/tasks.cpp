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

class Pool {
 public:
  Pool() {
    unsigned n = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { Work(); });
  }
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
  }
  void Submit(std::function<void()> fn) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(fn));
      ++pending_;
    }
    wake_.notify_one();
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
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;
        fn = std::move(queue_.front());
        queue_.pop_front();
      }
      fn();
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
  bool stop_ = false;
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

ProcessState::Registrar reset("engine::MainThread", [] {
  TaskPool::WaitIdle();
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
  ThePool().Submit([task, fn = std::move(fn)] {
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
  });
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
