/*
 * Adapts the PipAds client to the common ad service: settings go down once at Init, loads and
 * shows are routed by ad type, and the library's answers come back as events that move the slots
 * and the service state on. Event handlers are attached only after the library has been started. A
 * show empties slots and sets the showing state first; the opened, completed and closed events
 * that follow share the completed flag to report how it ended. Panels leave the service state
 * alone and use panel_show_pending_ to recognise a failed show.
 */
#include "ads/pip_ads/pip_ads_wrapper.h"

#include <stdexcept>

#include "ads/panel_ad_controller.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/services.h"
#include "foundation/app_config.h"
#include "foundation/saved_data.h"
#include "foundation/sdk_debug.h"

namespace Pipwick {
namespace {

// Shared by all wrappers and reached through static methods, so analytics and subscribers can be
// registered before a wrapper is built.
struct WrapperState {
  std::shared_ptr<ISubscriptionPipAdsAnalytics> analytics;
  PipAdsWrapper::ConversionModelEvent conversionModelUpdated;
};

// Built on first use, so static initializers can reach it whatever order they run in.
WrapperState& S() {
  static WrapperState state;
  return state;
}

// A process reset drops the analytics object and the subscribers together; whoever needs them must
// register again.
engine::ProcessState::Registrar reset("Pipwick::PipAdsWrapper", [] { S() = WrapperState{}; }, 100);

void Debug(const std::string& line) { SDKDebug::Log(SDKDebug::ServiceName::PipAds, line); }

// Looks the instance up at each call, so no pointer is kept to a scene object. A missing client
// becomes an exception, which LoadAd and ShowAd turn into a failed result and Init passes on.
PipAds& Client() {
  PipAds* client = PipAds::instance();
  if (!client) throw std::runtime_error("the PipAds client object does not exist");
  return *client;
}

// A slot's load state as it was before a show emptied it.
struct SlotSnapshot {
  AdData* slot;
  int state;
  int attempt;
  double preload_timeout;
};

}  // namespace


// Has to come before a wrapper is constructed: the constructor calls Init on the analytics, and an
// object set later is stored without that call.
void PipAdsWrapper::SetSubscriptionAnalytics(std::shared_ptr<ISubscriptionPipAdsAnalytics> analytics) {
  S().analytics = std::move(analytics);
}

PipAdsWrapper::ConversionModelEvent& PipAdsWrapper::ConversionModelUpdatedEvent() { return S().conversionModelUpdated; }

PipAdsWrapper::PipAdsWrapper() {
  service_id = SERVICE_PIPADS;
  if (S().analytics) S().analytics->Init();
}

PipAdsWrapper::~PipAdsWrapper() = default;

// The order matters. The client drops settings made before the bridge, so the bridge comes first;
// Init comes last and releases the filter and campaign calls that were waiting. A failure on the
// way is rethrown before any handler is attached or the service is enabled.
void PipAdsWrapper::Init() {
  SDKDebug::InitDebugService(SDKDebug::ServiceName::PipAds);
  // Without a configuration the default settings are sent, so the library still gets its values.
  const AppConfigSettings settings = AppConfig::settings.value_or(AppConfigSettings{});
  // An absent text goes down as an empty string; the client would pass a missing value on as null.
  auto text = [](const std::optional<std::string>& value) { return std::optional<std::string>(value.value_or("")); };
  try {
    PipAds& client = Client();
    client.InitNativeBridge();
    // Test mode for this service forces debug on; otherwise the configured flag decides.
    client.SetDebugMode(SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::PipAds) ? true
                                                                                      : settings.pip_ads_debug_enabled);
    client.SetCacheIdleTimeout(settings.pip_ads_cache_idle_timeout);
    client.SetCacheFailedTimeout(settings.pip_ads_cache_failed_timeout);
    client.SetCacheHandleTimeout(settings.pip_ads_cache_handle_timeout);
    client.SetConnectionSpeedLimit(settings.pip_ads_connection_speed_limit);
    client.SetConnectionTimeout(settings.pip_ads_connection_timeout);
    client.SetSpeedTestPacketUrl(text(settings.pip_ads_speed_test_packet_url));
    client.SetSpeedTestPacketSize(settings.pip_ads_speed_test_packet_size);
    client.SetVastUrl(text(settings.pip_ads_vast_url));
    client.SetCacheStaticLimit(settings.pip_ads_cache_static_limit);
    client.SetCacheVideoLimit(settings.pip_ads_cache_video_limit);
    client.SetCachePanelLimit(settings.pip_ads_cache_panel_limit);
    client.SetAutoCacheStaticState(settings.pip_ads_auto_cache_static_enabled);
    client.SetAutoCacheVideoState(settings.pip_ads_auto_cache_video_enabled);
    client.SetAutoCachePanelState(settings.pip_ads_auto_cache_panel_enabled);
    client.SetInstallTrackingUrl(text(settings.pip_ads_install_tracking_url));
    client.SetCloseableVideo(settings.pip_ads_closable_video_enabled);
    client.InterstitialVideoDuration(settings.pip_ads_video_interstitial_duration);
    client.SetSingularEnabled(settings.pip_ads_singular_enabled);
    client.SetCampaignCappingState(settings.pip_ads_capping_campaign_capping_enabled);
    client.SetCreativeCappingState(settings.pip_ads_capping_creative_capping_enabled);
    client.SetGameCappingState(settings.pip_ads_capping_game_capping_enabled);
    client.SetCampaignInRowCappingState(settings.pip_ads_campaigns_in_a_row_capping_enabled);
    client.SetCreativeInRowCappingState(settings.pip_ads_capping_creative_in_a_row_capping_enabled);
    client.SetGameInRowCappingState(settings.pip_ads_capping_game_in_a_row_capping_enabled);
    client.SetCampaignMaxLoadsCappingState(settings.pip_ads_capping_max_campaigns_per_session_capping_enabled);
    client.SetCreativeMaxLoadsCappingState(settings.pip_ads_capping_max_creatives_per_session_capping_enabled);
    client.SetGameMaxLoadsCappingState(settings.pip_ads_capping_max_game_per_session_capping_enabled);
    client.SetCampaignsCappedByAdType(settings.pip_ads_capping_campaigns_capped_by_ad_type);
    client.SetCreativeCappedByAdType(settings.pip_ads_capping_creatives_capped_by_ad_type);
    client.SetGamesCappedByAdType(settings.pip_ads_capping_games_by_ad_type);
    client.SetCampaignsInRowLimit(settings.pip_ads_capping_limit_campaigns_in_a_row);
    client.SetCreativeInRowLimit(settings.pip_ads_capping_limit_creatives_in_a_row);
    client.SetGameInRowLimit(settings.pip_ads_capping_limit_games_in_row);
    client.SetCappingPerCampaign(settings.pip_ads_capping_by_campaign_limit);
    client.SetCappingPerCreative(settings.pip_ads_capping_by_creative_limit);
    client.SetCappingPerGame(settings.pip_ads_capping_by_game_limit);
    if (!std::string(shared_data_name).empty()) client.initSharedData(shared_data_name);
    client.Init();
  } catch (...) {
    // The library will not start now: what waits for it must not wait forever.
    PipAds::AbandonStart();
    throw;
  }

// Ties each client event to the member function of the same name: OnPanelShow becomes a
// subscription whose handler calls OnPanelShow(e) on this wrapper. A new entry in PIP_ADS_EVENTS
// therefore needs a member of that name. The handlers capture this, so the subscriptions must not
// outlive the wrapper.
#define PIP_ADS_WRAPPER_SUBSCRIBE(name, id) \
  subscriptions_.Add(PipAds::name(), [this](const PipAdsEvent& e) { name(e); });
  PIP_ADS_EVENTS(PIP_ADS_WRAPPER_SUBSCRIBE)
#undef PIP_ADS_WRAPPER_SUBSCRIBE

  if (SavedData::first_run) Client().TrackInstall();
  Debug("PipAds: Initialization sucessful");
  Client().StartCoroutine(AddConsoleTab(CONSOLE_TAB_ATTEMPTS));
  // Set last, so an exception from a step above does not enable the service.
  state = STATE_ENABLED;
}

// Picks the client's load method by type and returns once the request is out; a later loaded or
// no-fill event settles the slot. A null ad or unknown type is refused, a slot that is not empty
// is left alone so that a running request is not repeated, and an exception becomes FAILED.
AdService::LoadResult PipAdsWrapper::LoadAd(const std::shared_ptr<AdData>& _ad,
                                            const AdPreferences* /*_ad_load_preferences*/) {
  try {
    if (!_ad) return LoadResult::REFUSED;
    if (_ad->state != AdData::STATE_EMPTY) return LoadResult::NOT_EMPTY;
    const std::string& type = _ad->type;
    void (PipAds::*load)() = nullptr;
    const char* line = nullptr;
    if (type == AdData::TYPE_INTERSTITIAL) {
      load = &PipAds::LoadInterstitial;
      line = "PipAds: Load interstitial ad";
    } else if (type == AdData::TYPE_INTERSTITIAL_VIDEO) {
      load = &PipAds::LoadInterstitialVideo;
      line = "PipAds: Load interstitial video ad";
    } else if (type == AdData::TYPE_VIDEO) {
      load = &PipAds::LoadRewardedVideo;
      line = "PipAds: Load video ad";
    } else if (type == AdData::TYPE_PLAYABLE) {
      load = &PipAds::LoadPlayable;
      line = "PipAds: Load playable ad";
    } else if (type == AdData::TYPE_PANEL) {
      load = &PipAds::LoadPanel;
      line = "PipAds: Load panel ad";
    } else {
      return LoadResult::REFUSED;
    }
    Debug(line);
    // Marked before the request, so the slot already counts as loading when the answer arrives.
    _ad->SetStartedLoading();
    (Client().*load)();
    return LoadResult::REQUESTED;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("PipAds LoadAd exception: ") + e.what());
    return LoadResult::FAILED;
  }
}

// True means a show was requested and the service is in its showing state. False covers a null ad,
// an unknown type and a failure, but also a panel whose request went out, so callers cannot read
// it as an error. Slots are emptied before the library is called and put back if the call throws.
bool PipAdsWrapper::ShowAd(const std::shared_ptr<AdData>& _ad) {
  // Taken before the base ShowAd runs, so a change of state made there is undone on failure too.
  const int state_before = state;
  std::vector<SlotSnapshot> emptied;
  // Empties every slot of `type` (the one slot `only`, when given), remembering how it was.
  auto empty = [&](const std::string& type, AdData* only) {
    for (auto& slot : ads) {
      if (!slot || slot->type != type || (only && slot.get() != only)) continue;
      emptied.push_back({slot.get(), slot->state, slot->attempt, slot->preload_timeout});
    }
    if (only) {
      only->SetEmpty();
    } else {
      SetAdEmpty("", type);
    }
  };
  try {
    AdService::ShowAd(_ad);
    if (!_ad) return false;
    const std::string& type = _ad->type;
    if (type == AdData::TYPE_INTERSTITIAL) {
      Debug("PipAds: Show interstitial ad");
      // An interstitial uses up just the slot being shown; other slots of its type keep their ads.
      empty(type, _ad.get());
      state = STATE_SHOWING_AD;
      Client().ShowInterstitial();
      return true;
    }
    if (type == AdData::TYPE_INTERSTITIAL_VIDEO || type == AdData::TYPE_VIDEO) {
      const bool rewarded = type == AdData::TYPE_VIDEO;
      Debug(rewarded ? "PipAds: Show video ad" : "PipAds: Show interstitial video ad");
      // A loaded video counts for both types, so showing either one uses up both. If one slot of
      // each type was loaded and the call below throws, emptied holds two snapshots and both slots
      // return to loaded.
      empty(AdData::TYPE_VIDEO, nullptr);
      empty(AdData::TYPE_INTERSTITIAL_VIDEO, nullptr);
      state = STATE_SHOWING_AD;
      if (rewarded) {
        Client().ShowRewardedVideo();
      } else {
        Client().ShowInterstitialVideo();
      }
      return true;
    }
    if (type == AdData::TYPE_PLAYABLE) {
      Debug("PipAds: Show playable ad");
      empty(type, nullptr);
      state = STATE_SHOWING_AD;
      Client().ShowPlayable();
      return true;
    }
    if (type == AdData::TYPE_PANEL) {
      Debug("PipAds: Show panel ad");
      // A panel sits beside the game: the service does not enter its showing state for it. The library
      // answers the request with "show" or "error"; the panel component hears of an error.
      Client().ShowPanel(true);
      // Stays set until the library answers with a show or an error, so OnPanelError knows that a
      // show is outstanding.
      panel_show_pending_ = true;
      return false;
    }
    return false;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("PipAds ShowAd exception: ") + e.what());
    // The null check is needed because the base ShowAd may throw before _ad has been looked at.
    if (_ad && _ad->type == AdData::TYPE_PANEL) PanelAdController::OnPanelShowFailed();
    // Nothing was shown: the service and its slots are as they were, at once, rather than held in the
    // showing state until the show lock lets go.
    state = state_before;
    // Backwards, so that if a slot was recorded twice its older snapshot is written last and wins.
    for (auto it = emptied.rbegin(); it != emptied.rend(); ++it) {
      it->slot->state = it->state;
      it->slot->attempt = it->attempt;
      it->slot->preload_timeout = it->preload_timeout;
    }
    return false;
  }
}

// Unlike loading and showing, this tolerates a missing client: the request is logged and nothing
// else happens.
void PipAdsWrapper::HidePanelAd(bool show_animation) {
  Debug("PipAds: Hide panel ad");
  if (PipAds* client = PipAds::instance()) client->HidePanel(show_animation);
}

void PipAdsWrapper::Update() { AdService::Update(); }

void PipAdsWrapper::Track(const char* event_type, const char* ad_type) {
  TrackEvent(event_type, location_showing.get(), ad_type, nullptr);
}

// A text containing TIMEOUT_ERROR anywhere, such as "TIMEOUT_ERROR: slow", is logged and goes no
// further. Other texts end the running show as not completed if the type matches: a playable error
// during a rewarded video leaves the video running.
void PipAdsWrapper::OnError(const char* ad_type, const std::string& log_line, const PipAdsEvent& event) {
  Debug(log_line + event.data);
  if (event.data.find("TIMEOUT_ERROR") != std::string::npos) return;
  // An error ends a show only when it is about the ad on screen (not, say, a load of another type that
  // failed meanwhile).
  if (state == STATE_SHOWING_AD && ad_showing && ad_showing->type == ad_type) AdCompleted(false);
}

// Interstitial.
void PipAdsWrapper::OnInterstitialLoaded(const PipAdsEvent&) {
  Debug("PipAds: Event interstitial ad loaded");
  SetAdLoaded("", AdData::TYPE_INTERSTITIAL);
  Track(EVENT_LOADED, AdData::TYPE_INTERSTITIAL);
}
void PipAdsWrapper::OnInterstitialOpened(const PipAdsEvent&) {
  Debug("PipAds: Event interstitial ad opened");
  AdStarted();
  // This type has no completed event, so opening it already counts as a full view and closing
  // reports it as completed.
  completed = true;
  Track(EVENT_SHOW, AdData::TYPE_INTERSTITIAL);
}
void PipAdsWrapper::OnInterstitialClicked(const PipAdsEvent&) {
  Debug("PipAds: Event interstitial ad clicked");
  Track(EVENT_CLICK, AdData::TYPE_INTERSTITIAL);
}
void PipAdsWrapper::OnInterstitialClosed(const PipAdsEvent&) {
  Debug("PipAds: Event interstitial ad closed");
  AdCompleted(completed);
  Track(EVENT_FINISHED, AdData::TYPE_INTERSTITIAL);
}
void PipAdsWrapper::OnInterstitialNoFill(const PipAdsEvent&) {
  Debug("PipAds: Event interstitial ad no fill");
  // LoadAd accepts only empty slots, so this is what lets the type be requested again.
  SetAdEmpty("", AdData::TYPE_INTERSTITIAL);
}
void PipAdsWrapper::OnInterstitialError(const PipAdsEvent& event) {
  OnError(AdData::TYPE_INTERSTITIAL, "PipAds: Event interstitial ad error with message: ", event);
}

// Interstitial video.
void PipAdsWrapper::OnInterstitialVideoLoaded(const PipAdsEvent&) {
  Debug("PipAds: Event interstitial video ad loaded");
  // A video loaded for one type can be shown as either, so both kinds of slot become loaded, while
  // tracking names only the type the event was for.
  SetAdLoaded("", AdData::TYPE_VIDEO);
  SetAdLoaded("", AdData::TYPE_INTERSTITIAL_VIDEO);
  Track(EVENT_LOADED, AdData::TYPE_INTERSTITIAL_VIDEO);
}
void PipAdsWrapper::OnInterstitialVideoOpened(const PipAdsEvent&) {
  Debug("PipAds: Event interstitial video ad opened");
  AdStarted();
  // Cleared at each opening, so an earlier completed show does not count for this one. Opened,
  // completed, closed reports true; opened, closed reports false.
  completed = false;
  Track(EVENT_SHOW, AdData::TYPE_INTERSTITIAL_VIDEO);
}
void PipAdsWrapper::OnInterstitialVideoClosed(const PipAdsEvent&) {
  Debug("PipAds: Event interstitial video ad closed");
  AdCompleted(completed);
  Track(EVENT_FINISHED, AdData::TYPE_INTERSTITIAL_VIDEO);
}
void PipAdsWrapper::OnInterstitialVideoCompleted(const PipAdsEvent&) {
  Debug("PipAds: Event interstitial video ad completed");
  completed = true;
}
void PipAdsWrapper::OnInterstitialVideoClicked(const PipAdsEvent&) {
  Debug("PipAds: Event interstitial video ad clicked");
  Track(EVENT_CLICK, AdData::TYPE_INTERSTITIAL_VIDEO);
}
void PipAdsWrapper::OnInterstitialVideoNoFill(const PipAdsEvent&) {
  Debug("PipAds: Event interstitial video ad no fill");
  SetAdEmpty("", AdData::TYPE_INTERSTITIAL_VIDEO);
}
void PipAdsWrapper::OnInterstitialVideoError(const PipAdsEvent& event) {
  OnError(AdData::TYPE_INTERSTITIAL_VIDEO, "PipAds: Event interstitial video ad error with message: ", event);
}

// Rewarded video.
void PipAdsWrapper::OnRewardedVideoLoaded(const PipAdsEvent&) {
  Debug("PipAds: Event video ad loaded");
  SetAdLoaded("", AdData::TYPE_VIDEO);
  SetAdLoaded("", AdData::TYPE_INTERSTITIAL_VIDEO);
  Track(EVENT_LOADED, AdData::TYPE_VIDEO);
}
void PipAdsWrapper::OnRewardedVideoOpened(const PipAdsEvent&) {
  Debug("PipAds: Event video ad opened");
  AdStarted();
  completed = false;
  Track(EVENT_SHOW, AdData::TYPE_VIDEO);
}
void PipAdsWrapper::OnRewardedVideoClosed(const PipAdsEvent&) {
  Debug("PipAds: Event video ad closed");
  AdCompleted(completed);
  Track(EVENT_FINISHED, AdData::TYPE_VIDEO);
}
void PipAdsWrapper::OnRewardedVideoCompleted(const PipAdsEvent&) {
  Debug("PipAds: Event video ad completed");
  // Only remembered here; the result is reported when the closed event comes.
  completed = true;
}
void PipAdsWrapper::OnRewardedVideoClicked(const PipAdsEvent&) {
  Debug("PipAds: Event video ad clicked");
  Track(EVENT_CLICK, AdData::TYPE_VIDEO);
}
void PipAdsWrapper::OnRewardedVideoNoFill(const PipAdsEvent&) {
  Debug("PipAds: Event video ad no fill");
  SetAdEmpty("", AdData::TYPE_VIDEO);
}
void PipAdsWrapper::OnRewardedVideoError(const PipAdsEvent& event) {
  OnError(AdData::TYPE_VIDEO, "PipAds: Event video ad error with message: ", event);
}

// Playable.
void PipAdsWrapper::OnPlayableLoaded(const PipAdsEvent&) {
  Debug("PipAds: Event playable ad loaded");
  // Unlike the two video types, playables fill only slots of their own type.
  SetAdLoaded("", AdData::TYPE_PLAYABLE);
  Track(EVENT_LOADED, AdData::TYPE_PLAYABLE);
}
void PipAdsWrapper::OnPlayableOpened(const PipAdsEvent&) {
  Debug("PipAds: Event playable ad opened");
  AdStarted();
  completed = false;
  Track(EVENT_SHOW, AdData::TYPE_PLAYABLE);
}
void PipAdsWrapper::OnPlayableClosed(const PipAdsEvent&) {
  Debug("PipAds: Event playable ad closed");
  AdCompleted(completed);
  Track(EVENT_FINISHED, AdData::TYPE_PLAYABLE);
}
void PipAdsWrapper::OnPlayableCompleted(const PipAdsEvent&) {
  Debug("PipAds: Event playable ad completed");
  completed = true;
}
void PipAdsWrapper::OnPlayableClicked(const PipAdsEvent&) {
  Debug("PipAds: Event playable ad clicked");
  Track(EVENT_CLICK, AdData::TYPE_PLAYABLE);
}
void PipAdsWrapper::OnPlayableNoFill(const PipAdsEvent&) {
  Debug("PipAds: Event playable ad no fill");
  SetAdEmpty("", AdData::TYPE_PLAYABLE);
}
void PipAdsWrapper::OnPlayableError(const PipAdsEvent& event) {
  OnError(AdData::TYPE_PLAYABLE, "PipAds: Event playable ad error with message: ", event);
}

// Panel.
void PipAdsWrapper::OnPanelLoaded(const PipAdsEvent&) {
  Debug("PipAds: Event panel ad loaded");
  SetAdLoaded("", AdData::TYPE_PANEL);
  Track(EVENT_LOADED, AdData::TYPE_PANEL);
}
// AdStarted is not called: a panel does not put the service in its showing state, so there is no
// show to begin or complete.
void PipAdsWrapper::OnPanelShow(const PipAdsEvent&) {
  Debug("PipAds: Event panel ad show");
  // The request is answered, so a later panel error, from a load for example, is not taken for a
  // failed show.
  panel_show_pending_ = false;
  Track(EVENT_SHOW, AdData::TYPE_PANEL);
}
void PipAdsWrapper::OnPanelClick(const PipAdsEvent&) {
  Debug("PipAds: Event panel ad click");
  Track(EVENT_CLICK, AdData::TYPE_PANEL);
}
void PipAdsWrapper::OnPanelNoFill(const PipAdsEvent&) {
  Debug("PipAds: Event panel ad no fill");
  SetAdEmpty("", AdData::TYPE_PANEL);
}
void PipAdsWrapper::OnPanelError(const PipAdsEvent&) {
  Debug("PipAds: Event panel ad error");
  // The answer to a panel request: the panel is not on screen, and its component asks again.
  if (!panel_show_pending_) return;
  // Cleared before the controller is told, so a new panel request made from inside that call can
  // set the flag again and keep it.
  panel_show_pending_ = false;
  PanelAdController::OnPanelShowFailed();
}

// The event's own text is not used; the model is read from the client at this moment. Without a
// client, or when the library has no readable model, subscribers are still called, with an empty
// optional they must check.
void PipAdsWrapper::OnConversionModelUpdate(const PipAdsEvent&) {
  Debug("PipAds: Conversion model updated");
  if (ConversionModelUpdatedEvent().Empty()) return;
  PipAds* client = PipAds::instance();
  std::optional<ConversionModel> model = client ? client->GetConversionModel() : std::nullopt;
  ConversionModelUpdatedEvent().Invoke(model);
}

// Looks for the console once per attempt, a second apart, and gives up silently: with attempts at
// 3 and no console it ends after about three seconds. Zero or less does nothing.
engine::Routine PipAdsWrapper::AddConsoleTab(int attempts) {
  for (int n = attempts; n > 0; --n) {
    auto* console = engine::Services::Get<IConsoleTabs>("PipAdsWrapper::AddConsoleTab");
    if (!console || !console->ConsoleExists()) {
      co_await engine::WaitForSecondsRealtime(1.0);
      continue;
    }
    // The template loads in the background, looked at once per frame.
    co_await engine::NextFrame{};
    engine::Prefab tab = engine::Prefab::Load(CONSOLE_TAB_TEMPLATE);
    // A missing template ends the routine for good; the attempts are there for a console that has
    // not appeared yet.
    if (!tab) co_return;
    // Fetched again because the routine was suspended after the first lookup, and the service may
    // have gone meanwhile.
    console = engine::Services::Get<IConsoleTabs>("PipAdsWrapper::AddConsoleTab");
    if (!console) co_return;
    // Removing first keeps a repeated run from leaving two tabs of the same name.
    console->RemoveTab(CONSOLE_TAB_NAME);
    console->AddTab(CONSOLE_TAB_NAME, tab);
    co_return;
  }
}

}  // namespace Pipwick
