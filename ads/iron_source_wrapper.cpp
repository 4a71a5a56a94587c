/*
 * Connects the ad service to the ironSource mediation SDK. Init passes on privacy settings, user
 * segment and app key, then subscribes to the SDK's events; it needs the key that SetData chose
 * earlier. LoadAd and ShowAd send requests, and the event handlers answer by updating the ad slots
 * through the base class. A closed interstitial ends its show at once, while a closed video waits
 * in Update for its reward. Each full-screen show has a Show record that is tracked once, by its
 * impression record or by a delayed fallback, whichever comes first.
 */
#include "ads/iron_source_wrapper.h"

#include <cstdint>
#include <exception>

#include "ads/ad_services.h"
#include "engine/log.h"
#include "foundation/impression_data.h"
#include "foundation/saved_data.h"
#include "foundation/sdk_debug.h"
#include "platform/singular_sdk.h"

namespace Pipwick {
namespace {

using platform::ironsource::IronSource;
using platform::ironsource::IronSourceAgent;

const char* const PREFIX = "IronSource Mediation: ";

void DebugLog(const std::string& message) { SDKDebug::Log(SDKDebug::ServiceName::IronSourceMediation, PREFIX + message); }

IronSourceAgent& Sdk() { return IronSource::Agent(); }

// Runs the service's routines: an object of its own, kept across scene loads.
class IronSourceRoutines : public engine::Component {};

}  // namespace

IronSourceWrapper::IronSourceWrapper() { service_id = SERVICE_IRONSOURCE; }

// The event handlers and the fallback routine both hold a raw pointer to this object, so both ties
// must be cut before it goes away.
IronSourceWrapper::~IronSourceWrapper() {
  Unsubscribe();
  // A show-tracking routine still waiting finds the service gone and ends without touching it; its
  // object goes too.
  routines_life_.Clear();
  // Null when no fallback routine was ever started, since the host object is created on first use.
  if (engine::GameObject* host = routines_.get()) engine::Destroy(host);
}

void IronSourceWrapper::SetData(const AppConfigAdNetwork& _data) {
  AdService::SetData(_data);
  // Cleared before the settings are examined, so data without settings leaves no key from an
  // earlier call behind.
  APP_KEY.clear();
  if (!_data.settings) return;
  // The age flag picks the key here and the privacy values in Init. If it changes, both have to
  // run again to agree with each other.
  const auto& key = AdServices::age_over_kids_protection_limit ? _data.settings->key1_no_comp : _data.settings->key1;
  APP_KEY = key.value_or("");
}

void IronSourceWrapper::OnApplicationPause(bool _paused) { Sdk().OnApplicationPause(_paused); }

void IronSourceWrapper::Init() {
  SDKDebug::InitDebugService(SDKDebug::ServiceName::IronSourceMediation);
  // Without a key the SDK is never contacted and the state is left as it was, so the service does
  // not become enabled.
  if (APP_KEY.empty()) return;
  IronSourceAgent& sdk = Sdk();

  // Privacy: a child gets every network's child-directed setting, whatever consent was saved.
  const bool over = AdServices::age_over_kids_protection_limit;
  const bool consent = AdServices::consent_to_collect_data;
  const std::string coppa = over ? "false" : "true";
  // Saved consent counts only for a user over the age limit. Under it the SDK is told false even
  // when consent was stored as true.
  sdk.SetConsent(over ? consent : false);
  sdk.SetMetaData("do_not_sell", "true");
  sdk.SetMetaData("is_child_directed", over ? "false" : "true");
  // The opt-out is lifted only when the user is over the limit and has consented; each of the
  // other three combinations yields "true".
  sdk.SetMetaData("is_deviceid_optout", over && consent ? "false" : "true");
  sdk.SetMetaData("AdColony_COPPA", coppa);
  sdk.SetMetaData("AppLovin_AgeRestrictedUser", coppa);
  sdk.SetMetaData("AdMob_TFCD", coppa);
  sdk.SetMetaData("AdMob_TFUA", coppa);
  // This network's flag is written as a digit, with "1" for a child, where the neighbouring flags
  // use "true" and "false".
  sdk.SetMetaData("Pangle_COPPA", over ? "0" : "1");
  sdk.SetMetaData(ENGINE_ADS_COPPA_KEY, coppa);
  sdk.SetMetaData("Vungle_coppa", coppa);
  sdk.SetMetaData("InMobi_AgeRestricted", coppa);
  sdk.SetMetaData("Chartboost_Coppa", coppa);
  sdk.SetMetaData("META_Mixed_Audience", coppa);

  // The user: first seen at the first launch; new on the install's first run.
  auto& events = IronSource::Events();
  // Drops the handlers of an earlier Init. Subscribe only adds, so without this a second Init
  // would make every event arrive twice.
  subscriptions_.Clear();
  // Added before the segment is set and the SDK starts, so an answer that comes during either call
  // is not missed. The other handlers follow after Init.
  subscriptions_.Add(events.onSegmentReceived, [this](const std::string& name) { SegmentReceivedEvent(name); });
  platform::ironsource::IronSourceSegment segment;
  // The cast drops the fraction of a second. A first launch that is not known yet is passed on as
  // 0.
  segment.userCreationDate = static_cast<int64_t>(SavedData::first_launch_timestamp);
  segment.SetCustom("newUser", SavedData::first_run ? "1" : "0");
  sdk.SetSegment(segment);

  sdk.Init(APP_KEY);
  Subscribe();
  sdk.ValidateIntegration();
  DebugLog("Initialized with app key: " + APP_KEY);
  // The service counts as enabled as soon as the calls have been made; no confirmation from the
  // SDK is awaited.
  state = STATE_ENABLED;
}

void IronSourceWrapper::Subscribe() {
  auto& e = IronSource::Events();
  // Generic because the events differ in their arguments. Every handler captures this object and
  // is stored in the one subscription set, so a single Clear detaches them all.
  auto add = [this](auto& event, auto handler) { subscriptions_.Add(event, std::move(handler)); };
  using platform::ironsource::IronSourceError;
  using platform::ironsource::IronSourceImpressionData;
  using platform::ironsource::IronSourcePlacement;
  add(e.onInterstitialAdReady, [this] { InterstitialAdReadyEvent(); });
  add(e.onInterstitialAdLoadFailed, [this](const IronSourceError& error) { InterstitialAdLoadFailedEvent(error); });
  add(e.onInterstitialAdOpened, [this] { InterstitialAdOpenedEvent(); });
  add(e.onInterstitialAdShowSucceeded, [this] { InterstitialAdShowSucceededEvent(); });
  add(e.onInterstitialAdShowFailed, [this](const IronSourceError& error) { InterstitialAdShowFailedEvent(error); });
  add(e.onInterstitialAdClicked, [this] { InterstitialAdClickedEvent(); });
  add(e.onInterstitialAdClosed, [this] { InterstitialAdClosedEvent(); });
  add(e.onRewardedVideoAdOpened, [this] { RewardedVideoAdOpenedEvent(); });
  add(e.onRewardedVideoAdStarted, [this] { RewardedVideoAdStartedEvent(); });
  add(e.onRewardedVideoAdEnded, [this] { RewardedVideoAdEndedEvent(); });
  add(e.onRewardedVideoAdRewarded, [this](const IronSourcePlacement& p) { RewardedVideoAdRewardedEvent(p); });
  add(e.onRewardedVideoAdClicked, [this](const IronSourcePlacement& p) { RewardedVideoAdClickedEvent(p); });
  add(e.onRewardedVideoAdClosed, [this] { RewardedVideoAdClosedEvent(); });
  add(e.onRewardedVideoAdShowFailed, [this](const IronSourceError& error) { RewardedVideoAdShowFailedEvent(error); });
  add(e.onRewardedVideoAdLoadFailed, [this](const IronSourceError& error) { RewardedVideoAdLoadFailedEvent(error); });
  add(e.onRewardedVideoAvailabilityChanged, [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); });
  add(e.onBannerAdLoaded, [this] { BannerAdLoadedEvent(); });
  add(e.onBannerAdLoadFailed, [this](const IronSourceError& error) { BannerAdLoadFailedEvent(error); });
  add(e.onBannerAdClicked, [this] { BannerAdClickedEvent(); });
  add(e.onBannerAdScreenPresented, [this] { BannerAdScreenPresentedEvent(); });
  add(e.onBannerAdScreenDismissed, [this] { BannerAdScreenDismissedEvent(); });
  add(e.onBannerAdLeftApplication, [this] { BannerAdLeftApplicationEvent(); });
  add(e.onImpressionSuccess, [this](const IronSourceImpressionData& data) { ImpressionSuccessEvent(data); });
}

void IronSourceWrapper::Unsubscribe() {
  // Removal from event lists a process reset replaced is a no-op.
  subscriptions_.Clear();
}

AdService::LoadResult IronSourceWrapper::LoadAd(const std::shared_ptr<AdData>& _ad,
                                                const AdPreferences* _ad_load_preferences) {
  try {
    if (!_ad) return LoadResult::REFUSED;
    // Only an empty slot may start a request. This keeps a slot that is loading or already loaded
    // from asking the SDK a second time.
    if (_ad->state != AdData::STATE_EMPTY) return LoadResult::NOT_EMPTY;
    IronSourceAgent& sdk = Sdk();
    if (_ad->type == AdData::TYPE_INTERSTITIAL) {
      DebugLog("Load interstitial ad");
      sdk.LoadInterstitial();
      _ad->SetStartedLoading();
      return LoadResult::REQUESTED;
    }
    if (_ad->type == AdData::TYPE_VIDEO) {
      // The SDK may already hold a video. The availability event reports changes, so none need
      // follow in that case, and the slot is marked loaded here instead of waiting for one.
      if (sdk.IsRewardedVideoAvailable()) {
        _ad->SetLoaded();
      } else {
        DebugLog("Load video ad");
        sdk.LoadRewardedVideo();
        _ad->SetStartedLoading();
      }
      return LoadResult::REQUESTED;
    }
    if (_ad->type == AdData::TYPE_BANNER && _ad_load_preferences) {
      DebugLog("Load banner ad");
      platform::ironsource::BannerPosition position;
      // Position and size are both resolved before the SDK is called, so an unsupported value is
      // refused without leaving a half-started banner.
      switch (_ad_load_preferences->banner_position()) {
        case AdPreferences::BannerPosition::TOP: position = platform::ironsource::BannerPosition::TOP; break;
        case AdPreferences::BannerPosition::BOTTOM: position = platform::ironsource::BannerPosition::BOTTOM; break;
        default: return LoadResult::REFUSED;
      }
      platform::ironsource::BannerSize size;
      switch (_ad_load_preferences->banner_size()) {
        case AdPreferences::BannerSize::SMART: size = platform::ironsource::BannerSize::SMART; break;
        case AdPreferences::BannerSize::LARGE: size = platform::ironsource::BannerSize::LARGE; break;
        case AdPreferences::BannerSize::SMALL: size = platform::ironsource::BannerSize::BANNER; break;
        default: return LoadResult::REFUSED;
      }
      sdk.LoadBanner(size, position);
      // A banner is loaded hidden. It appears when ShowAd calls DisplayBanner, not whenever
      // loading happens to finish.
      sdk.HideBanner();
      _ad->SetStartedLoading();
      return LoadResult::REQUESTED;
    }
    // A banner without preferences, or a type the network does not serve.
    return LoadResult::REFUSED;
  } catch (const std::exception& e) {
    // An exception is reported as FAILED, which keeps it apart from REFUSED, the answer for a
    // request this service does not support.
    engine::Log::Error(std::string("IronSource LoadAd exception: ") + e.what());
    return LoadResult::FAILED;
  }
}

void IronSourceWrapper::HideBannerAd() {
  DebugLog("Hide banner ad");
  Sdk().HideBanner();
}

// Makes a new record for each show instead of resetting the old one. A fallback routine from the
// previous show still holds its own record, so its tracked flag and location cannot be mixed up
// with those of the new show.
void IronSourceWrapper::StartShow(const std::string& type) {
  impression_success_event_called = false;
  last_shown_ad_type = type;
  show_ = std::make_shared<Show>();
  show_->type = type;
  show_->location = location_showing;
}

bool IronSourceWrapper::ShowAd(const std::shared_ptr<AdData>& _ad) {
  // Runs before the null check and the readiness checks, so the previous show's result is cleared
  // even when this show cannot start.
  AdService::ShowAd(_ad);
  try {
    if (!_ad) return false;
    IronSourceAgent& sdk = Sdk();
    // The SDK's placement name is the keyword of the location being shown, or an empty string when
    // there is no location.
    const std::string placement = location_showing ? location_showing->keyword.keyword() : std::string();
    if (_ad->type == AdData::TYPE_INTERSTITIAL) {
      // The slot can say loaded while the SDK no longer has the ad. Emptying it lets LoadAd
      // request another, because that method accepts only empty slots.
      if (!sdk.IsInterstitialReady()) {
        _ad->SetEmpty();
        return false;
      }
      // The record must exist before the SDK call, since opened and impression events look it up
      // and may arrive while that call is still running.
      StartShow(AdData::TYPE_INTERSTITIAL);
      DebugLog("Show interstitial ad");
      sdk.ShowInterstitial(placement);
      state = STATE_SHOWING_AD;
      return true;
    }
    if (_ad->type == AdData::TYPE_VIDEO) {
      // Same rule as for interstitials: trust the SDK over the slot, and free the slot for a new
      // load when they disagree.
      if (!sdk.IsRewardedVideoAvailable()) {
        _ad->SetEmpty();
        return false;
      }
      StartShow(AdData::TYPE_VIDEO);
      DebugLog("Show video ad");
      sdk.ShowRewardedVideo(placement);
      state = STATE_SHOWING_AD;
      return true;
    }
    if (_ad->type == AdData::TYPE_BANNER) {
      // The service stays enabled: the manager ends this show on its next frame, with the result the
      // base cleared at the start of the show, never the previous show's.
      DebugLog("Show banner ad");
      sdk.DisplayBanner();
      return true;
    }
    return false;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("IronSource ShowAd exception: ") + e.what());
    return false;
  }
}

void IronSourceWrapper::Update() {
  AdService::Update();
  if (!wait_for_reward) return;
  // The reward may arrive after the video has closed, so the show stays open for some frames. The
  // count starts at 0 and the test includes the limit: a limit of 2 would wait through counts 0, 1
  // and 2 and give up on the fourth update. A reward ends the wait on the next update.
  if (!completed && iteration_count <= WAIT_ITERATION_LIMIT) {
    iteration_count++;
    return;
  }
  DebugLog(std::string("Event video ad gave reward in update: ") + (completed ? "True" : "False"));
  // The wait is switched off before the result is passed on, so one closed video is finished once.
  wait_for_reward = false;
  iteration_count = 0;
  AdCompleted(completed);
  state = STATE_ENABLED;
  // Sent whether or not a reward came; only the value given to AdCompleted tells the two endings
  // apart.
  TrackEvent(EVENT_FINISHED, location_showing.get(), AdData::TYPE_VIDEO);
  SetAdEmpty("", AdData::TYPE_VIDEO);
}

// --- Impressions -------------------------------------------------------------------------------------

void IronSourceWrapper::TrackShow(const std::shared_ptr<Show>& show, const ImpressionData* data) {
  // The single gate for both ways of tracking a show. The flag is set before the event is sent, so
  // whichever of impression record and fallback comes second does nothing.
  if (!show || show->tracked) return;
  show->tracked = true;
  TrackEvent(EVENT_SHOW, show->location.get(), show->type, data);
}

void IronSourceWrapper::TrackAdShow(const std::string& _ad_type) {
  // An opened event without a show of ours (the SDK's own) still gets its one "show".
  if (!show_ || show_->type != _ad_type) {
    StartShow(_ad_type);
  }
  // Created on first use and again if the object has since been destroyed. It survives scene
  // loads, so a scene change during the delay does not cancel the pending fallback.
  if (!routines_) {
    engine::GameObject* host = engine::GameObject::Create("IronSourceMediation");
    host->AddComponent<IronSourceRoutines>();
    engine::DontDestroyOnLoad(host);
    routines_ = host;
  }
  auto* runner = routines_->GetComponent<IronSourceRoutines>();
  // The routine gets the record itself, not the member, so it keeps judging this show even after a
  // later one has replaced it.
  if (runner) runner->StartCoroutine(TrackAdShowRoutine(this, routines_life_.Life(), show_));
}

// Static because the service may be destroyed while the routine waits. The raw pointer must not be
// used until the life token has been checked after the last wait.
engine::Routine IronSourceWrapper::TrackAdShowRoutine(IronSourceWrapper* self, std::weak_ptr<bool> life,
                                                      std::shared_ptr<Show> show) {
  co_await engine::NextFrame{};
  co_await engine::WaitForSecondsRealtime{IMPRESSION_FALLBACK_SECONDS};
  if (life.expired()) co_return;  // the service is gone
  if (show->tracked) co_return;   // its impression record came in time
  DebugLog("tracking shown ad without additional impression data");
  self->TrackShow(show, nullptr);
}

// Does two separate jobs: it tracks the current full-screen show together with its revenue record,
// and it reports the revenue to Singular.
void IronSourceWrapper::ImpressionSuccessEvent(const platform::ironsource::IronSourceImpressionData& _impression_data) {
  DebugLog("ImpressionSuccessEvent: _impression_data=" + _impression_data.ToString());
  ImpressionData data;
  data.InitWithIronSource(_impression_data);
  // The record of a banner is not the full-screen show's; a record after the show was tracked (late, after
  // the fallback) is not tracked again.
  if (_impression_data.adUnit != platform::ironsource::AD_UNIT_BANNER) {
    impression_success_event_called = true;
    // The record is a local variable, so the pointer is valid only during this call. When no show
    // has been started, the call does nothing.
    TrackShow(show_, &data);
  }

  // Outside the banner check and independent of the tracked flag, so banner records and late ones
  // still have their revenue reported.
  platform::SingularAdData revenue;
  revenue.adPlatform = "IronSource";
  revenue.currency = "USD";
  // A record without a revenue value is reported as 0 rather than skipped.
  revenue.revenue = _impression_data.revenue.value_or(0);
  revenue.adUnitId = _impression_data.instanceId;
  revenue.adUnitName = _impression_data.instanceName;
  revenue.impressionId = _impression_data.auctionId;
  revenue.networkName = _impression_data.adNetwork;
  revenue.placementName = _impression_data.placement;
  revenue.adType = _impression_data.adUnit;
  platform::SingularSDK::AdRevenue(revenue);
}

// --- Interstitials -----------------------------------------------------------------------------------

void IronSourceWrapper::InterstitialAdReadyEvent() {
  DebugLog("Event interstitial ad loaded");
  SetAdLoaded("", AdData::TYPE_INTERSTITIAL);
  // The location is that of the show in progress, not of the loaded slot, and is null when nothing
  // is being shown.
  TrackEvent(EVENT_LOADED, location_showing.get(), AdData::TYPE_INTERSTITIAL);
}

void IronSourceWrapper::InterstitialAdLoadFailedEvent(const platform::ironsource::IronSourceError&) {
  DebugLog("Event failed to load interstitial ad ");
  SetAdFailedToLoad("", AdData::TYPE_INTERSTITIAL);
}

void IronSourceWrapper::InterstitialAdOpenedEvent() {
  DebugLog("Event interstitial ad opened");
  // Starts the fallback delay from the opened event, so an interstitial that never opens is not
  // counted through it.
  TrackAdShow(AdData::TYPE_INTERSTITIAL);
}

void IronSourceWrapper::InterstitialAdShowSucceededEvent() { DebugLog("Event interstitial ad shown successfully"); }

void IronSourceWrapper::InterstitialAdShowFailedEvent(const platform::ironsource::IronSourceError&) {
  DebugLog("Event failed to show interstitial ad");
  SetAdFailedToLoad("", AdData::TYPE_INTERSTITIAL);
  AdCompleted(false);
}

void IronSourceWrapper::InterstitialAdClickedEvent() {
  DebugLog("Event interstitial ad clicked");
  TrackEvent(EVENT_CLICK, location_showing.get(), AdData::TYPE_INTERSTITIAL);
}

void IronSourceWrapper::InterstitialAdClosedEvent() {
  DebugLog("Event interstitial ad closed");
  // For an interstitial, closing is enough to count as completed; there is no reward to wait for.
  AdCompleted(true);
  state = STATE_ENABLED;
  TrackEvent(EVENT_FINISHED, location_showing.get(), AdData::TYPE_INTERSTITIAL);
  SetAdEmpty("", AdData::TYPE_INTERSTITIAL);
  // Showing one format can leave the other's slot out of date. A video slot still marked loaded is
  // emptied when the SDK has no video any more, so that it can be requested again.
  if (!Sdk().IsRewardedVideoAvailable() && GetAdState("", AdData::TYPE_VIDEO) == AdData::STATE_LOADED)
    SetAdEmpty("", AdData::TYPE_VIDEO);
}

// --- Rewarded videos ---------------------------------------------------------------------------------

void IronSourceWrapper::RewardedVideoAdOpenedEvent() {
  DebugLog("Event video ad opened");
  TrackAdShow(AdData::TYPE_VIDEO);
}

void IronSourceWrapper::RewardedVideoAdStartedEvent() { DebugLog("Event video ad started"); }

void IronSourceWrapper::RewardedVideoAdEndedEvent() { DebugLog("Event video ad ended"); }

void IronSourceWrapper::RewardedVideoAdRewardedEvent(const platform::ironsource::IronSourcePlacement&) {
  DebugLog("Event video ad gave reward");
  // Only records the reward. Update delivers the result after the close event, so the order in
  // which reward and close arrive does not matter as long as the wait has not run out.
  completed = true;
}

void IronSourceWrapper::RewardedVideoAdClickedEvent(const platform::ironsource::IronSourcePlacement&) {
  DebugLog("Event video ad clicked");
  TrackEvent(EVENT_CLICK, location_showing.get(), AdData::TYPE_VIDEO);
}

void IronSourceWrapper::RewardedVideoAdClosedEvent() {
  DebugLog("Event video ad closed");
  // The close event does not finish the show; it starts the wait in Update from zero. Until that
  // ends, the service keeps its showing state and the slot is not emptied.
  iteration_count = 0;
  wait_for_reward = true;
  // The counterpart of the check made when an interstitial closes, here for an interstitial slot
  // that the SDK can no longer serve.
  if (!Sdk().IsInterstitialReady() && GetAdState("", AdData::TYPE_INTERSTITIAL) == AdData::STATE_LOADED)
    SetAdEmpty("", AdData::TYPE_INTERSTITIAL);
}

void IronSourceWrapper::RewardedVideoAdShowFailedEvent(const platform::ironsource::IronSourceError&) {
  DebugLog("Event failed to show video ad");
  SetAdFailedToLoad("", AdData::TYPE_VIDEO);
  AdCompleted(false);
}

void IronSourceWrapper::RewardedVideoAdLoadFailedEvent(const platform::ironsource::IronSourceError& error) {
  DebugLog("Event video ad failed loading\nReason: " + error.getDescription());
  SetAdFailedToLoad("", AdData::TYPE_VIDEO);
}

void IronSourceWrapper::RewardedVideoAvailabilityChangedEvent(bool available) {
  // Losing availability leaves the slot as it is. A slot that is still marked loaded is corrected
  // when ShowAd asks the SDK, or when an interstitial closes.
  if (!available) return;
  DebugLog("Event video ad loaded");
  SetAdLoaded("", AdData::TYPE_VIDEO);
  TrackEvent(EVENT_LOADED, location_showing.get(), AdData::TYPE_VIDEO);
}

// --- Banners -----------------------------------------------------------------------------------------

void IronSourceWrapper::BannerAdLoadedEvent() {
  DebugLog("Event banner ad loaded");
  // Unlike the two full-screen formats, a loaded banner changes its slot without sending a loaded
  // event.
  SetAdLoaded("", AdData::TYPE_BANNER);
}

void IronSourceWrapper::BannerAdLoadFailedEvent(const platform::ironsource::IronSourceError&) {
  DebugLog("Event failed to load banner ad");
  SetAdFailedToLoad("", AdData::TYPE_BANNER);
}

void IronSourceWrapper::BannerAdClickedEvent() {
  DebugLog("Event banner ad clicked");
  TrackEvent(EVENT_CLICK, location_showing.get(), AdData::TYPE_BANNER);
}

// Only logged: banners have no Show record and start no fallback, so their appearance is not
// tracked as a show here.
void IronSourceWrapper::BannerAdScreenPresentedEvent() { DebugLog("Event banner ad shown"); }
void IronSourceWrapper::BannerAdScreenDismissedEvent() { DebugLog("Event banner ad closed"); }
void IronSourceWrapper::BannerAdLeftApplicationEvent() { DebugLog("Event banner ad left application"); }

// The segment name is used for the log alone; nothing in this class depends on which one the SDK
// assigns.
void IronSourceWrapper::SegmentReceivedEvent(const std::string& segment) {
  DebugLog("user's segment is '" + segment + "'");
}

}  // namespace Pipwick
