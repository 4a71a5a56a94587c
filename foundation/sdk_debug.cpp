/*
 * Collects SDK log lines and service registrations in one process-wide state until a reader asks
 * for them. Lines enter at the front of a bounded queue under a mutex, and readers either copy the
 * queue or empty it. Registrations go into a list and are also announced through an event, while
 * test-mode switches are read from the save store.
 */
#include "foundation/sdk_debug.h"

#include <deque>
#include <mutex>

#include "engine/process_state.h"
#include "foundation/saved_data.h"

namespace Pipwick {
namespace {

struct DebugState {
  std::mutex mutex;
  std::deque<SDKDebug::SDKLog> queue;  // newest first
  std::vector<SDKDebug::ServiceName> services;
  engine::Event<SDKDebug::ServiceName> activated;
};
DebugState& State() {
  static DebugState s;
  return s;
}
// The members are cleared one by one because a mutex cannot be assigned, which rules out replacing
// the whole state.
engine::ProcessState::Registrar reset("Pipwick::SDKDebug", [] {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.queue.clear();
  s.services.clear();
  s.activated.Clear();
});

// ToString indexes this table with the enum value, so the order must follow the enum: 7 gives
// "StatsTracker". Leaving out a name would shift those after it and make the last entry null.
constexpr const char* NAMES[SDKDebug::SERVICE_COUNT] = {
    "PipAds",          "Chartboost",          "SuperAwesome",  "Kidoz",           "IronSourceMediation",
    "AdMobMediation",  "ApplovinMAX",         "StatsTracker",  "HuaweiAds",       "Subscription",
    "PipTools",        "HuaweiIAP",           "EngineMediation", "IronSourceAnalytics", "DeepLinking",
    "AddApptrMediation", "EngineAnalytics",   "Mintegral",     "OdeeoPlayOn",     "Playwire",
};

}  // namespace

const char* SDKDebug::ToString(ServiceName service) {
  int i = static_cast<int>(service);
  return i >= 0 && i < SERVICE_COUNT ? NAMES[i] : "";
}

std::string SDKDebug::SwitchKey(ServiceName service) {
  return std::string("SDKDebugging_") + ToString(service) + "_enabled";
}

void SDKDebug::Log(ServiceName service, const std::string& message) {
  // The line is built before the lock is taken, so the lock covers only the queue change.
  SDKLog line{service, message, engine::WallClock::Now()};
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.queue.push_front(std::move(line));
  while (s.queue.size() > LOG_QUEUE_LIMIT) s.queue.pop_back();
}

void SDKDebug::InitDebugService(ServiceName service) {
  // The service is listed before the event is raised, so a listener that reads the list already
  // finds it there. Repeated registrations are not merged.
  State().services.push_back(service);
  State().activated.Invoke(service);
}

bool SDKDebug::IsServiceInTestMode(ServiceName service) { return SavedData::GetInt(SwitchKey(service), 0) == 1; }

std::vector<SDKDebug::SDKLog> SDKDebug::LogQueue() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return {s.queue.begin(), s.queue.end()};
}

std::vector<SDKDebug::SDKLog> SDKDebug::TakeLogs() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Reverse iterators turn newest-first into oldest-first. Copying and clearing under one lock
  // means that no line logged in between can be lost.
  std::vector<SDKLog> out(s.queue.rbegin(), s.queue.rend());
  s.queue.clear();
  return out;
}

const std::vector<SDKDebug::ServiceName>& SDKDebug::activated_debug_services() { return State().services; }
engine::Event<SDKDebug::ServiceName>& SDKDebug::serviceActivated() { return State().activated; }

}  // namespace Pipwick
