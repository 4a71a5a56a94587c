/*
 * Simulates a children's ad SDK in memory, with one process-wide state shared by the SDK objects
 * and the static test controls. Load marks a placement as loading and schedules Answer, which
 * picks the outcome, keeps a filled ad as held and reports it. Play uses up the held ad and takes
 * a plan, and PlayAd turns what happens on screen into callbacks on a later frame. Interstitials
 * and videos keep separate ads, queues and callbacks, so the same placement id can be held in
 * both.
 */
#include "platform/superawesome/simulated_super_awesome.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/process_state.h"
#include "platform/simulated_full_screen_ad.h"
#include "platform/simulated_latency.h"

namespace platform::superawesome {
namespace {

using Sim = SimulatedSuperAwesome;
using Format = Sim::Format;

// A placement id is in at most one of the two sets: Load adds it to `loading` only when it is in
// neither, Answer moves it to `held` on a fill, and Play or ExpireAd takes it out.
struct FormatState {
  std::set<int> loading;
  std::set<int> held;
  std::deque<AdFill> fills;
  SACallback callback;
};

class SimulatedFormat;
class SimulatedVideos;
class SimulatedSdk;

struct State {
  std::shared_ptr<SuperAwesomeSdk> installed;
  std::shared_ptr<SimulatedSdk> simulated;
  double loadSeconds = Sim::LOAD_SECONDS;
  AdFill defaultFill = AdFill::Fill;
  std::map<int, AdFill> placementFills;
  std::array<FormatState, 2> formats;
  bool unavailable = false;
  Sim::Observed seen;
};

State& S() {
  static State state;
  return state;
}

engine::ProcessState::Registrar reset("platform::SimulatedSuperAwesome", [] { S() = State{}; }, 100);

FormatState& Of(Format f) { return S().formats[f == Format::Interstitial ? 0 : 1]; }
Sim::FormatSeen& SeenOf(Format f) { return f == Format::Interstitial ? S().seen.interstitials : S().seen.videos; }

// Records the name before it may throw, so calls on an unavailable device still show up in Seen().
// The SDK methods run it first, so a throw leaves the rest of the state untouched.
void Call(const char* method) {
  S().seen.calls.push_back(method);
  if (S().unavailable) throw std::runtime_error(Sim::UNAVAILABLE_MESSAGE);
}

void Report(Format f, int id, SAEvent event) {
  // A copy: the callback may replace itself.
  SACallback callback = Of(f).callback;
  if (callback) callback(id, event);
}

// Delivers through the latency queue, so the app is not called back from inside its own Load or
// Play. The callback is looked up at delivery, so one set in the meantime receives the event.
void ReportNextFrame(Format f, int id, SAEvent event) {
  SimulatedLatency::After(0, [f, id, event] { Report(f, id, event); });
}

// Later rules override earlier ones: default, placement answer, queued answer, test mode, then the
// error for a missing Init or an id of 0 or below. A queued answer is used up even when
// overridden: with NoFill queued and test mode on, the load fills and the queue is one shorter.
// Test mode and Init are read now, not when the load was asked.
void Answer(Format f, int id) {
  FormatState& fs = Of(f);
  // Cleared before reporting, so a callback that answers "empty" by calling Load again starts a
  // new load instead of being ignored as a duplicate.
  fs.loading.erase(id);
  AdFill fill = S().defaultFill;
  if (auto it = S().placementFills.find(id); it != S().placementFills.end()) fill = it->second;
  if (!fs.fills.empty()) {
    fill = fs.fills.front();
    fs.fills.pop_front();
  }
  if (SeenOf(f).testMode) fill = AdFill::Fill;
  if (!S().seen.initialized || id <= 0) fill = AdFill::Error;
  switch (fill) {
    case AdFill::Fill:
      // Held before the report, so the callback can already see the ad through HasAdAvailable or
      // play it.
      fs.held.insert(id);
      Report(f, id, SAEvent::AdLoaded);
      break;
    case AdFill::NoFill:
      Report(f, id, SAEvent::AdEmpty);
      break;
    case AdFill::Error:
      Report(f, id, SAEvent::AdFailedToLoad);
      break;
  }
}

// Puts the held ad of placement `id` on screen as the plan says; its events reach the game on the first
// frame after it.
void PlayAd(Format f, int id, AdPlan plan) {
  const bool video = f == Format::Video;
  if (video && plan.ending == AdPlan::Ending::ClosedEarly && S().seen.videoCloseButton == Sim::CloseButton::Disabled) {
    plan.ending = AdPlan::Ending::Watched;  // nothing to close it with: it plays to its end
    // A plan shorter than the default length is stretched to it; a longer one keeps its own
    // length.
    plan.seconds = std::max(plan.seconds, AdPlan().seconds);
  }
  SimulatedFullScreenAd::Handlers handlers;
  handlers.opened = [f, id] {
    S().seen.adOnScreen = true;
    ++S().seen.shows;
    ReportNextFrame(f, id, SAEvent::AdShown);
  };
  handlers.clicked = [f, id] { ReportNextFrame(f, id, SAEvent::AdClicked); };
  const bool reportsClose = plan.ending != AdPlan::Ending::NoCloseEvent;
  handlers.closing = [f, id, video, reportsClose](bool watched) {
    S().seen.adOnScreen = false;
    // The end is queued before the close, which gives the app "ended" and then "closed". An
    // interstitial has no "ended" event, even when watched through.
    if (video && watched) ReportNextFrame(f, id, SAEvent::AdEnded);
    if (reportsClose) ReportNextFrame(f, id, SAEvent::AdClosed);
  };
  SimulatedFullScreenAd::Show(video ? "SuperAwesome video" : "SuperAwesome interstitial", plan, std::move(handlers));
}

class SimulatedFormat : public virtual SAFormat {
 public:
  explicit SimulatedFormat(Format f) : f_(f) {}

  void SetConfigurationProduction() override {
    Call("SetConfigurationProduction");
    SeenOf(f_).production = true;
    // The two flags exclude each other; both stay false until the app picks a configuration.
    SeenOf(f_).staging = false;
  }
  void SetConfigurationStaging() override {
    Call("SetConfigurationStaging");
    SeenOf(f_).production = false;
    SeenOf(f_).staging = true;
  }
  void EnableTestMode() override {
    Call("EnableTestMode");
    SeenOf(f_).testMode = true;
  }
  void DisableTestMode() override {
    Call("DisableTestMode");
    SeenOf(f_).testMode = false;
  }
  void SetOrientationAny() override {
    Call("SetOrientationAny");
    SeenOf(f_).orientation = Sim::Orientation::Any;
  }
  void SetOrientationPortrait() override {
    Call("SetOrientationPortrait");
    SeenOf(f_).orientation = Sim::Orientation::Portrait;
  }
  void SetOrientationLandscape() override {
    Call("SetOrientationLandscape");
    SeenOf(f_).orientation = Sim::Orientation::Landscape;
  }
  void SetCallback(SACallback callback) override {
    Call("SetCallback");
    SeenOf(f_).hasCallback = static_cast<bool>(callback);
    Of(f_).callback = std::move(callback);
  }

  void Load(int id) override {
    Call("Load");
    // Noted before the checks below, so the list also contains repeated requests that start no new
    // load.
    SeenOf(f_).loads.push_back(id);
    FormatState& fs = Of(f_);
    if (fs.loading.count(id)) return;
    if (fs.held.count(id)) {
      ReportNextFrame(f_, id, SAEvent::AdAlreadyLoaded);
      return;
    }
    fs.loading.insert(id);
    Format f = f_;
    // Captures the format by value and not this object, so the pending answer does not depend on
    // the object's lifetime.
    SimulatedLatency::After(S().loadSeconds, [f, id] { Answer(f, id); });
  }

  bool HasAdAvailable(int id) override {
    Call("HasAdAvailable");
    return Of(f_).held.count(id) > 0;
  }

  void Play(int id) override {
    Call("Play");
    SeenOf(f_).plays.push_back(id);
    FormatState& fs = Of(f_);
    // A refused Play takes no plan, and an ad held while another is on screen stays held for a
    // later try.
    if (!fs.held.count(id) || SimulatedFullScreenAd::Showing()) {
      ReportNextFrame(f_, id, SAEvent::AdFailedToShow);
      return;
    }
    // The ad is spent before the plan is known, so a show that fails or closes unopened still
    // needs a new Load afterwards.
    fs.held.erase(id);
    const AdPlan plan = AdPlans::Next();
    if (plan.ending == AdPlan::Ending::FailedToShow) {
      ReportNextFrame(f_, id, SAEvent::AdFailedToShow);
      return;
    }
    if (plan.ending == AdPlan::Ending::ClosedUnopened) {
      ReportNextFrame(f_, id, SAEvent::AdClosed);
      return;
    }
    PlayAd(f_, id, plan);
  }

 private:
  Format f_;
};

class SimulatedVideos : public SimulatedFormat, public SAVideoFormat {
 public:
  SimulatedVideos() : SimulatedFormat(Format::Video) {}
  void EnableCloseButton() override {
    Call("EnableCloseButton");
    S().seen.videoCloseButton = Sim::CloseButton::Enabled;
  }
  void EnableCloseButtonWithWarning() override {
    Call("EnableCloseButtonWithWarning");
    S().seen.videoCloseButton = Sim::CloseButton::EnabledWithWarning;
  }
  void DisableCloseButton() override {
    Call("DisableCloseButton");
    S().seen.videoCloseButton = Sim::CloseButton::Disabled;
  }
};

class SimulatedSdk : public SuperAwesomeSdk {
 public:
  void Init(bool loggingEnabled) override {
    Call("Init");
    S().seen.initialized = true;
    S().seen.loggingEnabled = loggingEnabled;
  }
  SAFormat& Interstitials() override { return interstitials_; }
  SAVideoFormat& Videos() override { return videos_; }

 private:
  SimulatedFormat interstitials_{Format::Interstitial};
  SimulatedVideos videos_;
};

// Created on first use, and again after a process-state reset has dropped the earlier one.
SimulatedSdk& Simulated() {
  if (!S().simulated) S().simulated = std::make_shared<SimulatedSdk>();
  return *S().simulated;
}

}  // namespace

SuperAwesomeSdk& Sdk() {
  if (S().installed) return *S().installed;
  return Simulated();
}

// Shares ownership, so a caller can keep the SDK alive beyond a replacement or reset, which the
// plain reference from Sdk() does not do.
std::shared_ptr<SuperAwesomeSdk> SdkHandle() {
  if (S().installed) return S().installed;
  Simulated();
  return S().simulated;
}

void InstallSdk(std::shared_ptr<SuperAwesomeSdk> sdk) { S().installed = std::move(sdk); }

double Sim::LoadSeconds() { return S().loadSeconds; }
void Sim::SetLoadSeconds(double seconds) { S().loadSeconds = seconds; }
void Sim::SetDefaultFill(AdFill fill) { S().defaultFill = fill; }
void Sim::SetPlacementFill(int placementId, AdFill fill) { S().placementFills[placementId] = fill; }
void Sim::QueueFill(Format format, AdFill fill) { Of(format).fills.push_back(fill); }
// No event is sent: the app finds out when HasAdAvailable returns false or Play answers "failed to
// show".
void Sim::ExpireAd(Format format, int placementId) { Of(format).held.erase(placementId); }
void Sim::SetUnavailable(bool unavailable) { S().unavailable = unavailable; }
// Returns a copy, so a test can compare a snapshot with the state after further calls.
Sim::Observed Sim::Seen() { return S().seen; }

}  // namespace platform::superawesome
