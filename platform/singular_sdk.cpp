/*
 * Simulates the Singular SDK inside the process, with one shared state that the simulator
 * functions expose. Events and ad revenue go through Send, which drops them before the start or
 * while tracking is stopped, holds them until the session opens, and otherwise delivers them to
 * the log and the event list. InitializeSingularSDK needs a live component for its keys and
 * schedules the session opening, which releases the held events. The stopped flag is kept in the
 * preferences, so resetting this state does not clear it.
 */
#include "platform/singular_sdk.h"

#include <cstdio>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "platform/simulated_latency.h"

namespace platform {
namespace {

// The SDK's own device storage for the stopped flag.
const char* const STOPPED_KEY = "singular_sdk_all_tracking_stopped";
const char* const LOG_PREFIX = "Singular (simulated): ";

// Delivered events are kept in full, and so are those held for the session; of dropped ones only
// the name remains. The handler is not owned and must stay alive until it is replaced or the state
// is reset.
struct State {
  engine::Ref<SingularSDK> live;
  SingularSimulator::Options options;
  SingularSimulator::Record record;
  std::vector<SingularSimulator::Event> events, held;
  std::vector<std::string> dropped;
  SingularConversionValueUpdatedHandler* handler = nullptr;
};

State& S() {
  static State state;
  return state;
}

engine::ProcessState::Registrar reset("platform::Singular", [] { S() = State{}; });

void Deliver(SingularSimulator::Event e) {
  std::string line = std::string(LOG_PREFIX) + "event " + e.name;
  if (!e.attributes.empty()) {
    line += " (";
    bool first = true;
    for (auto& [k, v] : e.attributes) {
      if (!first) line += ", ";
      first = false;
      line += k + "=" + v;
    }
    line += ")";
  }
  engine::Log::Info(line);
  S().events.push_back(std::move(e));
}

void Send(SingularSimulator::Event e) {
  auto& s = S();
  // Tested before the session, so an event sent while tracking is stopped is lost for good and not
  // held for a later release.
  if (!s.record.started || SingularSDK::IsAllTrackingStopped()) {
    s.dropped.push_back(e.name);
    return;
  }
  if (!s.record.sessionOpen) {
    s.held.push_back(std::move(e));
    return;
  }
  Deliver(std::move(e));
}

}  // namespace

SingularSDK* SingularSDK::instance() { return S().live.get(); }

void SingularSDK::Load(const engine::Values& values) {
  values.Get("SingularAPIKey", SingularAPIKey);
  values.Get("SingularAPISecret", SingularAPISecret);
  values.Get("InitializeOnAwake", InitializeOnAwake);
}

void SingularSDK::Awake() {
  // A second component removes its own object and returns before it can take over or start the
  // SDK; the first one stays live.
  if (S().live && S().live.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  S().live = this;
  if (!transform()->parent()) engine::DontDestroyOnLoad(gameObject());
  if (InitializeOnAwake) InitializeSingularSDK();
}

void SingularSDK::OnDestroy() {
  // A duplicate removed by Awake is not the live component, so its end must leave the reference
  // alone.
  if (S().live.get() == this) S().live = nullptr;
}

void SingularSDK::SetSessionTimeout(double seconds) { S().record.sessionTimeout = seconds; }

void SingularSDK::StopAllTracking() {
  S().record.stopCalls++;
  // Events already held stay in their list; whether they go out is decided when the session opens.
  engine::Preferences::SetInt(STOPPED_KEY, 1);
  engine::Log::Info(std::string(LOG_PREFIX) + "all tracking stopped");
}

void SingularSDK::ResumeAllTracking() {
  S().record.resumeCalls++;
  // Without the key the flag reads as 0, which means not stopped. Events dropped in the meantime
  // are not sent again.
  engine::Preferences::DeleteKey(STOPPED_KEY);
  engine::Log::Info(std::string(LOG_PREFIX) + "tracking resumed");
}

bool SingularSDK::IsAllTrackingStopped() { return engine::Preferences::GetInt(STOPPED_KEY, 0) == 1; }

void SingularSDK::LimitDataSharing(bool limit) { S().record.limitDataSharing = limit; }

void SingularSDK::TrackingUnder13() { S().record.under13 = true; }

void SingularSDK::SetCustomUserId(const std::string& id) {
  S().record.customUserId = id;
  // The id above is only the current one, while this list keeps the history: a set followed by an
  // unset leaves no id but two entries.
  S().record.customUserIdCalls.push_back("set " + id);
  engine::Log::Info(std::string(LOG_PREFIX) + "custom user id " + id);
}

void SingularSDK::UnsetCustomUserId() {
  S().record.customUserId.reset();
  S().record.customUserIdCalls.push_back("unset");
  engine::Log::Info(std::string(LOG_PREFIX) + "custom user id unset");
}

void SingularSDK::InitializeSingularSDK() {
  auto& s = S();
  // Counts calls, not starts: calls without a component and repeated calls are included.
  s.record.startCalls++;
  if (!s.live) {
    engine::Log::Error(std::string(LOG_PREFIX) + "started without its component in the scene");
    return;
  }
  // A repeated call keeps the first key and secret and schedules no second opening.
  if (s.record.started) return;
  s.record.started = true;
  s.record.key = s.live->SingularAPIKey;
  s.record.secret = s.live->SingularAPISecret;
  engine::Log::Info(std::string(LOG_PREFIX) + "starting, session time-out " +
                    std::to_string(static_cast<long>(s.record.sessionTimeout)) + " s" +
                    (s.record.limitDataSharing ? ", limited data sharing" : "") +
                    (s.record.under13 ? ", under 13" : ""));
  // The callback runs at the start of a later frame even with a delay of 0, so events sent right
  // after this call are held.
  SimulatedLatency::After(s.options.sessionStartDelaySeconds, [] {
    auto& st = S();
    // The state is looked up again when the callback runs, and nothing happens if the start has
    // been undone or the session is already open.
    if (!st.record.started || st.record.sessionOpen) return;
    st.record.sessionOpen = true;
    engine::Log::Info(std::string(LOG_PREFIX) + "session opened");
    // The list is emptied before delivery and the session already counts as open, so an event sent
    // from now on goes straight to Deliver and cannot change the list being walked.
    auto held = std::move(st.held);
    st.held.clear();
    for (auto& e : held) {
      // Asked again for each event, because tracking may have been stopped after it was held.
      if (SingularSDK::IsAllTrackingStopped())
        st.dropped.push_back(e.name);
      else
        Deliver(std::move(e));
    }
  });
}

void SingularSDK::Event(const std::string& name) { Send({name, {}}); }

void SingularSDK::Event(const std::map<std::string, std::string>& attributes, const std::string& name) {
  Send({name, attributes});
}

void SingularSDK::AdRevenue(const SingularAdData& data) {
  char revenue[32];
  // 17 significant digits restore any double exactly. The longest such text, with sign, point and
  // a three-digit exponent, has 24 characters and fits the buffer.
  std::snprintf(revenue, sizeof revenue, "%.17g", data.revenue);
  Send({"ad_revenue",
        {{"ad_platform", data.adPlatform},
         {"currency", data.currency},
         {"revenue", revenue},
         {"ad_unit_id", data.adUnitId},
         {"ad_unit_name", data.adUnitName},
         {"impression_id", data.impressionId},
         {"network_name", data.networkName},
         {"placement_name", data.placementName},
         {"ad_type", data.adType}}});
}

void SingularSDK::SetConversionValueUpdatedHandler(SingularConversionValueUpdatedHandler* handler) {
  S().handler = handler;
}

SingularSimulator::Options& SingularSimulator::options() { return S().options; }
const SingularSimulator::Record& SingularSimulator::record() { return S().record; }
const std::vector<SingularSimulator::Event>& SingularSimulator::Events() { return S().events; }
std::vector<std::string> SingularSimulator::EventNames() {
  std::vector<std::string> names;
  for (auto& e : S().events) names.push_back(e.name);
  return names;
}
const std::vector<std::string>& SingularSimulator::Dropped() { return S().dropped; }
void SingularSimulator::UpdateConversionValue(int value) {
  // A value that arrives without a handler is discarded, not kept for one set later.
  if (S().handler) S().handler->OnConversionValueUpdated(value);
}
void SingularSimulator::ClearEvents() {
  // Held events and the record are left alone, so events waiting for the session still show up
  // after a clear.
  S().events.clear();
  S().dropped.clear();
}

}  // namespace platform
