/*
 * Plays the part of the mediation SDK: it records calls, keeps the loading, ready and showing
 * state of each ad format, and answers through events posted to a queue instead of during the
 * call. `Init` must come before a load can succeed, and a full-screen ad must be loaded before
 * each show. A show follows an ad plan, which decides whether the ad fails, closes unopened or
 * runs as a full-screen ad whose handlers post the remaining events. `showing_` is shared by
 * interstitials and rewarded videos, so one blocks the other.
 */
#include "platform/ironsource/simulated_iron_source.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/log.h"
#include "engine/process_state.h"
#include "platform/simulated_ad_plan.h"
#include "platform/simulated_full_screen_ad.h"

namespace platform::ironsource {
namespace {

// `installed` takes precedence over `simulated` when set, but the simulated SDK stays alive behind
// it and keeps its state. `events` stands apart from both, so subscriptions survive a change of
// agent.
struct Sdk {
  std::unique_ptr<SimulatedIronSource> simulated = std::make_unique<SimulatedIronSource>();
  std::shared_ptr<IronSourceAgent> installed;
  std::unique_ptr<IronSourceEvents> events = std::make_unique<IronSourceEvents>();
};
Sdk& S() {
  // Never destroyed: its event queue is hooked to the engine's frame, which static destruction may have
  // taken first. A process-state reset renews what it holds.
  static auto* sdk = new Sdk();
  return *sdk;
}
// Replaces the simulated SDK and the events object, so subscriptions are gone afterwards and
// references obtained earlier from `Get`, `Agent` or `Events` no longer hold.
engine::ProcessState::Registrar reset("platform::ironsource::IronSource", [] {
  S().simulated = std::make_unique<SimulatedIronSource>();
  S().events = std::make_unique<IronSourceEvents>();
  S().installed = nullptr;
}, 100);

constexpr int ERROR_NOT_INITIALIZED = 508;
constexpr int ERROR_NO_FILL = 509;
constexpr int ERROR_SHOW_FAILED = 520;

// Posted callbacks call this when they run instead of capturing the events object, so they reach
// the one in place at that moment.
IronSourceEvents& E() { return IronSource::Events(); }

// Seventeen significant digits are enough to read back the same double, at the price of texts such
// as 0.10000000000000001 for 0.1. The longest result fits the 32 characters.
std::string Number(const std::optional<double>& value) {
  if (!value) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", *value);
  return text;
}

}  // namespace

std::string IronSourceError::ToString() const { return "code: " + std::to_string(code) + ", description: " + description; }

std::string IronSourceImpressionData::ToString() const {
  return "IronSourceImpressionData{auctionId='" + auctionId + "', adUnit='" + adUnit + "', country='" + country +
         "', segmentName='" + segmentName + "', placement='" + placement + "', adNetwork='" + adNetwork +
         "', instanceName='" + instanceName + "', instanceId='" + instanceId + "', revenue=" + Number(revenue) +
         ", precision='" + precision + "', lifetimeRevenue=" + Number(lifetimeRevenue) + "}";
}

// A known key keeps its place and gets the new value; only a new key is appended.
void IronSourceSegment::SetCustom(const std::string& key, const std::string& value) {
  for (auto& custom : customs) {
    if (custom.first == key) {
      custom.second = value;
      return;
    }
  }
  customs.emplace_back(key, value);
}

IronSourceAgent& IronSource::Agent() {
  if (S().installed) return *S().installed;
  return *S().simulated;
}

IronSourceEvents& IronSource::Events() { return *S().events; }

void IronSource::SetAgent(std::shared_ptr<IronSourceAgent> agent) { S().installed = std::move(agent); }

SimulatedIronSource& SimulatedIronSource::Get() { return *S().simulated; }

void SimulatedIronSource::QueueFill(Format format, bool fill) { queued_fills_.emplace_back(format, fill); }

// Takes the oldest queued answer for this format and leaves other formats alone. With
// interstitial=false and banner=true queued, a banner load gets true and the interstitial entry
// stays. With no match, `fill_` decides.
bool SimulatedIronSource::NextFill(Format format) {
  auto it = std::find_if(queued_fills_.begin(), queued_fills_.end(), [format](auto& q) { return q.first == format; });
  if (it == queued_fills_.end()) return fill_;
  bool fill = it->second;
  queued_fills_.erase(it);
  return fill;
}

void SimulatedIronSource::SetConsent(bool consent) {
  seen_.calls.push_back("SetConsent");
  seen_.consent = consent;
}

void SimulatedIronSource::SetMetaData(const std::string& key, const std::string& value) {
  seen_.calls.push_back("SetMetaData");
  seen_.metaData.emplace_back(key, value);
}

void SimulatedIronSource::SetSegment(const IronSourceSegment& segment) {
  seen_.calls.push_back("SetSegment");
  seen_.segment = segment;
}

void SimulatedIronSource::Init(const std::string& appKey) {
  seen_.calls.push_back("Init");
  seen_.initCalls++;
  seen_.appKey = appKey;
  // An empty key is still recorded as a call, but neither starts the SDK nor posts a segment.
  if (appKey.empty()) {
    engine::Log::Warning("IronSource: Init without an app key; the SDK does not start");
    return;
  }
  initialized_ = true;
  // The app's own segment name wins over the assigned one. It is copied now, so a `SetSegment`
  // made before the event arrives does not change what is reported.
  std::string segment = seen_.segment && !seen_.segment->segmentName.empty() ? seen_.segment->segmentName
                                                                             : assigned_segment_;
  events_.Post([segment] { E().onSegmentReceived.Invoke(segment); }, 0.5);
}

void SimulatedIronSource::ValidateIntegration() {
  seen_.calls.push_back("ValidateIntegration");
  seen_.integrationValidated = true;
  engine::Log::Info("IronSource: --------------- IronSource integration check ---------------");
  engine::Log::Info(std::string("IronSource: SDK ") + (initialized_ ? "started" : "not started") + " - VERIFIED");
}

void SimulatedIronSource::LoadInterstitial() {
  seen_.calls.push_back("LoadInterstitial");
  seen_.interstitialLoads++;
  if (!initialized_) {
    events_.Post([] { E().onInterstitialAdLoadFailed.Invoke({ERROR_NOT_INITIALIZED, "Load Fail - the SDK is not initialized"}); });
    return;
  }
  // A ready ad is announced again without using up a queued fill.
  if (interstitial_ready_) {
    events_.Post([] { E().onInterstitialAdReady.Invoke(); });
    return;
  }
  // The load already under way will answer for this call as well.
  if (interstitial_loading_) return;
  interstitial_loading_ = true;
  // The fill is settled at the call, not when the answer arrives, so fills are handed out in the
  // order of the loads.
  bool fill = NextFill(Format::Interstitial);
  events_.Post([this, fill] {
    // The flags change before the event is raised, so a subscriber can show the ad or start
    // another load from inside its handler.
    interstitial_loading_ = false;
    if (fill) {
      interstitial_ready_ = true;
      E().onInterstitialAdReady.Invoke();
    } else {
      E().onInterstitialAdLoadFailed.Invoke({ERROR_NO_FILL, "Load Fail - No ads to show"});
    }
  }, load_delay_);
}

bool SimulatedIronSource::IsInterstitialReady() { return interstitial_ready_ && !showing_; }

void SimulatedIronSource::ShowInterstitial(const std::string& placementName) {
  seen_.calls.push_back("ShowInterstitial");
  Show(Format::Interstitial, placementName);
}

void SimulatedIronSource::LoadRewardedVideo() {
  seen_.calls.push_back("LoadRewardedVideo");
  seen_.rewardedVideoLoads++;
  if (!initialized_) {
    events_.Post([] { E().onRewardedVideoAdLoadFailed.Invoke({ERROR_NOT_INITIALIZED, "Load Fail - the SDK is not initialized"}); });
    return;
  }
  // Unlike an interstitial load, a call with a video already available gets no event at all.
  if (video_available_ || video_loading_) return;
  video_loading_ = true;
  bool fill = NextFill(Format::RewardedVideo);
  events_.Post([this, fill] {
    video_loading_ = false;
    if (fill) {
      video_available_ = true;
      E().onRewardedVideoAvailabilityChanged.Invoke(true);
    } else {
      E().onRewardedVideoAdLoadFailed.Invoke({ERROR_NO_FILL, "Load Fail - No ads to show"});
    }
  }, load_delay_);
}

bool SimulatedIronSource::IsRewardedVideoAvailable() { return video_available_ && !showing_; }

void SimulatedIronSource::ShowRewardedVideo(const std::string& placementName) {
  seen_.calls.push_back("ShowRewardedVideo");
  Show(Format::RewardedVideo, placementName);
}

// Checks the request, draws a plan, uses up the ad and then takes one of the plan's endings.
// Failures are reported by event, never by a return value.
void SimulatedIronSource::Show(Format format, const std::string& placementName) {
  bool interstitial = format == Format::Interstitial;
  // Captures only a flag by value, because the posted callbacks run after this method has
  // returned.
  auto fail = [interstitial](int code, const char* text) {
    IronSourceError error{code, text};
    if (interstitial) {
      E().onInterstitialAdShowFailed.Invoke(error);
    } else {
      E().onRewardedVideoAdShowFailed.Invoke(error);
    }
  };
  bool ready = interstitial ? interstitial_ready_ : video_available_;
  if (!initialized_ || !ready || showing_) {
    events_.Post([fail] { fail(ERROR_NO_FILL, "Show Fail - No ads to show"); });
    return;
  }
  // Drawn only after the readiness check, so a show refused there does not ask for a plan.
  AdPlan plan = AdPlans::Next();
  // The ad is used up by the attempt, whatever becomes of it.
  if (interstitial) {
    interstitial_ready_ = false;
  } else {
    video_available_ = false;
  }
  if (plan.ending == AdPlan::Ending::FailedToShow) {
    events_.Post([fail] { fail(ERROR_SHOW_FAILED, "Show Fail - the ad could not be displayed"); });
    return;
  }
  // The subscriber sees a close with no opened event before it, and gets no reward or impression.
  // `showing_` stays true until that close is delivered.
  if (plan.ending == AdPlan::Ending::ClosedUnopened) {
    events_.Post([this, interstitial] {
      showing_ = false;
      if (interstitial) {
        E().onInterstitialAdClosed.Invoke();
      } else {
        E().onRewardedVideoAdClosed.Invoke();
      }
    });
    showing_ = true;
    return;
  }
  std::string adUnit = interstitial ? AD_UNIT_INTERSTITIAL : AD_UNIT_REWARDED_VIDEO;
  SimulatedFullScreenAd::Handlers handlers;
  handlers.opened = [this, interstitial, plan, placementName, adUnit] {
    if (interstitial) {
      events_.Post([] { E().onInterstitialAdOpened.Invoke(); });
      events_.Post([] { E().onInterstitialAdShowSucceeded.Invoke(); });
    } else {
      events_.Post([] { E().onRewardedVideoAdOpened.Invoke(); });
      // `video_available_` was already cleared when the show began; subscribers are told only once
      // the ad is up.
      events_.Post([] { E().onRewardedVideoAvailabilityChanged.Invoke(false); });
      events_.Post([] { E().onRewardedVideoAdStarted.Invoke(); });
    }
    if (plan.impression == AdPlan::Impression::Early)
      PostImpression(adUnit, placementName, plan.revenue, plan.ad_network, 0);
  };
  handlers.clicked = [this, interstitial, placementName] {
    IronSourcePlacement placement{placementName, "coins", 1};
    if (interstitial) {
      events_.Post([] { E().onInterstitialAdClicked.Invoke(); });
    } else {
      events_.Post([placement] { E().onRewardedVideoAdClicked.Invoke(placement); });
    }
  };
  const bool reportsClose = plan.ending != AdPlan::Ending::NoCloseEvent;
  // The posting order sets what subscribers see: ended, a reward before the close, the close, then
  // a reward after it. A video that was not watched to the end gives neither the ended event nor a
  // reward.
  handlers.closing = [this, interstitial, plan, placementName, adUnit, reportsClose](bool watched) {
    // The ad ends: played out, or closed by the user.
    IronSourcePlacement placement{placementName, "coins", 1};
    if (!interstitial && watched) {
      events_.Post([] { E().onRewardedVideoAdEnded.Invoke(); });
      if (plan.reward == AdPlan::Reward::BeforeClose)
        events_.Post([placement] { E().onRewardedVideoAdRewarded.Invoke(placement); });
    }
    events_.Post([this, interstitial, reportsClose] {
      // Cleared when the close is delivered, just before subscribers hear of it, so a handler can
      // show the next ad. This also happens when the plan reports no close; otherwise every later
      // show would be refused.
      showing_ = false;
      if (!reportsClose) return;
      if (interstitial) {
        E().onInterstitialAdClosed.Invoke();
      } else {
        E().onRewardedVideoAdClosed.Invoke();
      }
    });
    if (!interstitial && watched && plan.reward == AdPlan::Reward::AfterClose)
      events_.Post([placement] { E().onRewardedVideoAdRewarded.Invoke(placement); }, 0, plan.reward_delay_frames);
    if (plan.impression == AdPlan::Impression::Late)
      PostImpression(adUnit, placementName, plan.revenue, plan.ad_network, plan.impression_delay);
  };
  // A refusal leaves `showing_` false, but the loaded ad is already spent and a new load is
  // needed.
  if (!SimulatedFullScreenAd::Show(std::string("IronSource ") + adUnit, plan, std::move(handlers))) {
    events_.Post([fail] { fail(ERROR_SHOW_FAILED, "Show Fail - another activity is in front"); });
    return;
  }
  showing_ = true;
  seen_.shownPlacements.push_back(placementName);
}

// The auction number, segment name and revenue total are settled at the call; only delivery waits
// for `delay`. If the total stands at 0.5 and this impression brings 0.25, the record carries
// 0.75. An impression without revenue leaves the total unchanged but still reports it.
void SimulatedIronSource::PostImpression(const std::string& adUnit, const std::string& placement,
                                         const std::optional<double>& revenue, const std::string& network,
                                         double delay) {
  IronSourceImpressionData data;
  data.auctionId = "sim-auction-" + std::to_string(++auctions_);
  data.adUnit = adUnit;
  data.country = "US";
  data.segmentName = seen_.segment && !seen_.segment->segmentName.empty() ? seen_.segment->segmentName : assigned_segment_;
  data.placement = placement;
  data.adNetwork = network;
  data.instanceName = "Bidding";
  data.instanceId = "0";
  data.precision = "BID";
  data.revenue = revenue;
  if (revenue) lifetime_revenue_ += *revenue;
  data.lifetimeRevenue = lifetime_revenue_;
  events_.Post([data] { E().onImpressionSuccess.Invoke(data); }, delay);
}

void SimulatedIronSource::LoadBanner(BannerSize size, BannerPosition position) {
  seen_.calls.push_back("LoadBanner");
  seen_.bannerLoads++;
  seen_.bannerSize = size;
  seen_.bannerPosition = position;
  if (!initialized_) {
    events_.Post([] { E().onBannerAdLoadFailed.Invoke({ERROR_NOT_INITIALIZED, "Load Fail - the SDK is not initialized"}); });
    return;
  }
  // A repeated call is ignored while a load runs, although its size and position have already
  // replaced the recorded ones.
  if (banner_loading_) return;
  banner_loading_ = true;
  // A new load gives up the banner loaded before, even if the new one then finds no fill.
  banner_loaded_ = false;
  bool fill = NextFill(Format::Banner);
  events_.Post([this, fill] {
    banner_loading_ = false;
    if (fill) {
      banner_loaded_ = true;
      E().onBannerAdLoaded.Invoke();
      // A banner that loads while hidden earns no impression yet; `DisplayBanner` posts it when
      // the banner becomes visible.
      if (!banner_hidden_) PostImpression(AD_UNIT_BANNER, "DefaultBanner", 0.0005, "ironSource", 0);
    } else {
      E().onBannerAdLoadFailed.Invoke({ERROR_NO_FILL, "Load Fail - No ads to show"});
    }
  }, load_delay_);
}

void SimulatedIronSource::DisplayBanner() {
  seen_.calls.push_back("DisplayBanner");
  // Visibility is compared before and after the flag changes, so displaying a banner already in
  // view, or one not yet loaded, posts no impression.
  bool wasVisible = IsBannerVisible();
  banner_hidden_ = false;
  if (!wasVisible && IsBannerVisible()) PostImpression(AD_UNIT_BANNER, "DefaultBanner", 0.0005, "ironSource", 0);
}

void SimulatedIronSource::HideBanner() {
  seen_.calls.push_back("HideBanner");
  banner_hidden_ = true;
}

void SimulatedIronSource::ClickBanner() {
  if (!IsBannerVisible()) return;
  // One posted callback raises all three events, so they arrive together and in this order.
  events_.Post([] {
    E().onBannerAdClicked.Invoke();
    E().onBannerAdScreenPresented.Invoke();
    E().onBannerAdLeftApplication.Invoke();
  });
}

// Only recorded; a running ad and pending loads are not touched.
void SimulatedIronSource::OnApplicationPause(bool paused) {
  seen_.calls.push_back("OnApplicationPause");
  seen_.pauses.push_back(paused);
}

}  // namespace platform::ironsource
