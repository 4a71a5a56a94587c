#pragma once

#include <memory>
#include <string>

namespace Pipwick {

class AdLocation;
class AdService;

/// One ad slot: a network's placement key for one ad type, with its load state and preload back-off. The
/// ad manager keeps exactly one slot per (network id, key, type) and binds it to the network's service;
/// the service reports its SDK's answers through the setters below.
class AdData {
 public:
  static constexpr const char* TYPE_INTERSTITIAL = "interstitial";
  static constexpr const char* TYPE_INTERSTITIAL_VIDEO = "interstitial_video";
  static constexpr const char* TYPE_STATIC = "static";
  static constexpr const char* TYPE_VIDEO = "video";  // the rewarded video
  static constexpr const char* TYPE_BANNER = "banner";
  static constexpr const char* TYPE_MORE_APPS = "more_apps";
  static constexpr const char* TYPE_PANEL = "panel";
  static constexpr const char* TYPE_PLAYABLE = "playable";

  static constexpr int STATE_EMPTY = 0;
  static constexpr int STATE_LOADING = 1;
  static constexpr int STATE_LOADED = 2;

  /// First step of the preload back-off, in seconds.
  static constexpr int DEFAULT_TIMEOUT_LENGHT = 3;
  /// Seconds a load may take before the manager counts it as failed.
  static constexpr double LOAD_TIMEOUT = 10;

  AdData(int _ad_network_id, std::string _key, std::string _key_no_comp, std::string _type,
         const std::shared_ptr<AdLocation>& _ad_location);

  int state = STATE_EMPTY;
  int ad_network_id = 0;
  /// The placement last bound to or chosen for this slot; the manager owns the placements.
  std::weak_ptr<AdLocation> ad_location;
  std::string key;          // the network's placement key for children
  std::string key_no_comp;  // the key for users over the kids-protection limit
  std::string type;
  /// Seconds until the manager may request a load again; while loading, the time left before the load
  /// counts as failed.
  double preload_timeout = 0;
  /// Unscaled engine time at which the current load started.
  double start_load_time = 0;
  /// The service that loads and shows this slot; services live until the process ends.
  AdService* ad_service = nullptr;
  /// Load attempts allowed, -1 = unlimited.
  int max_attempts = -1;
  /// Failed or used loads since the last success; -1 right after a success.
  int attempt = 0;

  /// Takes the attempt limit of this slot's type from its service; other types stay unlimited.
  void SetMaxAttempts();
  /// A load request went to the SDK: loading, with the load time-out.
  void SetStartedLoading();
  /// An ad is ready: loaded, attempts reset (the event log gets the load time).
  void SetLoaded();
  /// The ad was used or dropped, or the load failed: empty, with the next back-off step.
  void SetEmpty();
  void SetFailedToLoad();
  /// The preload back-off after `_iteration` failures: 0 for 0 or less, else 3 doubled `_iteration` - 1
  /// times (3, 6, 12, 24 ... seconds), held at the largest int instead of overflowing.
  static int GetTimeoutLenght(int _iteration);
  /// True while the slot may be requested again: unlimited, or fewer attempts than allowed.
  bool CanLoadAd() const;
};

}  // namespace Pipwick
