/*
 * Answers loads and plays shows for two ad formats from one process-wide state. A load waits out
 * the latency, then its answer is raised as an event and, on a fill, leaves one held ad, which a
 * show uses up. Shows run through `SimulatedFullScreenAd`, whose handlers update the observed
 * state at once and post the events for later. `Sdk()` and `SdkHandle()` pick the installed
 * implementation first and create the simulated one only when it is needed.
 */
#include "platform/kidoz/simulated_kidoz.h"

#include <array>
#include <deque>
#include <stdexcept>

#include "engine/process_state.h"
#include "platform/simulated_full_screen_ad.h"
#include "platform/simulated_latency.h"

namespace platform::kidoz {
namespace {

using Format = SimulatedKidoz::Format;

// One format's load and ad. `autoShow` belongs to the load under way, and `fills` is used up from
// the front, one entry per answer.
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
  bool unavailable = false;
  SimulatedKidoz::Observed seen;
};

State& S() {
  static State state;
  return state;
}

// A reset replaces everything at once: controls, queued answers, records and both SDK pointers.
// Handlers subscribed to the simulated SDK go with its object.
engine::ProcessState::Registrar reset("platform::SimulatedKidoz", [] { S() = State{}; }, 100);

FormatState& Of(Format f) { return S().formats[f == Format::Interstitial ? 0 : 1]; }

class Simulated : public KidozSdk {
 public:
  void Init(const std::string& developerId, const std::string& token) override {
    // Runs before anything else in the method, so a call that throws is still recorded but changes
    // nothing more.
    Call("Init");
    S().seen.developerId = developerId;
    S().seen.token = token;
    S().seen.initialized = !developerId.empty() && !token.empty();
  }

  // The enum value is the index, so `KIDOZ_EVENT_COUNT` has to grow with the enum.
  engine::Event<std::string>& On(KidozEvent event) override { return events_[static_cast<int>(event)]; }

  void LoadInterstitialAd(bool autoShow) override {
    Call("LoadInterstitialAd");
    // Counted before `Load` decides, so a request ignored because one is under way counts too.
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
    // The ignored request's `autoShow` is dropped as well; the first request's flag stays in
    // force.
    if (fs.loading) return;
    fs.loading = true;
    fs.autoShow = autoShow;
    // The callback looks the SDK up when it fires instead of keeping a pointer to this object.
    SimulatedLatency::After(S().loadSeconds, [f] { Sim().Answer(f); });
  }

  void Answer(Format f) {
    FormatState& fs = Of(f);
    // Cleared before the event goes out, so a handler can ask for the next load from inside it.
    fs.loading = false;
    AdFill fill = S().defaultFill;
    if (!fs.fills.empty()) {
      fill = fs.fills.front();
      fs.fills.pop_front();
    }
    // Checked when the answer is due, so an `Init` during the wait still counts. A queued answer
    // has been used up by then, even if this overrides it.
    if (!S().seen.initialized) fill = AdFill::Error;
    bool interstitial = f == Format::Interstitial;
    switch (fill) {
      case AdFill::Fill:
        // Set before the event, so a handler sees the ad as loaded and may show it itself; the
        // automatic show then finds nothing held and does nothing. The other answers leave an ad
        // held earlier in place.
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
    if (!fs.held || SimulatedFullScreenAd::Showing()) return;
    fs.held = false;
    // Taken only after the checks above, so a refused show does not use up a queued plan. The held
    // ad is gone whatever the plan says.
    const AdPlan plan = AdPlans::Next();
    const bool interstitial = f == Format::Interstitial;
    const KidozEvent closed = interstitial ? KidozEvent::InterstitialClosed : KidozEvent::RewardedClosed;
    if (plan.ending == AdPlan::Ending::FailedToShow) return;  // never opened, never reported
    if (plan.ending == AdPlan::Ending::ClosedUnopened) {
      SimulatedLatency::After(0, [closed] { Sim().Raise(closed); });
      return;
    }
    SimulatedFullScreenAd::Handlers handlers;
    handlers.opened = [interstitial] {
      S().seen.adOnScreen = true;
      ++S().seen.shows;
      // Posted rather than raised here, so that the game hears of it in a frame after the ad. The
      // closing events are posted later and therefore follow these.
      SimulatedLatency::After(0, [interstitial] {
        if (interstitial) {
          Sim().Raise(KidozEvent::InterstitialOpened);
        } else {
          Sim().Raise(KidozEvent::RewardedOpened);
          Sim().Raise(KidozEvent::RewardedVideoStarted);
        }
      });
    };
    const bool reportsClose = plan.ending != AdPlan::Ending::NoCloseEvent;
    handlers.closing = [interstitial, closed, reportsClose](bool watched) {
      S().seen.adOnScreen = false;
      SimulatedLatency::After(0, [interstitial, closed, reportsClose, watched] {
        // Depends only on watching to the end, so a plan that loses the close still reports the
        // reward.
        if (!interstitial && watched) Sim().Raise(KidozEvent::RewardedDone);
        if (reportsClose) Sim().Raise(closed);
      });
    };
    SimulatedFullScreenAd::Show(interstitial ? "Kidoz interstitial" : "Kidoz rewarded video", plan, std::move(handlers));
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
  // Built on first use and again after a reset, so a plain reference must not be kept across one.
  if (!S().simulated) S().simulated = std::make_shared<Simulated>();
  return *S().simulated;
}

}  // namespace

KidozSdk& Sdk() {
  if (S().installed) return *S().installed;
  return Simulated::Sim();
}

std::shared_ptr<KidozSdk> SdkHandle() {
  if (S().installed) return S().installed;
  // Called only to make sure the object exists before its pointer is returned.
  Simulated::Sim();
  return S().simulated;
}

// Subscriptions are not carried over; they stay with the object they were made on.
void InstallSdk(std::shared_ptr<KidozSdk> sdk) { S().installed = std::move(sdk); }

double SimulatedKidoz::LoadSeconds() { return S().loadSeconds; }
void SimulatedKidoz::SetLoadSeconds(double seconds) { S().loadSeconds = seconds; }
void SimulatedKidoz::SetDefaultFill(AdFill fill) { S().defaultFill = fill; }
void SimulatedKidoz::QueueFill(Format format, AdFill fill) { Of(format).fills.push_back(fill); }
void SimulatedKidoz::ExpireAd(Format format) { Of(format).held = false; }
void SimulatedKidoz::SetUnavailable(bool unavailable) { S().unavailable = unavailable; }
// Returns a copy, so a caller's snapshot does not change with later calls.
SimulatedKidoz::Observed SimulatedKidoz::Seen() { return S().seen; }

}  // namespace platform::kidoz
