#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/pip_ads/ad_offset.h"
#include "ads/pip_ads/conversion_model.h"
#include "ads/pip_ads/pip_ads_android.h"
#include "ads/pip_ads/pip_ads_event.h"
#include "ads/pip_ads/pip_ads_task.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/messages.h"

namespace Pipwick {

/// The client of the maker's own Android ad library: starts it, passes its settings and ad requests on,
/// offers the filter and target-campaign operations, and turns the library's messages into events.
///
/// One component on a scene object that survives scene loads (the library addresses its messages to that
/// object's name); its state is process-wide. Main thread only.
///
/// Start-up, as the own network's service runs it: `InitNativeBridge` (Java handles, receivers), the
/// settings, then `Init` (once). Load, show and panel requests do nothing before `Init` and are not
/// remembered. The filter and campaign operations wait for `Init` without blocking and then reach the
/// library on the main thread, in the order they were made; made after `Init`, they run at once. When the
/// start-up fails (`AbandonStart`), the operations waiting so far give up, and so does every one made
/// later (until an `Init` succeeds): the getters finish at once with an empty answer, the others are
/// dropped with a log line.
class PipAds : public engine::Component, public engine::MessageReceiver {
 public:
  using Event = engine::Event<const PipAdsEvent&>;

  /// The first live component; nullptr before one was created.
  static PipAds* instance();
  /// The bridge object, made when the client's state is first used.
  static PipAdsAndroid& pipAds();
  static bool is_initialized();
  /// Whether `Init` has released the waiting operations.
  static bool initialization_completed();

  /// The offset of every later panel show; starts as `AdOffset::GetDefault()`.
  static void SetPanelOffset(AdOffset offset);
  static AdOffset panel_offset();

  void Awake() override;

  // Start-up.
  /// Reads the activity and its context, gets the library's bridge object and registers the receivers
  /// under this client's scene-object name. A Java failure is thrown to the caller, after the waiting
  /// operations gave up.
  void InitNativeBridge();
  /// Starts the library once: `init`, then `is_initialized`, then the waiting operations run.
  void Init();
  /// The start-up failed before `Init`: the operations waiting so far, and those made later, give up (see
  /// the class comment).
  static void AbandonStart();
  /// Nothing on Android.
  void TrackInstall() {}
  void initSharedData(const std::string& /*suite_name*/) {}

  // Settings (no gate; each needs the bridge object).
  void SetDebugMode(bool enabled) { pipAds().SetDebugMode(enabled); }
  void SetCacheIdleTimeout(int v) { pipAds().SetCacheIdleTimeout(v); }
  void SetCacheFailedTimeout(int v) { pipAds().SetCacheFailedTimeout(v); }
  void SetCacheHandleTimeout(int v) { pipAds().SetCacheHandleTimeout(v); }
  void SetConnectionSpeedLimit(int v) { pipAds().SetConnectionSpeedLimit(v); }
  void SetConnectionTimeout(int v) { pipAds().SetConnectionTimeout(v); }
  void SetSpeedTestPacketUrl(const std::optional<std::string>& v) { pipAds().SetSpeedTestPacketUrl(v); }
  void SetSpeedTestPacketSize(int v) { pipAds().SetSpeedTestPacketSize(v); }
  void SetVastUrl(const std::optional<std::string>& v) { pipAds().SetVastUrl(v); }
  void SetCacheStaticLimit(int v) { pipAds().SetCacheStaticLimit(v); }
  void SetCacheVideoLimit(int v) { pipAds().SetCacheVideoLimit(v); }
  void SetCachePanelLimit(int v) { pipAds().SetCachePanelLimit(v); }
  void SetAutoCacheStaticState(bool v) { pipAds().SetAutoCacheStaticState(v); }
  void SetAutoCacheVideoState(bool v) { pipAds().SetAutoCacheVideoState(v); }
  void SetAutoCachePanelState(bool v) { pipAds().SetAutoCachePanelState(v); }
  void SetInstallTrackingUrl(const std::optional<std::string>& v) { pipAds().SetInstallTrackingUrl(v); }
  void SetCloseableVideo(bool v) { pipAds().SetCloseableVideo(v); }
  void InterstitialVideoDuration(int v) { pipAds().InterstitialVideoDuration(v); }
  void SetSingularEnabled(bool v) { pipAds().SetSingularEnabled(v); }
  void SetCampaignCappingState(bool v) { pipAds().SetCampaignCappingState(v); }
  void SetCreativeCappingState(bool v) { pipAds().SetCreativeCappingState(v); }
  void SetGameCappingState(bool v) { pipAds().SetGameCappingState(v); }
  void SetCampaignInRowCappingState(bool v) { pipAds().SetCampaignInRowCappingState(v); }
  void SetCreativeInRowCappingState(bool v) { pipAds().SetCreativeInRowCappingState(v); }
  void SetGameInRowCappingState(bool v) { pipAds().SetGameInRowCappingState(v); }
  void SetCampaignMaxLoadsCappingState(bool v) { pipAds().SetCampaignMaxLoadsCappingState(v); }
  void SetCreativeMaxLoadsCappingState(bool v) { pipAds().SetCreativeMaxLoadsCappingState(v); }
  void SetGameMaxLoadsCappingState(bool v) { pipAds().SetGameMaxLoadsCappingState(v); }
  void SetCampaignsCappedByAdType(bool v) { pipAds().SetCampaignsCappedByAdType(v); }
  void SetCreativeCappedByAdType(bool v) { pipAds().SetCreativeCappedByAdType(v); }
  void SetGamesCappedByAdType(bool v) { pipAds().SetGamesCappedByAdType(v); }
  void SetCampaignsInRowLimit(int v) { pipAds().SetCampaignsInRowLimit(v); }
  void SetCreativeInRowLimit(int v) { pipAds().SetCreativeInRowLimit(v); }
  void SetGameInRowLimit(int v) { pipAds().SetGameInRowLimit(v); }
  void SetCappingPerCampaign(int v) { pipAds().SetCappingPerCampaign(v); }
  void SetCappingPerCreative(int v) { pipAds().SetCappingPerCreative(v); }
  void SetCappingPerGame(int v) { pipAds().SetCappingPerGame(v); }

  // Ads (nothing before `Init`).
  void LoadInterstitial();
  void ShowInterstitial();
  void LoadInterstitialVideo();
  void ShowInterstitialVideo();
  void LoadRewardedVideo();
  void ShowRewardedVideo();
  void LoadPlayable();
  void ShowPlayable();
  void LoadPanel();
  /// Shows the panel at `panel_offset`.
  void ShowPanel(bool animated);
  void HidePanel(bool animated);

  // Filters and the target campaign (they wait for `Init`).
  static void AddFilter(const std::string& filter);
  static void RemoveFilter(const std::string& filter);
  static void SetTargetAdCampaign(const std::string& campaign_id);
  /// The library's filters; empty when it answers null. Fails with the Java failure of the call.
  static PipAdsTaskHandle<std::vector<std::string>> GetFilters();
  /// The library's target campaign; "" when it answers null.
  static PipAdsTaskHandle<std::string> GetTargetAdCampaign();

  /// The library's current conversion model, read afresh; nullopt without a bridge object or when its
  /// text cannot be read. A Java failure of the call is thrown.
  std::optional<ConversionModel> GetConversionModel();
  void Print(const std::string& tag, const std::string& message) { pipAds().Print(tag, message); }

  // The library's events, raised by the receivers below; subscribers run in subscription order.
#define PIP_ADS_DECLARE_EVENT(name, id) static Event& name();
  PIP_ADS_EVENTS(PIP_ADS_DECLARE_EVENT)
#undef PIP_ADS_DECLARE_EVENT

  // Receivers of the library's messages: each raises its event with a new record when the event has
  // subscribers, and drops the message otherwise.
#define PIP_ADS_DECLARE_RECEIVER(name, id) void name##Callback(const std::string& data);
  PIP_ADS_EVENTS(PIP_ADS_DECLARE_RECEIVER)
#undef PIP_ADS_DECLARE_RECEIVER

  bool ReceiveMessage(const std::string& method, const std::string& argument) override;
};

}  // namespace Pipwick
