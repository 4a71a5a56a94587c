#include "platform/kidoz/simulated_kidoz.h"

#include <array>
#include <deque>
#include <stdexcept>

#include "engine/process_state.h"
#include "platform/simulated_latency.h"

namespace platform::kidoz {
namespace {

using Format = SimulatedKidoz::Format;

struct FormatState {
  bool loading = false;
  bool held = false;
  bool autoShow = false;
  std::deque<AdFill> fills;
};

class Simulated;

struct State {
  std::shared_ptr<KidozSdk> installed;
  std::shared_ptr<Simulated> simulated;
  double loadSeconds = SimulatedKidoz::LOAD_SECONDS;
  AdFill defaultFill = AdFill::Fill;
  std::array<FormatState, 2> formats;
  AdShowScript defaultShow;
  std::deque<AdShowScript> shows;
  bool unavailable = false;
  // The ad on screen: its format and whether it waits for a test to finish it.
  bool onScreen = false;
  bool opening = false;
  Format showing = Format::Interstitial;
  SimulatedKidoz::Observed seen;
};

State& S() {
  static State state;
  return state;
}

engine::ProcessState::Registrar reset("platform::SimulatedKidoz", [] { S() = State{}; }, 100);

FormatState& Of(Format f) { return S().formats[f == Format::Interstitial ? 0 : 1]; }

double Length(Format f) {
  return f == Format::Interstitial ? SimulatedKidoz::INTERSTITIAL_SECONDS : SimulatedKidoz::REWARDED_SECONDS;
}

class Simulated : public KidozSdk {
 public:
  void Init(const std::string& developerId, const std::string& token) override {
    Call("Init");
    S().seen.developerId = developerId;
    S().seen.token = token;
    S().seen.initialized = !developerId.empty() && !token.empty();
  }

  engine::Event<std::string>& On(KidozEvent event) override { return events_[static_cast<int>(event)]; }

  void LoadInterstitialAd(bool autoShow) override {
    Call("LoadInterstitialAd");
    ++S().seen.interstitialLoads;
    Load(Format::Interstitial, autoShow);
  }
  void LoadRewardedAd(bool autoShow) override {
    Call("LoadRewardedAd");
    ++S().seen.rewardedLoads;
    Load(Format::Rewarded, autoShow);
  }
  bool GetIsInterstitialLoaded() override {
    Call("GetIsInterstitialLoaded");
    return Of(Format::Interstitial).held;
  }
  bool GetIsRewardedLoaded() override {
    Call("GetIsRewardedLoaded");
    return Of(Format::Rewarded).held;
  }
  void ShowInterstitial() override {
    Call("ShowInterstitial");
    Show(Format::Interstitial);
  }
  void ShowRewarded() override {
    Call("ShowRewarded");
    Show(Format::Rewarded);
  }

  void Raise(KidozEvent event) { events_[static_cast<int>(event)].Invoke(std::string()); }

  void Load(Format f, bool autoShow) {
    FormatState& fs = Of(f);
    if (fs.loading) return;
    fs.loading = true;
    fs.autoShow = autoShow;
    SimulatedLatency::After(S().loadSeconds, [f] { Sim().Answer(f); });
  }

  void Answer(Format f) {
    FormatState& fs = Of(f);
    fs.loading = false;
    AdFill fill = S().defaultFill;
    if (!fs.fills.empty()) {
      fill = fs.fills.front();
      fs.fills.pop_front();
    }
    if (!S().seen.initialized) fill = AdFill::Error;
    bool interstitial = f == Format::Interstitial;
    switch (fill) {
      case AdFill::Fill:
        fs.held = true;
        Raise(interstitial ? KidozEvent::InterstitialReady : KidozEvent::RewardedReady);
        if (fs.autoShow) Show(f);
        break;
      case AdFill::NoFill:
        Raise(interstitial ? KidozEvent::InterstitialNoOffers : KidozEvent::RewardedNoOffers);
        break;
      case AdFill::Error:
        Raise(interstitial ? KidozEvent::InterstitialLoadFailed : KidozEvent::RewardedLoadFailed);
        break;
    }
  }

  void Show(Format f) {
    FormatState& fs = Of(f);
    if (!fs.held || S().onScreen || S().opening) return;
    fs.held = false;
    AdShowScript script = S().defaultShow;
    if (!S().shows.empty()) {
      script = S().shows.front();
      S().shows.pop_front();
    }
    if (script.ending == AdEnding::FailsToShow) return;
    S().opening = true;
    S().showing = f;
    SimulatedLatency::After(0, [f, script] { Sim().Open(f, script); });
  }

  void Open(Format f, AdShowScript script) {
    S().opening = false;
    S().onScreen = true;
    S().seen.adOnScreen = true;
    ++S().seen.shows;
    if (f == Format::Interstitial) {
      Raise(KidozEvent::InterstitialOpened);
    } else {
      Raise(KidozEvent::RewardedOpened);
      Raise(KidozEvent::RewardedVideoStarted);
    }
    SimulatedAdSdk::CoverApp();
    if (script.ending == AdEnding::StaysOpen) return;
    SimulatedLatency::After(0, [script] { Sim().Finish(script.ending, script.seconds); });
  }

  void Finish(AdEnding ending, double seconds) {
    if (!S().onScreen) return;
    if (ending == AdEnding::StaysOpen || ending == AdEnding::FailsToShow) ending = AdEnding::ClosedEarly;
    Format f = S().showing;
    if (seconds < 0) seconds = ending == AdEnding::ClosedEarly ? 2.0 : Length(f);
    SimulatedAdSdk::PassTimeBehindAd(seconds);
    S().onScreen = false;
    S().seen.adOnScreen = false;
    SimulatedAdSdk::UncoverApp();
    bool watched = ending == AdEnding::Watched || ending == AdEnding::NoCloseEvent;
    if (f == Format::Rewarded && watched) Raise(KidozEvent::RewardedDone);
    if (ending == AdEnding::NoCloseEvent) return;
    Raise(f == Format::Interstitial ? KidozEvent::InterstitialClosed : KidozEvent::RewardedClosed);
  }

  static Simulated& Sim();

 private:
  void Call(const char* method) {
    S().seen.calls.push_back(method);
    if (S().unavailable) throw std::runtime_error(SimulatedKidoz::UNAVAILABLE_MESSAGE);
  }

  std::array<engine::Event<std::string>, KIDOZ_EVENT_COUNT> events_;
};

Simulated& Simulated::Sim() {
  if (!S().simulated) S().simulated = std::make_shared<Simulated>();
  return *S().simulated;
}

}  // namespace

KidozSdk& Sdk() {
  if (S().installed) return *S().installed;
  return Simulated::Sim();
}

void InstallSdk(std::shared_ptr<KidozSdk> sdk) { S().installed = std::move(sdk); }

double SimulatedKidoz::LoadSeconds() { return S().loadSeconds; }
void SimulatedKidoz::SetLoadSeconds(double seconds) { S().loadSeconds = seconds; }
void SimulatedKidoz::SetDefaultFill(AdFill fill) { S().defaultFill = fill; }
void SimulatedKidoz::QueueFill(Format format, AdFill fill) { Of(format).fills.push_back(fill); }
void SimulatedKidoz::SetDefaultShow(AdShowScript script) { S().defaultShow = script; }
void SimulatedKidoz::QueueShow(AdShowScript script) { S().shows.push_back(script); }
void SimulatedKidoz::ExpireAd(Format format) { Of(format).held = false; }
void SimulatedKidoz::FinishAd(AdEnding ending, double seconds) { Simulated::Sim().Finish(ending, seconds); }
void SimulatedKidoz::SetUnavailable(bool unavailable) { S().unavailable = unavailable; }
SimulatedKidoz::Observed SimulatedKidoz::Seen() { return S().seen; }

}  // namespace platform::kidoz
