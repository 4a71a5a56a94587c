/*
 * Fronts the own ad library with one process-wide client state and forwards calls to its Android
 * bridge. Filter and campaign operations made before `Init` are queued, then posted to the main
 * thread once it succeeds, or given up when the start-up is abandoned. Load, show and hide calls
 * are not queued: before `Init` they do nothing. In the other direction, the library's messages
 * arrive by method name in `ReceiveMessage` and are raised as events to subscribers.
 */
#include "ads/pip_ads/pip_ads.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/tasks.h"

namespace Pipwick {
namespace {

// An operation waiting for the client's `Init`: what it does then, and how it gives up when the start-up
// failed.
struct Waiting {
  std::function<void()> run;
  std::function<void()> abandon;
};

// Everything the static interface works on sits here, so assigning a new value resets it all at
// once, event subscribers and queued operations included.
struct ClientState {
  // A reference that reads as null once its object is destroyed, so a later `Awake` can take over
  // the role.
  engine::Ref<PipAds> instance;
  std::unique_ptr<PipAdsAndroid> pipAds = std::make_unique<PipAdsAndroid>();
  bool is_initialized = false;
  bool completion_set = false;
  // The start-up failed before `Init`: what asks for the library from now on gives up at once.
  bool start_abandoned = false;
  std::vector<Waiting> waiting;
  AdOffset panel_offset = AdOffset::GetDefault();
  // Indexed by the numeric event id, so each id must be below EVENT_ID_COUNT.
  std::array<PipAds::Event, PipAdsEvent::EVENT_ID_COUNT> events;
};

ClientState& S() {
  static ClientState state;
  return state;
}

engine::ProcessState::Registrar reset("Pipwick::PipAds", [] { S() = ClientState{}; }, 100);

// On the main thread `fn` has finished when this returns; from another thread it is only queued,
// so callers must not count on its effects yet.
void OnMainThread(std::function<void()> fn) {
  if (engine::MainThread::IsMainThread()) {
    fn();
  } else {
    engine::MainThread::Post(std::move(fn));
  }
}

// Runs `waiting.run` once the client is initialised: at once when it is, else after `Init`. After a
// start-up that failed, nothing will release it: it gives up at once.
void WhenInitialized(Waiting waiting) {
  // Checked before the abandoned flag, so a successful `Init` after a failed start-up makes
  // operations work again.
  if (S().completion_set) {
    OnMainThread(std::move(waiting.run));
  } else if (S().start_abandoned) {
    waiting.abandon();
  } else {
    S().waiting.push_back(std::move(waiting));
  }
}

// An operation without a result: a Java failure is reported as an unhandled error.
void Unanswered(const char* operation, const std::string& argument, std::function<void()> call) {
  std::string name = operation;
  // The exception is caught inside the stored function because it may run from the main thread's
  // queue, long after the caller has returned.
  WhenInitialized({[name, call = std::move(call)] {
                     try {
                       call();
                     } catch (const std::exception& e) {
                       engine::Log::Exception("PipAds::" + name + " exception: " + e.what());
                     }
                   },
                   [name, argument] {
                     engine::Log::Warning("PipAds::" + name + ": the ad library did not start; \"" + argument +
                                          "\" does not reach it");
                   }});
}

// Returns the task at once and fills it later; both functions share it with the caller. A Java
// failure becomes the task's error, whereas a start-up that failed gives an ordinary empty result,
// such as an empty filter list, so a waiting caller is released either way.
template <class T>
PipAdsTaskHandle<T> Answered(std::function<T()> call) {
  auto task = std::make_shared<PipAdsTask<T>>();
  WhenInitialized({[task, call = std::move(call)] {
                     try {
                       task->SetResult(call());
                     } catch (const std::exception& e) {
                       task->SetError(e.what());
                     }
                   },
                   [task] { task->SetResult(T{}); }});
  return task;
}

void Raise(PipAdsEvent::eventId id, const std::string& data) {
  auto& event = S().events[static_cast<size_t>(id)];
  if (event.Empty()) return;
  PipAdsEvent record(id, data);
  event.Invoke(record);
}

}  // namespace

PipAds* PipAds::instance() { return S().instance.get(); }
PipAdsAndroid& PipAds::pipAds() { return *S().pipAds; }
bool PipAds::is_initialized() { return S().is_initialized; }
bool PipAds::initialization_completed() { return S().completion_set; }
void PipAds::SetPanelOffset(AdOffset offset) { S().panel_offset = offset; }
AdOffset PipAds::panel_offset() { return S().panel_offset; }

void PipAds::Awake() {
  // The first object becomes the instance and outlives scene changes. A later one on another
  // object removes that whole object, while a second component on the same object is left alone.
  if (!S().instance) {
    S().instance = this;
    engine::DontDestroyOnLoad(gameObject());
  } else if (S().instance->gameObject() != gameObject()) {
    engine::Destroy(gameObject());
  }
}

void PipAds::InitNativeBridge() {
  // When a duplicate makes this call, the bridge still gets the name of the surviving object,
  // since the duplicate's own object is destroyed.
  PipAds* owner = instance() ? instance() : this;
  try {
    pipAds().InitNativeBridge(owner->gameObject()->name());
  } catch (...) {
    // Releases the queued operations before the error goes on to the caller; otherwise they would
    // wait for an `Init` that may not come.
    AbandonStart();
    throw;
  }
}

void PipAds::Init() {
  if (S().is_initialized) return;
  // The flags are set only after this returns: if it throws, the client stays uninitialised, the
  // queue is kept and `Init` can be called again.
  pipAds().Init();
  S().is_initialized = true;
  S().completion_set = true;
  // The waiting operations resume on the main thread, in the order they were made.
  auto waiting = std::move(S().waiting);
  S().waiting.clear();
  for (auto& w : waiting) engine::MainThread::Post(std::move(w.run));
}

void PipAds::AbandonStart() {
  // Set before the queue is emptied, so an operation made from within an `abandon` function gives
  // up at once instead of joining a queue that nobody releases.
  S().start_abandoned = true;
  auto waiting = std::move(S().waiting);
  S().waiting.clear();
  for (auto& w : waiting) w.abandon();
}

void PipAds::LoadInterstitial() {
  if (S().is_initialized) pipAds().LoadInterstitial();
}
void PipAds::ShowInterstitial() {
  if (S().is_initialized) pipAds().ShowInterstitial();
}
void PipAds::LoadInterstitialVideo() {
  if (S().is_initialized) pipAds().LoadInterstitialVideo();
}
void PipAds::ShowInterstitialVideo() {
  if (S().is_initialized) pipAds().ShowInterstitialVideo();
}
void PipAds::LoadRewardedVideo() {
  if (S().is_initialized) pipAds().LoadRewardedVideo();
}
void PipAds::ShowRewardedVideo() {
  if (S().is_initialized) pipAds().ShowRewardedVideo();
}
void PipAds::LoadPlayable() {
  if (S().is_initialized) pipAds().LoadPlayable();
}
void PipAds::ShowPlayable() {
  if (S().is_initialized) pipAds().ShowPlayable();
}
void PipAds::LoadPanel() {
  if (S().is_initialized) pipAds().LoadPanel();
}
void PipAds::ShowPanel(bool animated) {
  // The offset is read at each show, so `SetPanelOffset` affects the next `ShowPanel` and does not
  // move a panel by itself.
  if (S().is_initialized) pipAds().ShowPanel(animated, S().panel_offset);
}
void PipAds::HidePanel(bool animated) {
  if (S().is_initialized) pipAds().HidePanel(animated);
}

void PipAds::AddFilter(const std::string& filter) {
  // The filter is captured by value because the call may run after this function has returned.
  Unanswered("AddFilter", filter, [filter] { pipAds().AddFilter(filter); });
}

void PipAds::RemoveFilter(const std::string& filter) {
  Unanswered("RemoveFilter", filter, [filter] { pipAds().RemoveFilter(filter); });
}

void PipAds::SetTargetAdCampaign(const std::string& campaign_id) {
  Unanswered("SetTargetAdCampaign", campaign_id, [campaign_id] { pipAds().SetTargetAdCampaign(campaign_id); });
}

PipAdsTaskHandle<std::vector<std::string>> PipAds::GetFilters() {
  return Answered<std::vector<std::string>>([] { return pipAds().GetFilters(); });
}

PipAdsTaskHandle<std::string> PipAds::GetTargetAdCampaign() {
  return Answered<std::string>([] { return pipAds().GetTargetAdCampaign(); });
}

// Asks the bridge directly, without waiting for `Init` as the two getters above do. Nullopt stands
// both for no record and for text that does not fit the model.
std::optional<ConversionModel> PipAds::GetConversionModel() {
  std::optional<std::string> json = pipAds().GetConversionModelJson();
  if (!json) return std::nullopt;
  return ConversionModel::FromJson(*json);
}

// The one event list is expanded three times: into these accessors, into the receivers and into
// the name table below. An event added to the list gets all three, and they cannot drift apart.
#define PIP_ADS_DEFINE_EVENT(name, id) \
  PipAds::Event& PipAds::name() { return S().events[static_cast<size_t>(PipAdsEvent::eventId::id)]; }
PIP_ADS_EVENTS(PIP_ADS_DEFINE_EVENT)
#undef PIP_ADS_DEFINE_EVENT

#define PIP_ADS_DEFINE_RECEIVER(name, id) \
  void PipAds::name##Callback(const std::string& data) { Raise(PipAdsEvent::eventId::id, data); }
PIP_ADS_EVENTS(PIP_ADS_DEFINE_RECEIVER)
#undef PIP_ADS_DEFINE_RECEIVER

bool PipAds::ReceiveMessage(const std::string& method, const std::string& argument) {
  using Receiver = void (PipAds::*)(const std::string&);
  // Built once, on the first message. The key is the event's name with "Callback" appended, so the
  // library must send exactly that method name.
  static const std::map<std::string, Receiver> receivers{
#define PIP_ADS_RECEIVER_ENTRY(name, id) {#name "Callback", &PipAds::name##Callback},
      PIP_ADS_EVENTS(PIP_ADS_RECEIVER_ENTRY)
#undef PIP_ADS_RECEIVER_ENTRY
  };
  auto it = receivers.find(method);
  // An unknown method raises nothing, and the false answer tells the caller that it was not
  // handled here.
  if (it == receivers.end()) return false;
  (this->*(it->second))(argument);
  return true;
}

}  // namespace Pipwick
