/*
 * Fetches one JSON configuration at start-up and applies it to the static AppConfig fields. Init
 * builds the request addresses and LoadConfig sends the request; Update polls it each frame and
 * hands a successful answer to InitData. Failures go to FailedToLoad, which tries the next host,
 * then the cached text, then the packaged one, and both of these pass through InitData too. Once a
 * document is applied, SetAppConfigLoaded ends the loading state, called by the ad-quality
 * start-up, by InitData when there is none, or by Update on time-out. RegisterWithRoot connects
 * Init and Update to the SDK root.
 */
#include "foundation/app_config.h"

#include <cctype>

#include "engine/device.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/services.h"
#include "engine/tasks.h"
#include "engine/time.h"
#include "foundation/ab_testing.h"
#include "foundation/file_wrapper.h"
#include "foundation/pipwick.h"
#include "foundation/platform_utils.h"
#include "foundation/sdk_services.h"
#include "foundation/system_utils.h"
#include "foundation/time_utils.h"

namespace Pipwick {
namespace {

struct Hooks {
  engine::Event<> applied;
  engine::Event<const std::string&, double> sourceReported;
  double gateStartedAt = -1;  // real time the ad-quality start-up began; < 0 while the gate is not waiting
};
// The object is built on first use, so a subscriber can reach the events without depending on the
// order of static initialisation.
Hooks& H() {
  static Hooks h;
  return h;
}

void Reset() {
  if (AppConfig::config_loader) AppConfig::config_loader->Abort();
  AppConfig::info = AppConfigInfo{};
  AppConfig::ads.clear();
  AppConfig::settings.reset();
  AppConfig::ad_networks.clear();
  AppConfig::platform_name = AppConfig::PLATFORM_NAME_ANDROID;
  AppConfig::udp_store_data.reset();
  AppConfig::production_app_id = AppConfig::PRODUCTION_APP_ID;
  AppConfig::account = AppConfig::ACCOUNT_PIPWICK;
  AppConfig::state = AppConfig::STATE_LOADING;
  AppConfig::load_time = 0;
  AppConfig::initializing_app_config_data = false;
  AppConfig::config_loader.reset();
  AppConfig::config_urls.clear();
  AppConfig::url_index = 0;
  AppConfig::retry_timeout = 0;
  AppConfig::app_config_fail_counter = 0;
  AppConfig::config_hosts = {AppConfig::CONFIG_URL_1, AppConfig::CONFIG_URL_2};
  AppConfig::ad_quality_startup = nullptr;
  H() = Hooks{};
}
// Before the web layer (50) drops its requests, so the loader is aborted while its backend still exists.
engine::ProcessState::Registrar reset("Pipwick::AppConfig", Reset, 40);

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Works in one pass over the input, so the ampersand of an inserted entity is not escaped a second
// time.
std::string EscapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

bool IsLowerAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

engine::Event<>& AppConfig::configApplied() { return H().applied; }
engine::Event<const std::string&, double>& AppConfig::configSourceReported() { return H().sourceReported; }

namespace {
// The configuration as the other SDK services read it.
class ConfigInfo : public IAppConfigInfo {
 public:
  // The getters read the static fields at the time of the call, so a service that keeps this
  // object sees later changes of the configuration.
  int State() const override { return AppConfig::state; }
  std::string ProductionAppId() const override { return AppConfig::production_app_id; }
  std::string PrivacyPolicyLink() const override {
    // The result is empty both before a document is applied and when the document has no link.
    return AppConfig::settings ? AppConfig::settings->privacy_policy_link.value_or("") : std::string();
  }
  int Account() const override { return AppConfig::account; }
};
}  // namespace

void AppConfig::RegisterWithRoot() {
  auto& root = Pipwick::services();
  root.app_config_init = [] { AppConfig::Init(); };
  root.ab_testing_init = [] { ABTesting::Init(); };
  root.app_config_update = [] { AppConfig::Update(); };
  // The cap is looked up when asked for, not copied here, because settings is still absent at
  // registration.
  TimeUtils::SetUnscaledDeltaTimeCapSource([]() -> std::optional<double> {
    if (!AppConfig::settings) return std::nullopt;
    return static_cast<double>(AppConfig::settings->unscaled_delta_time_cap);
  });
  engine::Services::Provide<IAppConfigInfo>(std::make_shared<ConfigInfo>());
}

std::string AppConfig::CachePath(const char* fileName) {
  return engine::Files::PersistentDataPath() + "/" + fileName;
}

void AppConfig::Init() {
  platform_name = PlatformUtils::GetCurrentPlatformName(PLATFORM_NAME_ANDROID);

  std::string bundle = SystemUtils::GetBundleID();
  account = ACCOUNT_PIPWICK;
  // A bundle id that matches none of the prefixes keeps the Pipwick account set above.
  if (StartsWith(bundle, BUNDLE_ID_PIPWICK)) {
    account = ACCOUNT_PIPWICK;
  } else if (StartsWith(bundle, BUNDLE_ID_TEENY_TOT)) {
    account = ACCOUNT_TEENY_TOT;
  } else if (StartsWith(bundle, BUNDLE_ID_TOYFORGE)) {
    account = ACCOUNT_TOYFORGE;
  } else if (StartsWith(bundle, BUNDLE_ID_HONEYLESS)) {
    account = ACCOUNT_HONEYLESS;
  }

  // Built once: every request of the run uses these addresses.
  config_urls.clear();
  // An app id of "0" is left out of the query. Bundle com.pipwick.app on android asks each host
  // for com.pipwick.app.android.json.
  std::string query = "?lang=" + SystemUtils::GetSystemLanguageISOCode();
  if (production_app_id != "0") query += "&production_app_id=" + production_app_id;
  for (const std::string& host : config_hosts) config_urls.push_back(host + bundle + "." + platform_name + ".json" + query);

  url_index = 0;
  LoadConfig();
}

void AppConfig::LoadConfig() {
  state = STATE_LOADING;
  load_time = 0;
  app_config_fail_counter = 0;
  if (url_index < 0 || url_index >= static_cast<int>(config_urls.size())) {
    engine::Log::Error("AppConfig: no configuration address to load");
    return;
  }
  const std::string& address = config_urls[url_index];
  engine::Log::Info("Loading config: " + address);
  // At most one request is under way; an older one is stopped before its pointer is overwritten.
  if (config_loader) config_loader->Abort();
  config_loader = engine::WebRequest::Get(address);
  config_loader->Send();
}

void AppConfig::Update() {
  // The engine's maximum frame time caps a hitch: a long frame never ends the download or the retry wait early.
  double dt = TimeUtils::capped_unscaled_delta_time();

  if (state == STATE_FAILED) {
    retry_timeout -= dt;
    if (retry_timeout <= 0) LoadConfig();
    return;
  }
  if (state != STATE_LOADING) return;

  // The gate's time-out: the ad-quality start-up has not answered in time.
  if (initializing_app_config_data) {
    // Measured on the real clock, not with the capped dt, so long frames count in full towards the
    // five seconds. While the gate waits, the return below also keeps load_time still.
    if (H().gateStartedAt >= 0 && engine::Time::realtimeSinceStartup() - H().gateStartedAt >= AD_QUALITY_TIMEOUT)
      SetAppConfigLoaded();
    return;
  }

  if (!config_loader) return;
  load_time += dt;

  // Looked at before the time-out, so an answer that arrives in the same frame as the limit is
  // still used.
  if (config_loader->isDone()) {
    // Handled once: the request is let go before anything else can look at it again.
    std::shared_ptr<engine::WebRequest> request = std::move(config_loader);
    config_loader.reset();
    if (request->result() != engine::WebRequest::Result::Success) {
      FailedToLoad();
      return;
    }
    std::string address = url_index < static_cast<int>(config_urls.size()) ? config_urls[url_index] : request->url();
    std::string text = request->text();
    // A refused text needs no else branch: InitData has then already called FailedToLoad, which
    // may have started the next request.
    if (InitData(text, Source::Download)) {
      // Only a document that applied replaces the cache.
      WriteConfigToFile(text);
      engine::Log::Info("Config loaded from: " + address);
      LogConfigInitData(GetURLSubdomain(address));
    }
    return;
  }

  // LoadConfig sets load_time back to 0, so each host gets its own 30 seconds: two silent hosts
  // delay the fallbacks by about 60. Without a network there is no such wait, and each frame gives
  // up one host.
  if (load_time >= CONFIG_LOAD_TIMEOUT ||
      engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    // The old request is taken out before FailedToLoad runs, because that call may already put the
    // next host's request into config_loader.
    std::shared_ptr<engine::WebRequest> request = std::move(config_loader);
    config_loader.reset();
    request->Abort();
    FailedToLoad();
  }
}

// Parses into a local document and changes the static fields only after the checks have passed, so
// a refused text leaves them as they were.
bool AppConfig::InitData(const std::string& text, Source source) {
  if (initializing_app_config_data) return false;
  initializing_app_config_data = true;

  auto fail = [source](const std::string& message) {
    if (!message.empty()) engine::Log::Info("AppConfig: Failed to initialize AppConfig with error: " + message);
    // Must be cleared before FailedToLoad, which calls InitData again for the cached and packaged
    // texts; with the guard still set, both would be turned away.
    initializing_app_config_data = false;
    // A fallback's caller moves on to the next fallback itself.
    if (source == Source::Download) FailedToLoad();
    return false;
  };

  // Turns away an empty answer or an HTML page before parsing. White space ahead of the brace is
  // refused too.
  if (text.empty() || text[0] != '{') return fail("");

  AppConfigData doc;
  std::string error;
  if (!engine::json::FromText(text, doc, &error)) return fail(error);
  // A document without these two parts cannot steer anything; it is a failure of its source.
  if (!doc.info) return fail("the document has no info");
  if (!doc.settings) return fail("the document has no settings");

  info = std::move(*doc.info);
  ads = doc.ads ? std::move(*doc.ads) : std::vector<AppConfigLocation>{};
  settings = std::move(doc.settings);
  ad_networks = doc.ad_networks ? std::move(*doc.ad_networks) : std::vector<AppConfigAdNetwork>{};
  // The request addresses were built in Init and keep the earlier id for this run.
  production_app_id = info.production_app_id.value_or("");
  // The packaged copy was not answered by a host: it has no country of its own, and the A/B draw below
  // must already see that.
  if (source == Source::Embedded) info.country = "XX";

  ABTesting::AssignTest();
  H().applied.Invoke();
  engine::Log::Info("Config loaded: " + info.bundle_id.value_or(""));
  engine::Log::Info(std::string("App config rewarded_ads_enabled: ") + TrueFalse(settings->rewarded_ads_enabled));
  engine::Log::Info(std::string("App config interstitial_ads_enabled: ") +
                    TrueFalse(settings->interstitial_ads_enabled));

  // The gate: the guard stays set until the ad-quality start-up answers or its time runs out.
  H().gateStartedAt = engine::Time::realtimeSinceStartup();
  // The start time is stored before this call because the start-up may answer inside it.
  // SetAppConfigLoaded then puts the time back to -1, which a later store would undo.
  if (ad_quality_startup) {
    ad_quality_startup();
  } else {
    SetAppConfigLoaded();
  }
  // True means applied, not ready: the state can still be LOADING while the gate waits.
  return true;
}

void AppConfig::SetAppConfigLoaded() {
  if (!engine::MainThread::IsMainThread()) {
    engine::MainThread::Post([] { AppConfig::SetAppConfigLoaded(); });
    return;
  }
  // The answer and the time-out can both arrive. Whichever comes second finds the state LOADED and
  // changes nothing.
  if (state != STATE_LOADING) return;
  state = STATE_LOADED;
  initializing_app_config_data = false;
  H().gateStartedAt = -1;
}

void AppConfig::FailedToLoad() {
  if (app_config_fail_counter > MAX_APP_CONFIG_LOAD_FAILS - 1) {
    state = STATE_FAILED;
    return;
  }
  app_config_fail_counter += 1;
  engine::Log::Info("Config failed to load");
  // With two hosts, the first failure moves the index from 0 to 1 and loads host 2; the second
  // moves it to 2, past the end, and the fallbacks follow.
  url_index += 1;

  if (url_index < static_cast<int>(config_urls.size())) {
    LoadConfig();
    return;
  }

  // Each fallback is tried once, in order; one that does not apply leads to the next.
  std::string text;
  std::string cache = CachePath(CONFIG_FILE_NAME_JSON);
  // The conditions run from left to right, so InitData sees only a text that was really read. With
  // Source::Cache a refusal just returns false and does not call FailedToLoad again from inside.
  if (engine::Files::Exists(cache) && engine::Files::ReadText(cache, text) && InitData(text, Source::Cache)) {
    engine::Log::Info("Config loaded from: cached");
    LogConfigInitData("cached");
    return;
  }
  text.clear();
  if (engine::Files::LoadResourceText(CONFIG_FILE_NAME_ANDROID, text) && InitData(text, Source::Embedded)) {
    engine::Log::Info("Config loaded from: embedded");
    LogConfigInitData("embedded");
    return;
  }
  state = STATE_FAILED;
  // Update calls LoadConfig when the wait is over, and that uses url_index as it stands. Left past
  // the end, it would start no request.
  url_index = 0;
  retry_timeout = RETRY_TIMEOUT;
}

void AppConfig::WriteConfigToFile(const std::string& text) {
  if (text.empty() || text[0] != '{') return;
  // The text is stored unchanged, so a later run can put it through the same InitData checks as a
  // download.
  FileWrapper::WriteFileAsync(CachePath(CONFIG_FILE_NAME_JSON), text);
  FileWrapper::WriteFileAsync(CachePath(CONFIG_FILE_NAME_XML), GenerateAppConfigXML(text));
}

std::string AppConfig::GenerateAppConfigXML(const std::string& text) {
  AppConfigData doc;
  std::string error;
  if (!engine::json::FromText(text, doc, &error) || !doc.info) {
    // The parser left no message, so the missing info part is given as the reason.
    if (error.empty()) error = "the document has no info";
    engine::Log::Info("AppConfig: Failed to generate AppConfig with error: " + error);
    return {};
  }
  return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + "<data><settings><production_app_id>" +
         EscapeXml(doc.info->production_app_id.value_or("")) + "</production_app_id></settings></data>";
}

// LoadConfig restarts load_time for each host, so a fallback reports only the last request's time:
// 30 seconds on host 1 and 2 on host 2 give about 2.
void AppConfig::LogConfigInitData(const std::string& source) { H().sourceReported.Invoke(source, load_time); }

std::string AppConfig::GetURLSubdomain(const std::string& url) {
  // Comparing i + 1 with the size avoids a subtraction that would wrap around for an empty text.
  for (size_t i = 0; i + 1 < url.size(); ++i) {
    if (url[i] != '/' || url[i + 1] != '/') continue;
    size_t start = i + 2, end = start;
    while (end < url.size() && IsLowerAlnum(url[end])) ++end;
    // The run must be non-empty and followed by a dot or slash: "//config2." gives config2, while
    // "//localhost" at the end of the text gives "undefined".
    if (end > start && end < url.size() && (url[end] == '.' || url[end] == '/')) return url.substr(start, end - start);
  }
  return "undefined";
}

void AppConfig::UpdatePlafromNameFromUDP() {
  // The engine names no cloud project in this build, so the data file sits under an empty project id.
  std::string path = engine::Files::PersistentDataPath() + "/Engine//udp/udp.json";
  std::string text;
  if (!engine::Files::Exists(path) || !engine::Files::ReadText(path, text)) return;
  UDPData data;
  if (!engine::json::FromText(text, data)) return;
  // Kept even when the store name below is not recognised; platform_name then stays as it was.
  udp_store_data = data;
  const std::string store = data.udpStore.value_or("");
  if (store == "Huawei") {
    platform_name = PLATFORM_NAME_HUAWEI;
  } else if (store == "UdpSandbox") {
    platform_name = PLATFORM_NAME_UDP;
  } else if (store == "Tpay") {
    platform_name = PLATFORM_NAME_TPAY;
  } else {
    // For these stores the platform name is the store's own name in lower case, so OneStore
    // becomes onestore.
    for (const char* own : {"JioGamesStore", "OneStore", "QooApp", "XiaomiStore", "SamsungGalaxyStore", "Htc",
                            "Uptodown", "Apptutti"}) {
      if (store != own) continue;
      std::string lower = store;
      // The cast to unsigned char is needed because std::tolower is undefined for negative values
      // other than EOF.
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      platform_name = lower;
    }
  }
}

}  // namespace Pipwick
