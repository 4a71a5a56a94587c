/*
 * Runs interstitials and rewarded videos through the Kidoz SDK and reports their course to the
 * base ad service. SetData picks the credentials and has to run before Init, which starts the SDK,
 * binds its events and enables the service. From then on a slot goes round: LoadAd marks it as
 * loading, a ready or failure event settles it, and ShowAd empties it again as the ad goes up. The
 * result of a show passes between event handlers in `completed`, which is handed to the base when
 * the ad closes.
 */
#include "ads/kidoz/kidoz_wrapper.h"

#include <exception>

#include "ads/ad_services.h"
#include "engine/log.h"
#include "foundation/sdk_debug.h"

namespace Pipwick {
namespace {

using platform::kidoz::KidozEvent;

void DebugLog(const std::string& text) { SDKDebug::Log(SDKDebug::ServiceName::Kidoz, text); }

}  // namespace

KidozWrapper::KidozWrapper() { service_id = SERVICE_KIDOZ; }

// The bound handlers hold a plain `this`, so they must be gone before the object is.
KidozWrapper::~KidozWrapper() { subscriptions_.Clear(); }

void KidozWrapper::SetData(const AppConfigAdNetwork& _data) {
  AdService::SetData(_data);
  // Cleared first, so that data without settings leaves no credentials of an earlier call behind.
  dev_id.clear();
  token.clear();
  if (!_data.settings) return;
  const AppConfigAdNetworkSettings& s = *_data.settings;
  // Each age group has its own pair, and a missing key becomes empty instead of being taken from
  // the other pair.
  if (AdServices::age_over_kids_protection_limit) {
    dev_id = s.key1_no_comp.value_or("");
    token = s.key2_no_comp.value_or("");
  } else {
    dev_id = s.key1.value_or("");
    token = s.key2.value_or("");
  }
}

void KidozWrapper::Init() {
  SDKDebug::InitDebugService(SDKDebug::ServiceName::Kidoz);
  // Both values are needed. With either one empty the SDK is not started and the state stays as it
  // was, so the service is not enabled.
  if (dev_id.empty() || token.empty()) return;
  std::shared_ptr<platform::kidoz::KidozSdk> sdk = platform::kidoz::SdkHandle();
  sdk->Init(dev_id, token);
  Subscribe(sdk);
  DebugLog("Kidoz: Init");
  state = STATE_ENABLED;
}

void KidozWrapper::Subscribe(const std::shared_ptr<platform::kidoz::KidozSdk>& sdk) {
  // Drops earlier bindings, so that a second Init does not make each event run its handler twice.
  subscriptions_.Clear();
  struct Binding {
    KidozEvent event;
    void (KidozWrapper::*handler)();
  };
  static constexpr Binding BINDINGS[] = {
      {KidozEvent::InterstitialOpened, &KidozWrapper::OnInterstitialOpened},
      {KidozEvent::InterstitialClosed, &KidozWrapper::OnInterstitialClosed},
      {KidozEvent::InterstitialReady, &KidozWrapper::OnInterstitialReady},
      {KidozEvent::InterstitialLoadFailed, &KidozWrapper::OnInterstitialLoadFailed},
      {KidozEvent::InterstitialNoOffers, &KidozWrapper::OnInterstitialNoOffers},
      {KidozEvent::RewardedDone, &KidozWrapper::OnRewardedDone},
      {KidozEvent::RewardedVideoStarted, &KidozWrapper::OnRewardedVideoStarted},
      {KidozEvent::RewardedOpened, &KidozWrapper::OnRewardedOpened},
      {KidozEvent::RewardedClosed, &KidozWrapper::OnRewardedClosed},
      {KidozEvent::RewardedReady, &KidozWrapper::OnRewardedReady},
      {KidozEvent::RewardedLoadFailed, &KidozWrapper::OnRewardedLoadFailed},
      {KidozEvent::RewardedNoOffers, &KidozWrapper::OnRewardedNoOffers},
  };
  for (const Binding& b : BINDINGS) {
    auto handler = b.handler;
    // The handlers take no arguments, so the text that comes with an event is dropped here.
    subscriptions_.Add(sdk->On(b.event), [this, handler](const std::string&) { (this->*handler)(); });
  }
}

AdService::LoadResult KidozWrapper::LoadAd(const std::shared_ptr<AdData>& _ad,
                                           const AdPreferences* /*_ad_load_preferences*/) {
  if (!_ad) return LoadResult::REFUSED;
  // Only an empty slot is requested; one that is loading or loaded is left alone, which prevents a
  // second request for the same ad.
  if (_ad->state != AdData::STATE_EMPTY) return LoadResult::NOT_EMPTY;
  try {
    if (_ad->type == AdData::TYPE_INTERSTITIAL) {
      DebugLog("Kidoz: Load interstitial ad");
      // Marked before the SDK is called, so an answer that arrives during the call finds the slot
      // already loading.
      _ad->SetStartedLoading();
      platform::kidoz::Sdk().LoadInterstitialAd(false);
      return LoadResult::REQUESTED;
    }
    if (_ad->type == AdData::TYPE_VIDEO) {
      DebugLog("Kidoz: Load video ad");
      _ad->SetStartedLoading();
      platform::kidoz::Sdk().LoadRewardedAd(false);
      return LoadResult::REQUESTED;
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Kidoz LoadAd exception: ") + e.what());
    return LoadResult::FAILED;
  }
  return LoadResult::REFUSED;
}

// Returns true only once the SDK took the show call without throwing. Other ad types, such as
// banners, are turned down with their slot unchanged.
bool KidozWrapper::ShowAd(const std::shared_ptr<AdData>& _ad) {
  AdService::ShowAd(_ad);
  if (!_ad) return false;
  try {
    platform::kidoz::KidozSdk& sdk = platform::kidoz::Sdk();
    if (_ad->type == AdData::TYPE_INTERSTITIAL) {
      // The SDK may have dropped the ad it held: the slot is emptied so that it is loaded again.
      if (!sdk.GetIsInterstitialLoaded()) {
        _ad->SetEmpty();
        return false;
      }
      DebugLog("Kidoz: Show interstitial ad");
      // The ad is used up by showing it, so the slot is free for the next load from here on.
      _ad->SetEmpty();
      sdk.ShowInterstitial();
    } else if (_ad->type == AdData::TYPE_VIDEO) {
      if (!sdk.GetIsRewardedLoaded()) {
        _ad->SetEmpty();
        return false;
      }
      DebugLog("Kidoz: Show video ad");
      _ad->SetEmpty();
      sdk.ShowRewarded();
    } else {
      return false;
    }
    state = STATE_SHOWING_AD;
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Kidoz ShowAd exception: ") + e.what());
  }
  return false;
}

void KidozWrapper::Update() { AdService::Update(); }

void KidozWrapper::OnInterstitialOpened() {
  DebugLog("Kidoz: Interstitial ad opened");
  AdStarted();
  // An interstitial has no reward to earn: opening it is enough for its close to report true.
  completed = true;
  TrackEvent(EVENT_SHOW, location_showing.get(), AdData::TYPE_INTERSTITIAL);
}

void KidozWrapper::OnInterstitialClosed() {
  DebugLog("Kidoz: Interstitial ad closed");
  AdCompleted(completed);
  TrackEvent(EVENT_FINISHED, location_showing.get(), AdData::TYPE_INTERSTITIAL);
}

void KidozWrapper::OnInterstitialReady() {
  DebugLog("Kidoz: Interstitial ad loaded");
  SetAdLoaded("", AdData::TYPE_INTERSTITIAL);
  TrackEvent(EVENT_LOADED, location_showing.get(), AdData::TYPE_INTERSTITIAL);
}

void KidozWrapper::OnInterstitialLoadFailed() {
  DebugLog("Kidoz: Interstitial ad failed to load");
  SetAdFailedToLoad("", AdData::TYPE_INTERSTITIAL);
}

// No fill is treated like a failed load; only the log tells them apart.
void KidozWrapper::OnInterstitialNoOffers() {
  DebugLog("Kidoz: Interstitial ad no fill");
  SetAdFailedToLoad("", AdData::TYPE_INTERSTITIAL);
}

// Has to come before the close to count. Started sets false, done sets true and closed passes on
// true; without this event closed passes on false.
void KidozWrapper::OnRewardedDone() {
  DebugLog("Kidoz: Rewarded video ad completed");
  completed = true;
}

void KidozWrapper::OnRewardedVideoStarted() {
  DebugLog("Kidoz: Rewarded video ad started");
  AdStarted();
  completed = false;
  TrackEvent(EVENT_SHOW, location_showing.get(), AdData::TYPE_VIDEO);
}

// Only logged: the show is started and tracked when the video itself starts, and doing it here too
// would count it twice.
void KidozWrapper::OnRewardedOpened() { DebugLog("Kidoz: Rewarded video ad opened"); }

void KidozWrapper::OnRewardedClosed() {
  DebugLog("Kidoz: Rewarded video ad closed");
  AdCompleted(completed);
  TrackEvent(EVENT_FINISHED, location_showing.get(), AdData::TYPE_VIDEO);
}

void KidozWrapper::OnRewardedReady() {
  DebugLog("Kidoz: Rewarded video loaded");
  SetAdLoaded("", AdData::TYPE_VIDEO);
  TrackEvent(EVENT_LOADED, location_showing.get(), AdData::TYPE_VIDEO);
}

void KidozWrapper::OnRewardedLoadFailed() {
  DebugLog("Kidoz: Rewarded video failed to loa3");
  SetAdFailedToLoad("", AdData::TYPE_VIDEO);
}

void KidozWrapper::OnRewardedNoOffers() {
  DebugLog("Kidoz: Rewarded video no fill");
  SetAdFailedToLoad("", AdData::TYPE_VIDEO);
}

}  // namespace Pipwick
