/*
 * Runs posted jobs one after another on the task pool. Post appends to a locked queue and starts a
 * drain only when none is running; the drain takes jobs from the front until the queue is empty.
 */
#include "platform/serial_worker.h"

#include <exception>
#include <string>

#include "engine/log.h"
#include "engine/tasks.h"

namespace platform {

SerialWorker::SerialWorker() : state_(std::make_shared<State>()) {}

void SerialWorker::Post(std::function<void()> job) {
  bool start = false;
  {
    std::lock_guard lock(state_->mutex);
    state_->jobs.push_back(std::move(job));
    if (!state_->running) start = state_->running = true;
  }
  // The task holds its own reference to the state, so the queue and mutex outlive a worker
  // destroyed while jobs remain.
  if (start) engine::TaskPool::Run([state = state_] { Drain(state); });
}

void SerialWorker::Drain(const std::shared_ptr<State>& state) {
  for (;;) {
    std::function<void()> job;
    {
      std::lock_guard lock(state->mutex);
      // The empty check and the clearing of the flag share one lock: a job posted around now is
      // either seen here or finds no drain running and starts one.
      if (state->jobs.empty()) {
        state->running = false;
        state->idle.notify_all();
        return;
      }
      job = std::move(state->jobs.front());
      state->jobs.pop_front();
    }
    try {
      job();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("SerialWorker: native job failed: ") + e.what());
    }
  }
}

void SerialWorker::WaitIdle() {
  std::unique_lock lock(state_->mutex);
  state_->idle.wait(lock, [this] { return !state_->running && state_->jobs.empty(); });
}

bool SerialWorker::Idle() const {
  std::lock_guard lock(state_->mutex);
  return !state_->running && state_->jobs.empty();
}

}  // namespace platform
