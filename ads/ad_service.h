#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_data.h"
#include "ads/ad_location.h"
#include "ads/ad_preferences.h"
#include "engine/time.h"
#include "foundation/app_config_data.h"
#include "foundation/impression_data.h"

namespace Pipwick {

/// Base of one ad network's service. The ad manager holds one instance per configured network and drives
/// it only through the virtual operations below; a network's service turns them into calls of its SDK and
/// reports the SDK's answers back through the slot setters, `AdStarted`, `AdCompleted` and `TrackEvent`.
/// Main thread only.
///
/// A subclass's constructor sets `service_id`. `SetData` picks the keys of the configuration record,
/// `Init` starts the SDK and sets `STATE_ENABLED` when the service may be used, `LoadAd` refuses (false) a
/// slot that is not empty and otherwise asks the SDK and calls `SetStartedLoading` on the slot (its answer
/// is a `LoadResult`: the manager counts the failed attempt of a refused or failed request), `ShowAd`
/// calls the base first and returns true (after setting `STATE_SHOWING_AD`) only when the SDK started an
/// ad, `Update` calls the base first. Operations may throw; the manager logs the failure and goes on.
class AdService {
 public:
  static constexpr int STATE_DISABLED = 0;
  static constexpr int STATE_ENABLED = 1;
  static constexpr int STATE_SHOWING_AD = 2;

  static constexpr int SERVICE_CHARTBOOST = 1;
  static constexpr int SERVICE_INMOBI = 2;
  static constexpr int SERVICE_SUPER_AWESOME = 3;
  static constexpr int SERVICE_KIDOZ = 4;
  static constexpr int SERVICE_AD_MOB = 5;
  static constexpr int SERVICE_APP_LOVIN = 6;
  static constexpr int SERVICE_IRONSOURCE = 7;
  static constexpr int SERVICE_FYBER = 8;
  static constexpr int SERVICE_AERSERV = 9;
  static constexpr int SERVICE_AD_COLONY = 10;
  static constexpr int SERVICE_HEYZAP = 11;
  static constexpr int SERVICE_OGURY = 12;
  static constexpr int SERVICE_FLYMOB = 13;
  static constexpr int SERVICE_REVMOB = 14;
  static constexpr int SERVICE_VUNGLE = 15;
  static constexpr int SERVICE_ENGINE = 16;
  static constexpr int SERVICE_PIPADS = 17;
  static constexpr int SERVICE_POPJAM = 18;
  static constexpr int SERVICE_PLAYABLE = 19;
  static constexpr int SERVICE_STARTAPP = 20;
  static constexpr int SERVICE_HUAWEI = 21;
  static constexpr int SERVICE_ADDAPPTR = 22;
  static constexpr int SERVICE_MINTEGRAL = 23;
  static constexpr int SERVICE_ODEEO_PLAYON = 24;
  static constexpr int SERVICE_PLAYWIRE = 25;
  static constexpr int SERVICE_FACEBOOK = 26;
  static constexpr int SERVICE_PANGLE = 27;
  static constexpr int SERVICE_NO_FILL = 28;
  static constexpr int SERVICE_ORGANIC = 29;
  static constexpr int SERVICE_AD_WORDS = 30;
  static constexpr int SERVICE_SANPCHAT = 31;
  static constexpr int SERVICE_LIFTOFF = 32;
  static constexpr int SERVICE_PIPADS_CUSTOM = 33;
  static constexpr int SERVICE_APPLE_SEARCH_ADS = 34;
  static constexpr int SERVICE_GOOGLE_ADS = 35;
  static constexpr int SERVICE_TEST_ADS = 100;

  static constexpr const char* EVENT_INITIALIZED = "initialized";
  static constexpr const char* EVENT_REQUEST = "request";
  static constexpr const char* EVENT_LOADED = "load";
  static constexpr const char* EVENT_SHOW = "show";
  static constexpr const char* EVENT_CLICK = "click";
  static constexpr const char* EVENT_FINISHED = "finished";

  /// What a service did with a load request. The manager counts one failed attempt of the slot (its
  /// back-off grows) for `REFUSED` and `FAILED`, and nothing else; a service never counts a refusal itself.
  enum class LoadResult {
    REQUESTED,  // the SDK was asked for an ad (the slot is loading) or already holds one (the slot is loaded)
    NOT_EMPTY,  // the slot is loading or loaded already: nothing was asked
    REFUSED,    // the service does not load this slot (a type it does not serve, a banner without preferences)
    FAILED,     // the request went wrong on the way (the SDK failed); logged by the service
  };

  /// Seconds of running frames after which a show without an end event is ended (the show lock).
  static constexpr float AD_FAILED_TIMEOUT_ANDROID = 5.0f;

  /// Disabled, no slots, the show lock at its full length. The base's `LogSDKVersions` runs here; a
  /// subclass that logs its SDK versions calls its own from its constructor.
  AdService();
  virtual ~AdService() = default;
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  int state = STATE_DISABLED;
  /// Network title from the configuration record; empty when the record has none.
  std::string title;
  int service_id = 0;
  /// The slots bound to this service by the manager, in binding order.
  std::vector<std::shared_ptr<AdData>> ads;
  /// Placement and slot of the current or last show.
  std::shared_ptr<AdLocation> location_showing;
  std::shared_ptr<AdData> ad_showing;
  /// The network reported that the current show's ad opened; cleared at every show start.
  bool ad_started = false;
  /// Whether the show in progress counts as watched so far, as the network's events say (an interstitial
  /// once it opened, a video once its end or reward came after its start). It belongs to one show: every
  /// show start clears it, so an event of an earlier show can never pay for this one. The network's
  /// close event hands it to `AdCompleted`.
  bool completed = false;
  /// Result of the current or last show; false from the start of each show until it ends.
  bool ad_completed = false;
  /// The show lock's remaining time.
  float ad_failed_timeout = AD_FAILED_TIMEOUT_ANDROID;
  int max_interstitial_attempts = -1;
  int max_interstitial_video_attempts = -1;
  int max_rewarded_video_attempts = -1;
  int max_panel_attempts = -1;
  int max_banner_attempts = -1;
  bool test_mode = false;
  /// Wall-clock start of the current or last show.
  engine::DateTime ad_show_start;

  /// Copies the title, the attempt limits and the test mode of the record; subclasses call it first and
  /// then pick their keys.
  virtual void SetData(const AppConfigAdNetwork& _data);
  virtual void LogSDKVersions() {}
  virtual void OnApplicationPause(bool /*_paused*/) {}
  virtual std::vector<std::string> GetVersions() { return {}; }
  virtual void Init() {}
  /// Base: `REQUESTED`, and nothing happens. `_ad_load_preferences` may be null.
  virtual LoadResult LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* _ad_load_preferences);
  virtual void HidePanelAd(bool /*show_animation*/) {}
  virtual void HideBannerAd() {}
  /// Base: the show bookkeeping (show lock armed, start time, slot and placement, the started and
  /// completion flags and the result cleared); true.
  virtual bool ShowAd(const std::shared_ptr<AdData>& _ad);
  /// Base: the show lock. In `STATE_SHOWING_AD` the capped unscaled frame time runs it down; at 0 the show
  /// ends as not completed (the reward-time rule of `AdCompleted` still applies), with an event-log error.
  virtual void Update();

  /// SDK events for the slots of `_type` (and of `_key`, unless it is empty: then every slot of the type).
  void SetAdLoaded(const std::string& _key, const std::string& _type);
  void SetAdEmpty(const std::string& _key, const std::string& _type);
  void SetAdFailedToLoad(const std::string& _key, const std::string& _type);
  /// State of the first matching slot; -1 when none matches.
  int GetAdState(const std::string& _key, const std::string& _type) const;

  /// Counts, analytics and the ad tracker call for one ad event. Nothing happens without an event, an ad
  /// type or a title, nor for "request" unless the configuration tracks requests. `_location` and
  /// `_impression_data` may be null. Every value in the tracker address is percent-encoded.
  void TrackEvent(const std::string& _event_type, const AdLocation* _location, const std::string& _ad_type,
                  const ImpressionData* _impression_data = nullptr);
  /// The ad manager's run counters: each "show" of an interstitial, interstitial video or rewarded video.
  void UpdateSessionAdStats(const std::string& _event_type, const std::string& _ad_type);
  /// The tracker address `TrackEvent` calls (before the stats tracker adds platform, bundle and version);
  /// empty when the configuration names no tracker.
  std::string TrackerLink(const std::string& _event_type, const AdLocation* _location, const std::string& _ad_type) const;

  void AdStarted() { ad_started = true; }
  /// Ends a show: enabled again; completed when the network says so or when the ad stayed open longer
  /// than the configuration's reward time.
  void AdCompleted(bool _completed);

 private:
  template <class Fn>
  void ForEachSlot(const std::string& key, const std::string& type, Fn fn) const;
};

}  // namespace Pipwick
