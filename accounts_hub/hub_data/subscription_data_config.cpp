/*
 * Loads the hub data, chooses between it and the packaged copy by version, and spreads the chosen
 * record over the rest of the app. Awake applies the cached or packaged file at once, then starts
 * a routine that waits for the app config, downloads a newer file and applies that. All these
 * paths meet in Apply, which publishes the games, settings, texts, endpoints and Google ids and
 * then tells the listeners. One instance at a time runs this; events, the receiver and the last
 * applied text live in a state record outside it.
 */
#include "accounts_hub/hub_data/subscription_data_config.h"

#include <memory>

#include "accounts_hub/analytics/subscription_firebase_analytics.h"
#include "accounts_hub/hub_data/authentication_config.h"
#include "accounts_hub/hub_data/subscription_localization_manager.h"
#include "ads/ad_services.h"
#include "ads/pip_ads/pip_ads_wrapper.h"
#include "engine/content.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/services.h"
#include "engine/url.h"
#include "foundation/app_config.h"
#include "foundation/engagement_id.h"
#include "foundation/file_wrapper.h"
#include "foundation/pip_tools.h"
#include "foundation/sdk_debug.h"
#include "foundation/system_utils.h"

namespace Pipwick {
namespace {

struct State {
  SubscriptionDataConfig* instance = nullptr;
  engine::Event<> onLoad;
  engine::Event<> onDownloadSucceeded;
  std::function<void(const std::vector<SubscriptionScreenRawGameData>&)> appListReceiver;
  // The text of the last file applied in this run (what the cache holds or is about to hold).
  std::optional<std::string> lastApplied;
};

// A function-local static is built on first use, so it is there for callers that run during static
// initialisation.
State& S() {
  static State state;
  return state;
}

// Dropping the remembered text matters as much as the flags: LoadJsonFromCache prefers it to the
// file on disk and would bring the previous run's data back.
engine::ProcessState::Registrar reset("Pipwick::SubscriptionDataConfig", [] {
  S() = State{};
  SubscriptionDataConfig::gamesData.clear();
  SubscriptionDataConfig::settings.clear();
  SubscriptionDataConfig::app_list.clear();
  SubscriptionDataConfig::isLoaded = false;
  SubscriptionDataConfig::isLoadedFromServer = false;
  SubscriptionDataConfig::subscriptionEnabledOnPlatform = false;
  SubscriptionDataConfig::showPromoPanel = true;
  SubscriptionDataConfig::rewarded_ads_enabled = false;
  SubscriptionDataConfig::isCurrentlyLoading = false;
});

// The settings pointer is tested before it is followed. The routine polls this each frame, since
// state, settings and address may arrive after Awake.
bool ConfigReady() {
  return AppConfig::state == AppConfig::STATE_LOADED && AppConfig::settings &&
         !AppConfig::settings->subscription_data_url.value_or("").empty();
}

bool InTestMode() { return SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::Subscription); }

// The packaged copy, parsed again at every apply (its version is the floor of every file).
SubscriptionData PackagedCopy() {
  // A missing or unreadable copy yields an empty record. Its empty version then sets no floor, so
  // any file with a well-formed version is accepted over it.
  SubscriptionData p;
  std::string text, error;
  if (!engine::Files::LoadResourceText(SubscriptionDataConfig::RESOURCE_NAME, text)) {
    engine::Log::Error(std::string("SubscriptionDataConfig: the packaged copy ") + SubscriptionDataConfig::RESOURCE_NAME +
                       " is missing");
  } else if (!SubscriptionData::FromText(text, p, &error)) {
    engine::Log::Error("SubscriptionDataConfig: the packaged copy does not read: " + error);
    p = SubscriptionData{};
  }
  return p;
}

// Whether a downloaded body may be applied at all: a JSON object that fits the records, with a version
// that is empty or well-formed.
bool IsUsableBody(const std::string& body, std::string& why) {
  // Being usable is less than being chosen: a body with an empty version passes here, but Apply
  // then takes the packaged copy. This check keeps a malformed answer from reaching Apply, so that
  // the cache is used instead.
  SubscriptionData d;
  if (!SubscriptionData::FromText(body, d, &why)) return false;
  std::optional<SubscriptionVersion> v;
  return d.TryGetVersion(v, &why);
}

}  // namespace

SubscriptionDataConfig* SubscriptionDataConfig::instance() { return S().instance; }
engine::Event<>& SubscriptionDataConfig::onLoad() { return S().onLoad; }
engine::Event<>& SubscriptionDataConfig::onDownloadSucceeded() { return S().onDownloadSucceeded; }
// The receiver is called during Apply with the new list. One that is set after an apply has to
// read app_list for what was already loaded.
std::function<void(const std::vector<SubscriptionScreenRawGameData>&)>& SubscriptionDataConfig::appListReceiver() {
  return S().appListReceiver;
}

// The pointer leads into the settings list, which each Apply replaces, so it must not be kept
// across a load.
const SubscriptionSettings* SubscriptionDataConfig::Settings() { return settings.empty() ? nullptr : &settings.front(); }

std::string SubscriptionDataConfig::CachePath() { return engine::Files::PersistentDataPath() + "/" + CONFIG_FILE_NAME; }

void SubscriptionDataConfig::Load(const engine::Values& values) { values.Get("subscriptionTab", subscriptionTab); }

void SubscriptionDataConfig::Awake() {
  // A second object removes itself before it touches any shared state, and the first stays in
  // charge.
  if (S().instance) {
    engine::Destroy(gameObject());
    return;
  }
  transform()->SetParent(nullptr);
  engine::DontDestroyOnLoad(gameObject());
  S().instance = this;
  // Has to come before the first InitData. It rewrites all addresses and ids, so running it later
  // would undo what the hub data had put there.
  AuthenticationConfig::LoadSettings();
  if (!subscriptionTab.empty()) {
    if (auto* tabs = engine::Services::Get<IConsoleTabs>("SubscriptionDataConfig::Awake"))
      tabs->AddTab(CONSOLE_TAB_NAME, engine::Prefab::Load(subscriptionTab));
  }

  const std::string path = CachePath();
  std::string text;
  if (engine::Files::Exists(path)) {
    // The size is checked before reading, so an oversized cache file is not pulled into memory.
    if (engine::Files::Size(path) > static_cast<int64_t>(MAX_DATA_BYTES)) {
      engine::Log::Error("SubscriptionDataConfig: games_data.json is larger than " + std::to_string(MAX_DATA_BYTES) +
                         " bytes, loading from resources...");
      LoadJsonFromResources();
    } else if (engine::Files::ReadText(path, text)) {
      InitData(text);
    } else {
      engine::Log::Error("SubscriptionDataConfig: games_data.json could not be read, loading from resources...");
      LoadJsonFromResources();
    }
  } else {
    engine::Log::Info("games_data.json file not found, loading from resources...");
    LoadJsonFromResources();
  }

  // Started after the local data is applied, so the app has games and texts while the download is
  // pending or if it fails.
  StartCoroutine(LoadConfigRoutine());
  SDKDebug::InitDebugService(SDKDebug::ServiceName::Subscription);
  EngagementID::Init();
  SubscriptionFirebaseAnalytics::Init();
}

void SubscriptionDataConfig::OnDestroy() {
  // A duplicate removed in Awake also comes through here and must not clear the real instance.
  // Without the flag reset below, the routine of a later instance would return at once.
  if (S().instance != this) return;
  S().instance = nullptr;
  // A download that this object's routine ran has ended with it.
  isCurrentlyLoading = false;
}

void SubscriptionDataConfig::ReloadServerConfig() { StartCoroutine(LoadConfigRoutine()); }

// The query is appended with its own "?", so the base must not bring one. The values are escaped
// because an "&" inside one would otherwise start a new parameter.
std::string SubscriptionDataConfig::RequestAddress(const std::string& base) {
  const std::string country = AppConfig::info.country.value_or("");
  return base + "?country=" + engine::Url::EscapeDataString(country) +
         "&bundle_id=" + engine::Url::EscapeDataString(SystemUtils::GetBundleID()) +
         "&app_version=" + engine::Url::EscapeDataString(engine::Application::version()) +
         "&platform=" + engine::Url::EscapeDataString(AppConfig::platform_name) +
         "&device_language=" + engine::Url::EscapeDataString(SystemUtils::GetSystemLanguageISOCode());
}

// The flag admits one routine at a time, so a ReloadServerConfig during a wait or a download adds
// nothing. It is held from before the config wait until the result has been applied.
engine::Routine SubscriptionDataConfig::LoadConfigRoutine() {
  if (isCurrentlyLoading) co_return;
  isCurrentlyLoading = true;
  // Plain frame waits: no temporary with a destructor lives across a suspension (GCC 12 mis-destroys them).
  while (!ConfigReady()) co_await engine::NextFrame{};
  std::string base = AppConfig::settings->subscription_data_url.value_or("");
  if (InTestMode()) base = AppConfig::settings->subscription_test_data_url.value_or("");
  const std::string address = RequestAddress(base);
  engine::Log::Info("Subscription urlLink: " + address);

  auto request = engine::WebRequest::Get(address);
  request->SetTimeout(DOWNLOAD_TIMEOUT_SECONDS);
  // The same limit as for the cache file, so a body that was accepted here is not refused for its
  // size at the next start.
  request->SetMaxResponseBytes(MAX_DATA_BYTES);
  request->Send();
  while (!request->isDone()) co_await engine::NextFrame{};

  std::string why;
  const bool answered = request->result() == engine::WebRequest::Result::Success;
  if (answered && IsUsableBody(request->text(), why)) {
    engine::Log::Info("Subscription games data loaded successfully");
    isLoadedFromServer = true;
    const std::string body = request->text();
    // The body goes to the cache only if its version won in Apply. One that lost to the packaged
    // copy is not stored, and the earlier cache file stays.
    if (Apply(body)) WriteConfigToFile(body);
    TrackInstall();
    S().onDownloadSucceeded.Invoke();
  } else {
    if (answered) engine::Log::Warning("SubscriptionDataConfig: the downloaded hub data is not usable: " + why);
    else engine::Log::Warning("SubscriptionDataConfig: the hub data request failed: " + request->error());
    engine::Log::Info("Subscription games data failed to load, loading from cache");
    isLoadedFromServer = false;
    // Applies local data again, so listeners of onLoad are called after a failed download too.
    LoadJsonFromCache();
  }
  isCurrentlyLoading = false;
}

// The result is true whichever copy was used; Apply's own result tells whether the given text was
// chosen.
bool SubscriptionDataConfig::InitData(const std::string& data) {
  Apply(data);
  return true;
}

// Publishes either the given text or the packaged copy and returns true for the given text. Text
// that does not parse or has an ill-formed version is logged and the packaged copy is published,
// so listeners are told in either case.
bool SubscriptionDataConfig::Apply(const std::string& data) {
  SubscriptionData p = PackagedCopy();
  SubscriptionData d;
  bool useData = false;
  std::string error;
  if (SubscriptionData::FromText(data, d, &error)) {
    engine::Log::Info("Subscription data versions:\n Current:" + d.version + "\n Embeded:" + p.version);
    std::optional<SubscriptionVersion> dv, pv;
    if (d.TryGetVersion(dv, &error) && p.TryGetVersion(pv, &error)) {
      // The given data needs a version, and the packaged one must not be higher. Equal versions
      // compare as 0 and the given data wins; a higher packaged version wins over an old cache
      // after an app update. Data without a version loses even when the packaged copy has none.
      useData = dv && (!pv || pv->CompareTo(*dv) <= 0);
    } else {
      engine::Log::Error("Error while parsing subscription data: " + error);
    }
  } else {
    engine::Log::Error("Error while parsing subscription data: " + error);
  }
  SubscriptionData& r = useData ? d : p;
  if (useData) S().lastApplied = data;

  // Games and settings are replaced even by empty lists. Translations, the app list and the
  // endpoints are taken only when present, so an absent one leaves what an earlier apply set. Of
  // the translations and endpoints only the first entry counts.
  gamesData = r.games;
  isLoaded = true;
  settings = r.settings;
  if (!r.translations.empty()) SubscriptionLocalizationManager::Instance().SetUIBindings(r.translations.front());
  if (!r.app_list.empty()) {
    app_list = r.app_list;
    if (S().appListReceiver) S().appListReceiver(app_list);
  }
  if (!r.firebase_endpoints.empty()) UpdateFirebaseEndPoints(r.firebase_endpoints.front());

  const std::string bundle = SystemUtils::GetBundleID();
  // Every record with this app's bundle is gone through, so with duplicates the last one decides.
  // The flag needs both switches: active false with android true gives false. If no record
  // matches, the flag and the ids stay as they were.
  for (const GameData& game : gamesData) {
    if (game.bundle != bundle) continue;
    engine::Log::Info("Subscription IDs set: " + game.bundle);
    subscriptionEnabledOnPlatform = false;
    AuthenticationConfig::google_api_web_client_id = game.google_api_web_client_id;
    AuthenticationConfig::google_api_account = game.google_api_account;
    AuthenticationConfig::google_api_project_id = game.google_api_project_id;
    if (game.active) subscriptionEnabledOnPlatform = game.android;
  }
  // Done before onLoad, so listeners already see the ad switches taken from this data.
  if (subscriptionEnabledOnPlatform) OverrideAppConfigSettings();
  S().onLoad.Invoke();
  return useData;
}

void SubscriptionDataConfig::LoadJsonFromCache() {
  if (S().lastApplied) {
    // The cache write of this text may still be queued; the text itself is at hand.
    const std::string text = *S().lastApplied;
    // Passes a copy, because Apply assigns its argument to the remembered text and would otherwise
    // be given that same string.
    InitData(text);
    return;
  }
  const std::string path = CachePath();
  std::string text;
  // The tests run from cheap to costly and stop at the first failure: a missing, oversized or
  // unreadable file falls through to the packaged copy.
  if (engine::Files::Exists(path) && engine::Files::Size(path) <= static_cast<int64_t>(MAX_DATA_BYTES) &&
      engine::Files::ReadText(path, text)) {
    InitData(text);
    return;
  }
  LoadJsonFromResources();
}

// Apply compares this text with the packaged copy, which is the same file, so the versions are
// equal and the text is chosen. If the resource is missing, the empty text does not parse and an
// empty record is published.
void SubscriptionDataConfig::LoadJsonFromResources() {
  std::string text;
  engine::Files::LoadResourceText(RESOURCE_NAME, text);
  InitData(text);
}

void SubscriptionDataConfig::WriteConfigToFile(const std::string& data) {
  // Keeps anything that does not begin as a JSON object out of the cache. A body with white space
  // before the brace is applied but not stored.
  if (data.empty() || data[0] != '{') return;
  FileWrapper::WriteFileAsync(CachePath(), data);
}

void SubscriptionDataConfig::UpdateFirebaseEndPoints(const FirebaseEndpoints& data) {
  // Test mode lets the hub data name an http service on the local machine; outside it only https
  // addresses are taken.
  AuthenticationConfig::ApplyEndpoints(data, InTestMode());
}

// Reads gamesData, so Apply has to fill that first. It is called only when the hub is enabled for
// this app, and otherwise the app config's own ad switches stand.
void SubscriptionDataConfig::OverrideAppConfigSettings() {
  const std::string bundle = SystemUtils::GetBundleID();
  for (const GameData& game : gamesData) {
    if (game.bundle != bundle) continue;
    rewarded_ads_enabled = game.rew;
    if (AppConfig::settings) {
      AppConfig::settings->rewarded_ads_enabled = game.rew;
      showPromoPanel = game.promo_panel;
      AppConfig::settings->interstitial_ads_enabled = game.interstitial;
    }
    // Ads are disabled only when interstitials, rewarded ads and the promo panel are all off; with
    // just the promo panel on, the state is left alone. Nothing here turns the ads on again when a
    // later file has one of them set.
    if (!game.interstitial && !game.rew && !game.promo_panel) AdServices::state = AdServices::STATE_DISABLED;
  }
}

// Runs after Apply, so the link comes from the settings just published. With no settings entry
// nothing is tracked.
void SubscriptionDataConfig::TrackInstall() {
  if (const SubscriptionSettings* s = Settings()) PipTools::TrackSubscriptionInstall(s->install_tracker_link);
}

}  // namespace Pipwick
