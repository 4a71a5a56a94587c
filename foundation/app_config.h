#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/http.h"
#include "foundation/app_config_data.h"

namespace Pipwick {

/// The remote configuration of this application: which ads run where and through which networks, the
/// SDK's switches and keys, sampling shares, the privacy-policy link, the hub addresses and the frame-time
/// cap. One JSON document per application and store, downloaded at start-up from the first of two hosts
/// that answers, cached on disk after it has been applied, and replaced by the cached copy or by the copy
/// packaged with the application when no host answers.
///
/// Process-wide static state: `Init` is called by the SDK root at start-up and `Update` by its frame step.
/// Readers use the static fields directly; `settings` is absent until a document has been applied, so a
/// reader tests `state` (or `settings`) first. Main thread only.
///
/// States: LOADING from the first request until the gate opens; LOADED for the rest of the run; FAILED when
/// hosts, cache and packaged copy all failed, until a new request starts 30 s later; DISABLED is never set.
/// The gate: after a document has been applied the state stays LOADING until the ad-quality start-up has
/// answered (successfully or not) or `AD_QUALITY_TIMEOUT` has passed; meanwhile a second document is
/// refused. A configuration is applied at most once per run.
class AppConfig {
 public:
  static constexpr int version = 1;
  static constexpr const char* PACKAGE_VERSION = "2021-02-25";
  /// Base addresses of the two configuration hosts (secure, ending in a slash). Settings of the build;
  /// `config_hosts` holds the ones in use.
  static constexpr const char* CONFIG_URL_1 = "https://config.pipwick.invalid/";
  static constexpr const char* CONFIG_URL_2 = "https://config2.pipwick.invalid/";
  /// The build's production app id, sent with every request until a document gives its own.
  static constexpr const char* PRODUCTION_APP_ID = "1505";
  static constexpr double CONFIG_LOAD_TIMEOUT = 30.0;
  static constexpr int MAX_APP_CONFIG_LOAD_FAILS = 10;
  /// Seconds in FAILED before a new request starts from host 1.
  static constexpr double RETRY_TIMEOUT = 30.0;
  /// Real seconds the gate waits for the ad-quality start-up's answer.
  static constexpr double AD_QUALITY_TIMEOUT = 5.0;

  static constexpr const char* CONFIG_FILE_NAME = "app_config";
  static constexpr const char* CONFIG_FILE_NAME_JSON = "app_config.json";
  static constexpr const char* CONFIG_FILE_NAME_XML = "app_config.xml";
  static constexpr const char* CONFIG_FILE_NAME_ANDROID = "app_config.android";
  static constexpr const char* CONFIG_FILE_NAME_AMAZON = "app_config.amazon";
  static constexpr const char* CONFIG_FILE_NAME_IOS = "app_config.ios";
  static constexpr const char* CONFIG_FILE_NAME_HUAWEI = "app_config.huawei";
  static constexpr const char* CONFIG_FILE_NAME_TPAY = "app_config.tpay";

  static constexpr const char* PLATFORM_NAME_ANDROID = "android";
  static constexpr const char* PLATFORM_NAME_IOS = "ios";
  static constexpr const char* PLATFORM_NAME_AMAZON = "amazon";
  static constexpr const char* PLATFORM_NAME_UDP = "udp";
  static constexpr const char* PLATFORM_NAME_HUAWEI = "huawei";
  static constexpr const char* PLATFORM_NAME_TPAY = "tpay";

  static constexpr int STATE_LOADING = 0;
  static constexpr int STATE_LOADED = 1;
  static constexpr int STATE_FAILED = 2;
  static constexpr int STATE_DISABLED = 3;

  /// The maker's label that published the app, decided by the start of the bundle id.
  static constexpr int ACCOUNT_PIPWICK = 0;
  static constexpr int ACCOUNT_TEENY_TOT = 1;
  static constexpr int ACCOUNT_TOYFORGE = 2;
  static constexpr int ACCOUNT_HONEYLESS = 3;
  static constexpr const char* BUNDLE_ID_PIPWICK = "com.pipwick.app";
  static constexpr const char* BUNDLE_ID_TEENY_TOT = "com.teenytotgames";
  static constexpr const char* BUNDLE_ID_TOYFORGE = "com.toyforge";
  static constexpr const char* BUNDLE_ID_HONEYLESS = "games.honeyless";

  // The applied document.
  static inline AppConfigInfo info;
  static inline std::vector<AppConfigLocation> ads;
  static inline std::optional<AppConfigSettings> settings;
  static inline std::vector<AppConfigAdNetwork> ad_networks;

  static inline std::string platform_name = PLATFORM_NAME_ANDROID;
  static inline std::optional<UDPData> udp_store_data;
  static inline std::string production_app_id = PRODUCTION_APP_ID;
  static inline int account = ACCOUNT_PIPWICK;
  static inline int state = STATE_LOADING;
  /// Seconds since the current request started.
  static inline double load_time = 0;
  /// A document has been applied and the gate has not opened yet; blocks applying another.
  static inline bool initializing_app_config_data = false;
  static inline std::shared_ptr<engine::WebRequest> config_loader;
  static inline std::vector<std::string> config_urls;
  static inline int url_index = 0;
  static inline double retry_timeout = 0;
  static inline int app_config_fail_counter = 0;

  /// The hosts' base addresses, host 1 first; read by `Init`.
  static inline std::vector<std::string> config_hosts = {CONFIG_URL_1, CONFIG_URL_2};

  /// The ad-quality start-up that the gate waits for, installed by the ad services. It is started once a
  /// document has been applied and must call `SetAppConfigLoaded` when its SDK answers, successfully or
  /// not (at once when the settings carry no `soomla_app_key`). Without one there is nothing to wait for
  /// and the gate opens at once. Either way the gate opens `AD_QUALITY_TIMEOUT` after the start at the
  /// latest.
  static inline std::function<void()> ad_quality_startup;

  /// Start-up: platform name, label, the two request addresses (built once per run), first request.
  static void Init();
  /// Frame step (capped unscaled frame time): request progress, time-out, reachability, fallbacks, retry
  /// and the gate's time-out.
  static void Update();
  /// Starts the request to the address at `url_index`.
  static void LoadConfig();
  /// Applies a document text from a request; true when applied. A text that is refused counts as a
  /// failure of the request (`FailedToLoad`), unless another document is being applied.
  static bool InitData(const std::string& text) { return InitData(text, Source::Download); }
  /// Moves on to the next source after a failure: host 2, the cache, the packaged copy, then FAILED.
  static void FailedToLoad();
  /// Caches an applied document: the text unchanged as `app_config.json`, its XML companion as
  /// `app_config.xml`, through the file tasks. Only a text that begins with '{' is cached.
  static void WriteConfigToFile(const std::string& text);
  /// `<?xml version="1.0" encoding="utf-8"?><data><settings><production_app_id>ID</production_app_id>
  /// </settings></data>` without white space; empty (with a log line) when the text does not parse.
  static std::string GenerateAppConfigXML(const std::string& text);
  /// Reports where the configuration came from: "cached", "embedded" or a host label.
  static void LogConfigInitData(const std::string& source);
  /// The first label of an address's host name: the first run of lower-case letters and digits right
  /// after "//" that a '.' or '/' follows; "undefined" when there is none.
  static std::string GetURLSubdomain(const std::string& url);
  /// Reads an alternative store's data file and takes the store's platform name from it. Not called in
  /// this build.
  static void UpdatePlafromNameFromUDP();

  /// Opens the gate: only while the state is LOADING, the state becomes LOADED and the guard against a
  /// second document is released. Called on another thread, it is carried to the main thread first.
  static void SetAppConfigLoaded();

  /// Raised on every applied document, after the A/B assignment and before the ad-quality start-up:
  /// services that start with the configuration subscribe.
  static engine::Event<>& configApplied();
  /// Raised by `LogConfigInitData` with the source and `load_time`: the event log and analytics report it.
  static engine::Event<const std::string&, double>& configSourceReported();

  /// Fills the SDK root's slots (start-up and frame step), the frame-time cap's source and provides
  /// `IAppConfigInfo` to the SDK's other services. Called by the library's registration in every fresh
  /// process.
  static void RegisterWithRoot();

 private:
  enum class Source { Download, Cache, Embedded };
  static bool InitData(const std::string& text, Source source);
  static std::string CachePath(const char* fileName);
};

}  // namespace Pipwick
