/*
 * Records log lines from any thread and passes them to subscribers on the main thread. `Write`
 * stores the line in the history under the mutex, then calls the subscribers at once on the main
 * thread or queues the line on another. `DeliverPending` later empties that queue, so a
 * main-thread line can reach subscribers before an older queued one.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>

#include "engine/process_state.h"
#include "engine/tasks.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<LogEntry> history;
  std::vector<LogEntry> pending;
  Event<const LogEntry&> received;
  bool echo = false;
};

LogState& State() {
  static LogState state;
  return state;
}

// Drops the subscribers along with the lines; the echo setting stays as it was.
ProcessState::Registrar reset("engine::Log", [] {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.history.clear();
  s.pending.clear();
  s.received.Clear();
}, 200);

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Info: return "Info";
    case LogType::Warning: return "Warning";
    case LogType::Error: return "Error";
    case LogType::Exception: return "Exception";
  }
  return "Info";
}

void Log::Info(std::string_view text) { Write(LogType::Info, text); }
void Log::Warning(std::string_view text) { Write(LogType::Warning, text); }
void Log::Error(std::string_view text) { Write(LogType::Error, text); }
void Log::Exception(std::string_view text, std::string_view trace) { Write(LogType::Exception, text, trace); }

void Log::Write(LogType type, std::string_view text, std::string_view trace) {
  auto& s = State();
  LogEntry entry{type, std::string(text), std::string(trace)};
  bool main = MainThread::IsMainThread();
  {
    std::lock_guard lock(s.mutex);
    s.history.push_back(entry);
    if (s.echo) {
      // Printed while the lock is held, so a line and its stack trace are not mixed with those of
      // another thread.
      std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), entry.text.c_str());
      if (!entry.stackTrace.empty()) std::fprintf(stderr, "%s\n", entry.stackTrace.c_str());
    }
    if (!main) {
      s.pending.push_back(std::move(entry));
      return;
    }
  }
  // Called after the lock is released: a subscriber that logs comes back into `Write`, and the
  // mutex is not recursive.
  s.received.Invoke(entry);
}

void Log::DeliverPending() {
  auto& s = State();
  std::vector<LogEntry> pending;
  {
    std::lock_guard lock(s.mutex);
    // Takes the whole batch in one step; lines queued while subscribers run wait for the next
    // call.
    pending.swap(s.pending);
  }
  for (auto& e : pending) s.received.Invoke(e);
}

Event<const LogEntry&>& Log::messageReceived() { return State().received; }

void Log::SetEcho(bool echo) {
  std::lock_guard lock(State().mutex);
  State().echo = echo;
}

std::vector<LogEntry> Log::History() {
  std::lock_guard lock(State().mutex);
  return State().history;
}

// Searches the text of the lines, not their stack traces.
bool Log::Contains(std::string_view fragment) {
  std::lock_guard lock(State().mutex);
  for (auto& e : State().history)
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

// Queued lines are kept and still reach the subscribers.
void Log::ClearHistory() {
  std::lock_guard lock(State().mutex);
  State().history.clear();
}

}  // namespace engine
