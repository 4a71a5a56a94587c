/*
 * Gates analytics events on the readiness of the Firebase SDK. Start launches the dependency
 * check; a good answer sets the shared flag, switches collection on and sends the events that were
 * waiting. Until then the Track methods drop their events, apart from TrackEventWhenReady, which
 * puts them in a bounded queue. Flag and queue are static, so events can be raised with no
 * component in the scene.
 */
#include "foundation/firebase_wrapper.h"

#include <deque>

#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "foundation/ad_milestones.h"

namespace Pipwick {

bool FirebaseWrapper::firebase_initialized = false;

namespace {

struct WaitingEvent {
  std::string name;
  std::vector<platform::Parameter> parameters;
};

// A function-local static is built on first use, so the queue exists however early the first event
// comes.
std::deque<WaitingEvent>& Waiting() {
  static std::deque<WaitingEvent> waiting;
  return waiting;
}

// Flag and queue are reset together; events left in the queue would otherwise go out at the next
// start.
engine::ProcessState::Registrar reset("Pipwick::FirebaseWrapper", [] {
  FirebaseWrapper::firebase_initialized = false;
  Waiting().clear();
});

void SendWaiting() {
  // The queue is emptied before sending, so the loop walks a list that nothing else can change.
  // The clear is needed because a moved-from deque has no guaranteed contents.
  auto waiting = std::move(Waiting());
  Waiting().clear();
  for (auto& e : waiting) platform::FirebaseAnalytics::LogEvent(e.name, e.parameters);
}

}  // namespace

void FirebaseWrapper::Start() {
  engine::DontDestroyOnLoad(gameObject());
  engine::Log::Info("Initializing Firebase Analytics");
  // The answer may come after this component is destroyed, so the callback holds a Ref and not the
  // bare pointer.
  engine::Ref<FirebaseWrapper> self(this);
  platform::FirebaseApp::CheckAndFixDependenciesAsync([self](platform::DependencyStatus status) {
    if (auto* wrapper = self.get()) {
      wrapper->OnDependencies(status);
    } else if (status == platform::DependencyStatus::Available && !firebase_initialized) {
      // The component went away while the check ran; the SDK is ready all the same.
      firebase_initialized = true;
      platform::FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
      engine::Log::Info("Firebase Analytics initialized");
      SendWaiting();
    }
  });
}

void FirebaseWrapper::OnDependencies(platform::DependencyStatus status) {
  // Stored before the test, so a failed check can be read from the component too. On failure the
  // waiting events stay queued.
  dependency_status = status;
  if (status != platform::DependencyStatus::Available) {
    engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                       platform::DependencyStatusName(status));
    return;
  }
  // Fetched before the early return, so a second component gets its app without sending the queue
  // again.
  app = platform::FirebaseApp::DefaultInstance();
  if (firebase_initialized) return;
  // Set before SendWaiting, so an event raised during the sending goes straight out and is not
  // queued behind it.
  firebase_initialized = true;
  platform::FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
  engine::Log::Info("Firebase Analytics initialized");
  SendWaiting();
}

void FirebaseWrapper::TrackEvent(const std::string& category, const std::optional<std::string>& action,
                                 const std::optional<std::string>& label, double value) {
  if (!firebase_initialized) return;
  platform::FirebaseAnalytics::LogEvent(category, {{"action", action.value_or("")},
                                                   {"label", label.value_or("")},
                                                   {"value", value}});
}

void FirebaseWrapper::TrackGenericEvent(const std::string& name) {
  if (!firebase_initialized) return;
  platform::FirebaseAnalytics::LogEvent(name);
}

// Sends 3 parameters without an impression record and 9 with one. A count of "10" gives
// "ad_finished" followed by "ad_finished_10"; "11" gives only the first.
void FirebaseWrapper::TrackAdImpressionEvent(const std::string& ad_network, const std::string& ad_type,
                                             const std::string& count, const ImpressionData* impression_data) {
  if (!firebase_initialized) return;
  std::vector<platform::Parameter> parameters{
      {"ad_network", ad_network}, {"ad_type", ad_type}, {"finished_count", count}};
  if (impression_data) {
    parameters.emplace_back("ad_platform", impression_data->ad_platform);
    parameters.emplace_back("ad_source", impression_data->ad_source);
    parameters.emplace_back("ad_unit_name", impression_data->ad_unit_name);
    parameters.emplace_back("ad_format", impression_data->ad_format);
    // Fixed text: the record's own currency is not consulted.
    parameters.emplace_back("currency", "USD");
    parameters.emplace_back("revenue", impression_data->value);
  }
  platform::FirebaseAnalytics::LogEvent("ad_finished", parameters);
  TrackAdImpressionMilestoneEvents(count);
}

void FirebaseWrapper::TrackAdImpressionMilestoneEvents(const std::string& count) {
  if (!firebase_initialized) return;
  // The result is empty when the count is no milestone, and then nothing is sent.
  if (auto event = AdMilestones::FinishedEvent(count)) platform::FirebaseAnalytics::LogEvent(*event);
}

void FirebaseWrapper::TrackAdImpressionDay(const std::string& day) {
  if (!firebase_initialized) return;
  platform::FirebaseAnalytics::LogEvent("ad_impression_day", "day", day);
}

void FirebaseWrapper::TrackAdFirst24hImpressions(int days_since_install, const std::string& ad_impression_count) {
  if (!firebase_initialized) return;
  if (auto event = AdMilestones::FirstDayEvent(days_since_install, ad_impression_count))
    platform::FirebaseAnalytics::LogEvent(*event);
}

void FirebaseWrapper::TrackEventWhenReady(const std::string& name, const std::vector<platform::Parameter>& parameters) {
  if (firebase_initialized) {
    platform::FirebaseAnalytics::LogEvent(name, parameters);
    return;
  }
  auto& waiting = Waiting();
  // Makes room before adding, so the size never passes the limit. With 105 early events the first
  // five are dropped.
  if (waiting.size() >= MAX_WAITING_EVENTS) waiting.pop_front();
  waiting.push_back({name, parameters});
}

}  // namespace Pipwick
