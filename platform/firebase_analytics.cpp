/*
 * Simulates the Firebase SDK over one process-wide state that a process reset replaces. An
 * Available answer from the dependency check creates the application object, and its presence
 * decides whether an event is recorded or dropped. The LogEvent overloads all build a parameter
 * list and pass it to one receiving function, which also notes whether collection was on. The two
 * asynchronous requests answer through the simulated latency, and the simulator accessors read the
 * same state back.
 */
#include "platform/firebase_analytics.h"

#include <optional>

#include "engine/log.h"
#include "engine/process_state.h"
#include "platform/simulated_latency.h"

namespace platform {
namespace {

struct State {
  FirebaseSimulator::Options options;
  // Empty until a check answers Available. Having a value is the readiness flag for the whole
  // simulation.
  std::optional<FirebaseApp> app;
  bool collection = true;
  // False until the app uses the switch. Until then the start option decides, so the option can
  // still be changed after the state exists.
  bool collectionSet = false;
  int checks = 0;
  int instanceIdRequests = 0;
  std::vector<FirebaseSimulator::Event> events;
  std::vector<std::string> dropped;
};

State& S() {
  static State state;
  return state;
}

engine::ProcessState::Registrar reset("platform::Firebase", [] { S() = State{}; });

const char* const LOG_PREFIX = "Firebase Analytics (simulated): ";

// The one entry point for all events. Parameters come by value so that they can be moved into the
// record at the end.
void Receive(const std::string& name, std::vector<Parameter> parameters) {
  auto& s = S();
  if (!s.app) {
    s.dropped.push_back(name);
    engine::Log::Warning(std::string(LOG_PREFIX) + "event " + name + " logged before the SDK was ready, dropped");
    return;
  }
  // Worked out for each event and stored with it, so a later switch does not change events already
  // recorded.
  const bool collected = s.collectionSet ? s.collection : s.options.collectionEnabledAtStart;
  std::string line = std::string(LOG_PREFIX) + "event " + name;
  if (!parameters.empty()) {
    line += " (";
    for (size_t i = 0; i < parameters.size(); ++i) {
      if (i) line += ", ";
      line += parameters[i].name + "=" + AnalyticsValueText(parameters[i].value);
    }
    line += ")";
  }
  if (!collected) line += " [collection off, not sent]";
  engine::Log::Info(line);
  // Must come after the log line is built, because the parameters are moved away here. An event
  // logged with collection off is still recorded.
  s.events.push_back({name, std::move(parameters), collected});
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumeration. With no default label in the switch, a
  // compiler can warn when a new status is left out.
  return "UnavailableOther";
}

void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMainThread) {
  S().checks++;
  // The delay is read now, but the status is read when the answer fires, so a test may change it
  // in between.
  SimulatedLatency::After(S().options.answerDelaySeconds, [cb = std::move(onMainThread)] {
    const DependencyStatus status = S().options.dependencyStatus;
    // Created only once, so a repeated check leaves pointers from DefaultInstance valid. A later
    // answer other than Available does not take the application away.
    if (status == DependencyStatus::Available && !S().app) S().app.emplace();
    engine::Log::Info(std::string(LOG_PREFIX) + "dependency check answered " + DependencyStatusName(status));
    if (cb) cb(status);
  });
}

// Points into the shared state, so the pointer must not be kept across a process reset.
FirebaseApp* FirebaseApp::DefaultInstance() { return S().app ? &*S().app : nullptr; }

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  S().collection = enabled;
  S().collectionSet = true;
  engine::Log::Info(std::string(LOG_PREFIX) + "analytics collection " + (enabled ? "on" : "off"));
}

void FirebaseAnalytics::LogEvent(const std::string& name) { Receive(name, {}); }

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
  Receive(name, {Parameter(parameterName, value)});
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName, double value) {
  Receive(name, {Parameter(parameterName, value)});
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName, int64_t value) {
  Receive(name, {Parameter(parameterName, value)});
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  Receive(name, parameters);
}

void FirebaseAnalytics::GetAnalyticsInstanceIdAsync(std::function<void(std::optional<std::string>)> onMainThread) {
  // Counted at the call, so requests still waiting for an answer are included.
  S().instanceIdRequests++;
  SimulatedLatency::After(S().options.answerDelaySeconds, [cb = std::move(onMainThread)] {
    auto& s = S();
    // Stays nullopt when no id is configured. This request does not look at readiness, so it can
    // be answered before any dependency check.
    std::optional<std::string> id;
    if (!s.options.appInstanceId.empty()) id = s.options.appInstanceId;
    engine::Log::Info(std::string(LOG_PREFIX) + (id ? "app-instance id answered" : "app-instance id not available"));
    if (cb) cb(std::move(id));
  });
}

// Returns the first match if a name is repeated. The pointer leads into this event's own list, so
// it must not outlive the event.
const AnalyticsValue* FirebaseSimulator::Event::Find(const std::string& parameterName) const {
  for (auto& p : parameters)
    if (p.name == parameterName) return &p.value;
  return nullptr;
}

FirebaseSimulator::Options& FirebaseSimulator::options() { return S().options; }
const std::vector<FirebaseSimulator::Event>& FirebaseSimulator::Events() { return S().events; }
std::vector<std::string> FirebaseSimulator::EventNames() {
  std::vector<std::string> names;
  for (auto& e : S().events) names.push_back(e.name);
  return names;
}
const std::vector<std::string>& FirebaseSimulator::DroppedBeforeReady() { return S().dropped; }
bool FirebaseSimulator::collectionEnabled() {
  // The same rule that Receive applies to each event; the two must be kept in step.
  return S().collectionSet ? S().collection : S().options.collectionEnabledAtStart;
}
int FirebaseSimulator::dependencyChecks() { return S().checks; }
int FirebaseSimulator::instanceIdRequests() { return S().instanceIdRequests; }
// Clears the dropped names as well as the received events, while the two request counters keep
// their values.
void FirebaseSimulator::ClearEvents() {
  S().events.clear();
  S().dropped.clear();
}

}  // namespace platform
