#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_data.h"
#include "ads/ad_location.h"
#include "ads/ad_preferences.h"
#include "ads/ad_service.h"
#include "engine/time.h"
#include "foundation/impression_data.h"

namespace Pipwick {

// What the manager calls in services built elsewhere, found through `engine::Services` (the games hub's
// rewarded-ads switch is `IGamesHub`). A missing one is logged once and does nothing.

/// Impression analytics of every tracked ad event. Provided by `AnalyticsHelper`.
class IAdImpressionTracker {
 public:
  static constexpr const char* SERVICE_NAME = "AdImpressionTracker";
  virtual ~IAdImpressionTracker() = default;
  /// Title, event, placement or null, type, impression data or null.
  virtual void TrackAdImpressions(const std::string& title, const std::string& event, const AdLocation* location,
                                  const std::string& type, const ImpressionData* impression_data) = 0;
};

/// The developer console's ads tab. Provided by the console while it exists.
class IAdsConsole {
 public:
  static constexpr const char* SERVICE_NAME = "AdsConsole";
  virtual ~IAdsConsole() = default;
  /// The last-ad information (network title, ad type, completed).
  virtual void UpdateLastAdInfo(const std::string& title, const std::string& type, bool completed) = 0;
  /// Shows the privacy settings again.
  virtual void RefreshAdsInfo() = 0;
};

/// The ad manager: process-wide static state of the SDK. Game code asks it for an ad at a named location
/// and either passes a completion callback or polls `state` and then reads `ad_completed`; it never talks
/// to a network. The manager reads the ad part of the app configuration, creates one service per enabled
/// network that this build knows (the registry below), keeps every distinct slot preloaded with a growing
/// back-off, decides per location whether an ad may be shown now, picks the network of each show and
/// reports the end of the ad. It also holds the user's privacy settings that the network services read.
///
/// The SDK root calls `Init` once during its start-up, `Update` once per frame and `OnApllicationPause`
/// on every pause change. Main thread only.
///
/// The request contract: `ShowAd` true means an ad has started, and the callback (when one is passed)
/// runs exactly once, with the completion result, when it ends; false means nothing was shown and the
/// callback is dropped, never called. The caller grants its own reward.
class AdServices {
 public:
  using OnAdFinished = std::function<void(bool _success)>;

  static constexpr int STATE_DISABLED = 0;
  static constexpr int STATE_LOADING_CONFIG = 1;
  static constexpr int STATE_WAITING_FOR_PRIVACY_SETTINGS = 2;
  static constexpr int STATE_ENABLED = 3;
  static constexpr int STATE_SHOWING_AD = 4;

  /// Seconds of running frames after which a show that never ended is released.
  static constexpr float SHOWING_STATE_TIMEOUT = 60;

  // Saved keys of the privacy settings (flags as 0/1).
  static constexpr const char* KEY_AGE_OVER_KIDS_PROTECTION_LIMIT = "age_over_kids_protection_limit";
  static constexpr const char* KEY_GAVE_CONSENT_TO_COLLECT_DATA = "gave_consent_to_collect_data";
  static constexpr const char* KEY_AGE_PRIVACY = "age_privacy";
  static constexpr const char* KEY_PRIVACY_SETTINGS_COLLECTED = "privacy_settings_collected";

  static inline int state = STATE_DISABLED;
  /// Every distinct slot (network id, key, type), each bound to its service.
  static inline std::vector<std::shared_ptr<AdData>> unique_ads;
  /// The created network services, in configuration order; they live until the process ends.
  static inline std::vector<std::unique_ptr<AdService>> ad_services;
  /// Every enabled placement of the configuration, in configuration order.
  static inline std::vector<std::shared_ptr<AdLocation>> ad_locations;
  /// The network priority list per ad type; ad selection consumes it, one entry per show.
  static inline std::map<std::string, std::vector<int>> ad_priorities;
  /// Banner preferences handed to every load request; absent unless set.
  static inline std::optional<AdPreferences> ad_load_preferences;
  /// The service of the current show; null between shows.
  static inline AdService* active_service = nullptr;
  /// Forced-ad timers (seconds): forced locations may show only while they are below 0.
  static inline double forced_ads_timeout = 0;
  static inline double forced_location_branch_end_timeout = 0;
  static inline int next_ad_delay = 90;
  static inline int forced_location_delay = 600;
  /// Completion result of the last ad that ended.
  static inline bool ad_completed = false;
  /// Shows in this run, counted by the services; never saved.
  static inline int interstitials_shown = 0;
  static inline int interstitial_videos_shown = 0;
  static inline int rewarded_videos_shown = 0;
  static inline int total_shown = 0;
  /// Privacy settings: older than the kids-protection limit (selects the networks' keys for older users
  /// and only networks that allow them), consent to data collection, the reported age.
  static inline bool age_over_kids_protection_limit = false;
  static inline bool consent_to_collect_data = false;
  static inline int user_age = 1;
  static inline bool ad_services_initialized = false;
  static inline bool allow_to_change_privacy_settings = false;
  static inline bool is_privacy_settings_collected = false;
  static inline bool is_privacy_init_locked = false;
  /// The showing watchdog.
  static inline float adShowingStateTimer = 0;
  /// Wall-clock start of the current show.
  static inline engine::DateTime start_show_ad;
  /// The pending completion callback of the current show.
  static inline OnAdFinished m_onAdFinishedCallback;

  // --- Network services by id ------------------------------------------------------------------------
  using ServiceFactory = std::function<std::unique_ptr<AdService>()>;
  /// The network name of an id ("IronSource" for 7); null for an id without a name.
  static const char* GetServiceName(int ad_network_id);
  /// The class name a network's service registers under: "Pipwick." + name + "Wrapper"; empty for an id
  /// without a name.
  static std::string GetServiceClassName(int ad_network_id);
  /// Registers the service class of a network (a later registration of the same name replaces it).
  static void RegisterServiceClass(const std::string& class_name, ServiceFactory factory);
  template <class T>
  static void RegisterServiceClass(const std::string& class_name) {
    RegisterServiceClass(class_name, [] { return std::make_unique<T>(); });
  }
  /// Whether an id leads to a registered service class.
  static bool HasServiceClass(int ad_network_id);
  /// A new service for the id, or null when the id has no name or the name no class.
  static std::unique_ptr<AdService> CreateService(int ad_network_id);

  // --- Driven by the SDK root ------------------------------------------------------------------------
  /// Forced-ad timers at their defaults, the saved privacy settings, then waiting for the configuration.
  static void Init();
  /// The frame step: forced-ad timers, listener volume, the services' frame steps, the showing watchdog,
  /// then by state: reading the configuration, preloading, or ending a show.
  static void Update();
  /// Forwards the pause to every service; pausing during a show writes an event-log entry.
  static void OnApllicationPause(bool _paused);
  /// Fills the SDK root's slots and provides the play-time analytics' ad count (`IAdsShownCount`). Called when the library registers.
  static void RegisterWithRoot();

  /// Reads the ad part of the configuration: privacy overrides, priorities, services, placements, slots
  /// and timers. Run by the frame step; reading again reuses known services and slots and rebuilds the
  /// placements and every service's slot list, so nothing is listed twice.
  static void ReadAppConfig();

  // --- For game code ---------------------------------------------------------------------------------
  static bool ShowAd(const AdLocationKeyword& _location, OnAdFinished _onAdFinishedCallback = {});
  static bool CanShowAd(const AdLocationKeyword& _location);
  /// The placements of the keyword that could show now, in the order they are tried: loaded slots of
  /// enabled services whose type is switched on, by priority, then the fill-rate draw and the network
  /// priority list.
  static std::vector<std::shared_ptr<AdLocation>> SelectLocations(const AdLocationKeyword& _location);
  /// Whether to offer rewarded ads at all: false when ads are off, the configuration or the hub switches
  /// rewarded ads off, or no service has started.
  static bool RewardedAdsEnabled();
  static void HidePanelAd(bool show_animation);
  static void HideBannerAd();
  static void SetAdLoadPreferences(const AdPreferences& _ad_load_preferences);
  static bool CanShowForcedAd(const std::string& _location);
  static void ResetForcedAdTimeout();
  static void ResetForcedLocationBranchEndTimeout();
  /// Debug text of the slots of "between_scenes" and "movie_theater".
  static std::string GetAdsLog();
  static std::string GetAdsLogForLocation(const std::string& _location);
  static void SetupTestAds() {}

  // --- For a host that collects age and consent itself ----------------------------------------------
  static void WaitForPrivacySettings(bool _lock_privacy_init);
  static void UnlockPrivacyInit() { is_privacy_init_locked = false; }
  static void SetAgeOverKidsProtectionLimit(bool _value);
  static void SetDataCollectionConsent(bool _value);
  static void SetUserAge(int _age);
  static void PrivacySettingsCollected();

 private:
  static void ReadServices();
  static void ReadPlacements();
  static void BindSlots();
  static void Preload(double dt);
  static void EndShow();
};

}  // namespace Pipwick
