/*
 * Simulates online services and their analytics over one process-wide state that a process reset
 * replaces. A start is asynchronous: callers queue up, a delayed step settles the outcome, and
 * then they are all answered together. Analytics calls look at that outcome to record or drop
 * events and to answer or refuse a consent query. The simulator accessors expose the same state,
 * so options set through them steer later answers.
 */
#include "platform/engine_services.h"

#include <optional>

#include "engine/log.h"
#include "engine/process_state.h"
#include "platform/simulated_latency.h"

namespace platform {
namespace {

const char* const LOG_PREFIX = "Engine Analytics (simulated): ";

struct State {
  EngineServicesSimulator::Options options;
  ServicesInitializationState state = ServicesInitializationState::Uninitialized;
  // A failed start puts the state back to Uninitialized, so this value is what tells "failed" from
  // "never started".
  std::optional<std::string> failure;  // set when the start failed
  std::vector<std::function<void(bool, const std::string&)>> waiting;
  int initializeCalls = 0;
  std::vector<EngineServicesSimulator::Event> events;
  std::vector<std::string> dropped;
  std::vector<EngineServicesSimulator::Consent> consents;
  bool optedOut = false;
};

State& S() {
  static State state;
  return state;
}

engine::ProcessState::Registrar reset("platform::EngineServices", [] { S() = State{}; });

}  // namespace

ServicesInitializationState EngineServices::State() { return S().state; }

void EngineServices::InitializeAsync(std::function<void(bool ok, const std::string& error)> done) {
  auto& s = S();
  s.initializeCalls++;
  // The outcome is final until the state is reset: a failed start is not tried again, and each
  // later call gets the same error.
  if (s.state == ServicesInitializationState::Initialized || s.failure) {
    const bool ok = !s.failure;
    const std::string error = s.failure.value_or("");
    // Even a known outcome goes through the delay queue with zero seconds, so the callback does
    // not run inside this call.
    SimulatedLatency::After(0, [done, ok, error] {
      if (done) done(ok, error);
    });
    return;
  }
  // Queued before the state is checked, so a caller that arrives during a start joins it and no
  // second start is scheduled.
  if (done) s.waiting.push_back(std::move(done));
  if (s.state == ServicesInitializationState::Initializing) return;
  s.state = ServicesInitializationState::Initializing;
  SimulatedLatency::After(s.options.initializeDelaySeconds, [] {
    auto& st = S();
    // Success is read when the delay ends, so the option can still be changed while the start is
    // running. The delay itself was fixed at the call.
    const bool ok = st.options.initializeSucceeds;
    if (ok) {
      st.state = ServicesInitializationState::Initialized;
      engine::Log::Info(std::string(LOG_PREFIX) + "services initialized");
    } else {
      st.state = ServicesInitializationState::Uninitialized;
      st.failure = st.options.initializeError;
      engine::Log::Info(std::string(LOG_PREFIX) + "services failed to initialize: " + *st.failure);
    }
    // The list is taken out of the state before any callback runs, so a callback may call
    // InitializeAsync again without disturbing this loop. The outcome is already set by then, so
    // such a call gets the delayed answer above.
    auto waiting = std::move(st.waiting);
    st.waiting.clear();
    for (auto& w : waiting) w(ok, ok ? std::string() : *st.failure);
  });
}

void EngineAnalyticsService::CheckForRequiredConsents(std::function<void(const std::vector<std::string>&)> answered,
                                                      std::function<void(const std::string&)> failed) {
  SimulatedLatency::After(S().options.consentDelaySeconds, [answered, failed] {
    auto& st = S();
    // Readiness is judged when the query's delay ends. With the default delays, a query made 0.3 s
    // into the 0.5 s start is judged at 0.55 s and succeeds, while one made together with the
    // start is judged at 0.25 s and fails.
    if (st.state != ServicesInitializationState::Initialized) {
      if (failed) failed("Services are not initialized");
      return;
    }
    if (st.options.consentCheckFails) {
      if (failed) failed(st.options.consentError);
      return;
    }
    if (answered) answered(st.options.requiredConsents);
  });
}

void EngineAnalyticsService::ProvideOptInConsent(const std::string& identifier, bool consent) {
  // Answers are appended in call order, whatever the service state, and a second answer for the
  // same identifier does not replace the first.
  S().consents.push_back({identifier, consent});
  engine::Log::Info(std::string(LOG_PREFIX) + "consent " + identifier + (consent ? " granted" : " not granted"));
}

void EngineAnalyticsService::OptOut() {
  S().optedOut = true;
  engine::Log::Info(std::string(LOG_PREFIX) + "opted out");
}

void EngineAnalyticsService::CustomData(const std::string& eventName, const AnalyticsParameters& parameters) {
  auto& s = S();
  // Dropped events keep only their name. They get no log line, so the Dropped list is their only
  // trace.
  if (s.state != ServicesInitializationState::Initialized || s.optedOut) {
    s.dropped.push_back(eventName);
    return;
  }
  std::string line = std::string(LOG_PREFIX) + "event " + eventName;
  if (!parameters.empty()) {
    line += " (";
    bool first = true;
    for (auto& [k, v] : parameters) {
      if (!first) line += ", ";
      first = false;
      line += k + "=" + AnalyticsValueText(v);
    }
    line += ")";
  }
  engine::Log::Info(line);
  s.events.push_back({eventName, parameters});
}

EngineServicesSimulator::Options& EngineServicesSimulator::options() { return S().options; }
int EngineServicesSimulator::initializeCalls() { return S().initializeCalls; }
const std::vector<EngineServicesSimulator::Event>& EngineServicesSimulator::Events() { return S().events; }
const std::vector<std::string>& EngineServicesSimulator::Dropped() { return S().dropped; }
const std::vector<EngineServicesSimulator::Consent>& EngineServicesSimulator::Consents() { return S().consents; }
bool EngineServicesSimulator::optedOut() { return S().optedOut; }

}  // namespace platform
