#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_service.h"
#include "ads/pip_ads/conversion_model.h"
#include "ads/pip_ads/pip_ads.h"
#include "engine/content.h"
#include "engine/subscriptions.h"
#include "engine/routine.h"

namespace Pipwick {

/// The games hub's funnel analytics, as the own network's service starts it: the hub implements it and
/// registers it with `PipAdsWrapper::SetSubscriptionAnalytics`. `Init` subscribes to
/// `ConversionModelUpdatedEvent` and adds the hub's ad filter through `PipAds::AddFilter`.
class ISubscriptionPipAdsAnalytics {
 public:
  virtual ~ISubscriptionPipAdsAnalytics() = default;
  virtual void Init() = 0;
};

/// The developer console's tabs, found through `engine::Services`: provided by the console. Without it the
/// network's tab is not added.
class IConsoleTabs {
 public:
  static constexpr const char* SERVICE_NAME = "ConsoleTabs";
  virtual ~IConsoleTabs() = default;
  virtual bool ConsoleExists() const = 0;
  virtual void RemoveTab(const std::string& name) = 0;
  virtual void AddTab(const std::string& name, const engine::Prefab& tab) = 0;
};

/// The ad service of the maker's own network (id 17). The ad manager makes it when the configuration
/// enables the network and drives it like every service. `Init` starts the client `PipAds` with the
/// network's settings of the app configuration; loads and shows of the five ad types that the network
/// serves ("interstitial", "interstitial_video", "video", "playable", "panel") go to the client; the
/// client's events become slot states, show starts and ends and tracking calls. Every client call names
/// an ad type only, so every event addresses all slots of its type. Main thread only.
///
/// A show's result: an interstitial counts as completed once it opened; an interstitial video, a rewarded
/// video or a playable only after its completed event. Each show starts as not completed. An error event
/// whose text does not contain "TIMEOUT_ERROR" ends the show in progress as not completed, but only when it
/// names the type of ad being shown. A show request that fails leaves the service and its slots as they
/// were before it. A panel request that fails (at once, or answered by the library's panel error) is
/// reported to the promo panel (`PanelAdController::OnPanelShowFailed`), which asks again.
class PipAdsWrapper : public AdService {
 public:
  static constexpr const char* shared_data_name = "group.com.pipwick.shared";
  /// The packaged template of the network's developer-console tab.
  static constexpr const char* CONSOLE_TAB_TEMPLATE = "DebugConsole_ContentPipAds";
  static constexpr const char* CONSOLE_TAB_NAME = "PipAds";
  static constexpr int CONSOLE_TAB_ATTEMPTS = 5;

  /// Registers the hub's funnel analytics, which every later service starts from its constructor.
  static void SetSubscriptionAnalytics(std::shared_ptr<ISubscriptionPipAdsAnalytics> analytics);

  /// Raised with the library's current model (nullopt when it has none that reads) on each
  /// conversion-model update of the library.
  using ConversionModelEvent = engine::Event<const std::optional<ConversionModel>&>;
  static ConversionModelEvent& ConversionModelUpdatedEvent();

  /// Network id 17, not completed; starts the hub's funnel analytics when the hub registered it.
  PipAdsWrapper();
  ~PipAdsWrapper() override;


  /// Starts the client and subscribes to its events; the service is enabled at the end. A failure of the
  /// client's start-up (no client object, no library, a Java failure) is thrown, and the service stays
  /// disabled.
  void Init() override;
  /// `REQUESTED` when a load of the slot's type was asked of the client; `NOT_EMPTY` for a slot that is
  /// loading or loaded, `REFUSED` for a type the network does not serve, `FAILED` on a failure (logged).
  LoadResult LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* _ad_load_preferences) override;
  /// True when an ad was asked to show and the service entered its showing state; a panel is shown but
  /// answers false.
  bool ShowAd(const std::shared_ptr<AdData>& _ad) override;
  void HidePanelAd(bool show_animation) override;
  void Update() override;

  // The client's events.
#define PIP_ADS_WRAPPER_HANDLER(name, id) void name(const PipAdsEvent& event);
  PIP_ADS_EVENTS(PIP_ADS_WRAPPER_HANDLER)
#undef PIP_ADS_WRAPPER_HANDLER

 private:
  void Track(const char* event_type, const char* ad_type);
  void OnError(const char* ad_type, const std::string& log_line, const PipAdsEvent& event);
  static engine::Routine AddConsoleTab(int attempts);

  // Removed with the service; a no-op for a client state that went first.
  engine::Subscriptions subscriptions_;
  /// A panel was asked for and the library has not answered yet.
  bool panel_show_pending_ = false;
};

}  // namespace Pipwick
