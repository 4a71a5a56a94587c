#pragma once

#include <string>

namespace Pipwick {

/// The client of the maker's own event log, a web service that takes one HTTP GET per entry. Installations
/// are sampled once (the number is kept in the save store), the entries of a run are capped, and the
/// configuration gives the address and the switches. Silent until a configuration has been applied
/// (`Init`). Every value of an entry's query is percent-encoded as a query component (commas stay as they
/// are), so no text can add or shadow a parameter. Requests are not awaited.
class QuillogWrapper {
 public:
  static constexpr const char* QUILLOG_TRACK_AMOUNT = "quillog_track_amount";

  static constexpr const char* LOG_CATEGORY_NONE = "none";
  static constexpr const char* LOG_CATEGORY_APP_CONFIG = "app_config";
  static constexpr const char* LOG_CATEGORY_ADS = "ads";

  static constexpr const char* LOG_OBJECT_NONE = "none";
  static constexpr const char* LOG_OBJECT_APP_CONFIG = "app_config";
  static constexpr const char* LOG_OBJECT_ADS_CHARTBOOST = "ads_chartboost";
  static constexpr const char* LOG_OBJECT_ADS_INMOBI = "ads_inmobi";
  static constexpr const char* LOG_OBJECT_ADS_SUPERAWESOME = "ads_superawesome";
  static constexpr const char* LOG_OBJECT_ADS_KIDOZ = "ads_kidoz";
  static constexpr const char* LOG_OBJECT_ADS_ADMOB = "ads_admob";
  static constexpr const char* LOG_OBJECT_ADS_APPLOVIN = "ads_applovin";
  static constexpr const char* LOG_OBJECT_ADS_IRONSOURCE = "ads_ironsource";
  static constexpr const char* LOG_OBJECT_ADS_FYBER = "ads_fyber";
  static constexpr const char* LOG_OBJECT_ADS_AERSERV = "ads_aerserv";
  static constexpr const char* LOG_OBJECT_ADS_AD_COLONY = "ads_ad_colony";
  static constexpr const char* LOG_OBJECT_ADS_HEYZAP = "ads_heyzap";
  static constexpr const char* LOG_OBJECT_ADS_OGURY = "ads_ogury";
  static constexpr const char* LOG_OBJECT_ADS_FLYMOB = "ads_flymob";
  static constexpr const char* LOG_OBJECT_ADS_REVMOB = "ads_revmob";
  static constexpr const char* LOG_OBJECT_ADS_VUNGLE = "ads_vungle";
  static constexpr const char* LOG_OBJECT_ADS_ENGINE_ADS = "ads_engine_ads";
  static constexpr const char* LOG_OBJECT_ADS_PIPWICK = "ads_pipwick";
  static constexpr const char* LOG_OBJECT_ADS_POPJAM = "ads_popjam";
  static constexpr const char* LOG_OBJECT_ADS_PLAYABLE = "ads_playable";
  static constexpr const char* LOG_OBJECT_ADS_STARTAPP = "ads_startapp";

  static constexpr const char* LOG_TYPE_NONE = "none";
  static constexpr const char* LOG_TYPE_ADS_FAILED_INIT = "ads_failed_init";
  static constexpr const char* LOG_TYPE_ADS_FAILED_LOAD = "ads_failed_load";
  static constexpr const char* LOG_TYPE_ADS_FAILED_SHOW = "ads_failed_show";
  static constexpr const char* LOG_TYPE_ADS_REMOVED_SHOW_LOCK = "ads_removed_show_lock";
  static constexpr const char* LOG_TYPE_CONFIG_LOADED = "config_loaded";
  static constexpr const char* LOG_TYPE_AD_SHOWN = "ads_shown";
  static constexpr const char* LOG_TYPE_AD_QUIT = "ads_exit_while_playing";
  static constexpr const char* LOG_TYPE_AD_LOADED = "ads_loaded";

  static inline std::string logging_url;
  static inline bool enabled = false;
  static inline int max_events_per_session = 3;
  static inline int events_logged = 0;
  static inline bool initialized = false;

  /// Takes the address, the cap and the switches from the applied configuration and this installation's
  /// sampling number (drawn and saved the first time). Nothing before a configuration has been applied.
  static void Init();
  /// `LogEvent`, except that entries of type "ads_loaded" are dropped.
  static void Log(const std::string& category, const std::string& object, const std::string& type,
                  const std::string& message, double value);
  /// `LogEvent` with the value 0.
  static void LogError(const std::string& category, const std::string& object, const std::string& type,
                       const std::string& message);
  /// One entry, when the log is initialised and enabled, has an address, and this run has sent fewer than
  /// `max_events_per_session` entries.
  static void LogEvent(const std::string& category, const std::string& object, const std::string& type,
                       const std::string& message, double value);
  /// The event-log object of an ad network id; "none" for an unknown id.
  static std::string GetAdNetworkObjectByServiceID(int ad_network_id);

  /// The entry's address (for `LogEvent`).
  static std::string EntryUrl(const std::string& category, const std::string& object, const std::string& type,
                              const std::string& message, double value);
};

}  // namespace Pipwick
