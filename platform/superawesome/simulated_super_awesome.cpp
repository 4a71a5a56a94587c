#include "platform/superawesome/simulated_super_awesome.h"

#include <array>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>

#include "engine/process_state.h"
#include "platform/simulated_latency.h"

namespace platform::superawesome {
namespace {

using Sim = SimulatedSuperAwesome;
using Format = Sim::Format;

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
  AdShowScript defaultShow;
  std::deque<AdShowScript> shows;
  bool unavailable = false;
  bool opening = false;
  bool onScreen = false;
  Format showing = Format::Interstitial;
  int showingId = 0;
  Sim::Observed seen;
};

State& S() {
  static State state;
  return state;
}

engine::ProcessState::Registrar reset("platform::SimulatedSuperAwesome", [] { S() = State{}; }, 100);

FormatState& Of(Format f) { return S().formats[f == Format::Interstitial ? 0 : 1]; }
Sim::FormatSeen& SeenOf(Format f) { return f == Format::Interstitial ? S().seen.interstitials : S().seen.videos; }

void Call(const char* method) {
  S().seen.calls.push_back(method);
  if (S().unavailable) throw std::runtime_error(Sim::UNAVAILABLE_MESSAGE);
}

void Report(Format f, int id, SAEvent event) {
  // A copy: the callback may replace itself.
  SACallback callback = Of(f).callback;
  if (callback) callback(id, event);
}

void ReportNextFrame(Format f, int id, SAEvent event) {
  SimulatedLatency::After(0, [f, id, event] { Report(f, id, event); });
}

void Answer(Format f, int id) {
  FormatState& fs = Of(f);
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

void Finish(AdEnding ending, double seconds, bool click) {
  if (!S().onScreen) return;
  if (ending == AdEnding::StaysOpen || ending == AdEnding::FailsToShow) ending = AdEnding::ClosedEarly;
  Format f = S().showing;
  int id = S().showingId;
  bool video = f == Format::Video;
  if (video && ending == AdEnding::ClosedEarly && S().seen.videoCloseButton == Sim::CloseButton::Disabled) {
    ending = AdEnding::Watched;  // nothing to close it with
    seconds = -1;
  }
  if (seconds < 0) seconds = ending == AdEnding::ClosedEarly ? 2.0 : video ? Sim::VIDEO_SECONDS : Sim::INTERSTITIAL_SECONDS;
  SimulatedAdSdk::PassTimeBehindAd(seconds);
  S().onScreen = false;
  S().seen.adOnScreen = false;
  SimulatedAdSdk::UncoverApp();
  if (click) Report(f, id, SAEvent::AdClicked);
  bool watched = ending == AdEnding::Watched || ending == AdEnding::NoCloseEvent;
  if (video && watched) Report(f, id, SAEvent::AdEnded);
  if (ending != AdEnding::NoCloseEvent) Report(f, id, SAEvent::AdClosed);
}

void Open(Format f, int id, AdShowScript script) {
  S().opening = false;
  S().onScreen = true;
  S().seen.adOnScreen = true;
  ++S().seen.shows;
  S().showing = f;
  S().showingId = id;
  Report(f, id, SAEvent::AdShown);
  SimulatedAdSdk::CoverApp();
  if (script.ending == AdEnding::StaysOpen) return;
  SimulatedLatency::After(0, [script] { Finish(script.ending, script.seconds, script.click); });
}

class SimulatedFormat : public virtual SAFormat {
 public:
  explicit SimulatedFormat(Format f) : f_(f) {}

  void SetConfigurationProduction() override {
    Call("SetConfigurationProduction");
    SeenOf(f_).production = true;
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
    SeenOf(f_).loads.push_back(id);
    FormatState& fs = Of(f_);
    if (fs.loading.count(id)) return;
    if (fs.held.count(id)) {
      ReportNextFrame(f_, id, SAEvent::AdAlreadyLoaded);
      return;
    }
    fs.loading.insert(id);
    Format f = f_;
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
    if (!fs.held.count(id) || S().onScreen || S().opening) {
      ReportNextFrame(f_, id, SAEvent::AdFailedToShow);
      return;
    }
    fs.held.erase(id);
    AdShowScript script = S().defaultShow;
    if (!S().shows.empty()) {
      script = S().shows.front();
      S().shows.pop_front();
    }
    if (script.ending == AdEnding::FailsToShow) {
      ReportNextFrame(f_, id, SAEvent::AdFailedToShow);
      return;
    }
    S().opening = true;
    Format f = f_;
    SimulatedLatency::After(0, [f, id, script] { Open(f, id, script); });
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

SimulatedSdk& Simulated() {
  if (!S().simulated) S().simulated = std::make_shared<SimulatedSdk>();
  return *S().simulated;
}

}  // namespace

SuperAwesomeSdk& Sdk() {
  if (S().installed) return *S().installed;
  return Simulated();
}

void InstallSdk(std::shared_ptr<SuperAwesomeSdk> sdk) { S().installed = std::move(sdk); }

double Sim::LoadSeconds() { return S().loadSeconds; }
void Sim::SetLoadSeconds(double seconds) { S().loadSeconds = seconds; }
void Sim::SetDefaultFill(AdFill fill) { S().defaultFill = fill; }
void Sim::SetPlacementFill(int placementId, AdFill fill) { S().placementFills[placementId] = fill; }
void Sim::QueueFill(Format format, AdFill fill) { Of(format).fills.push_back(fill); }
void Sim::SetDefaultShow(AdShowScript script) { S().defaultShow = script; }
void Sim::QueueShow(AdShowScript script) { S().shows.push_back(script); }
void Sim::ExpireAd(Format format, int placementId) { Of(format).held.erase(placementId); }
void Sim::FinishAd(AdEnding ending, double seconds, bool click) { Finish(ending, seconds, click); }
void Sim::SetUnavailable(bool unavailable) { S().unavailable = unavailable; }
Sim::Observed Sim::Seen() { return S().seen; }

}  // namespace platform::superawesome
