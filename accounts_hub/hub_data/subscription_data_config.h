#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "accounts_hub/hub_data/subscription_data.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/routine.h"

namespace Pipwick {

/// The hub data service: applies the cached hub data file `games_data.json` (or the packaged copy
/// "subscription_games_data" when there is none) when it is created, downloads the current file once the
/// app configuration is loaded, applies it and raises `onLoad` after every applied file. Applying a file
/// decides whether the hub is offered in this game on this platform, sets the hub's ad switches (which
/// override the app configuration's), fills the account service's endpoint table and Google ids
/// (`AuthenticationConfig`), hands the cards to the catalogue and the texts to the hub's text service.
///
/// What is trusted: the packaged copy is the floor: a file is applied only when it has a version not lower
/// than the packaged copy's, otherwise the packaged copy is. A download whose body is no JSON object that
/// fits the records or whose version is ill-formed counts as a failed download. Only a file that was
/// applied is cached, so a rejected download never replaces a good cache. Downloads and the cache are
/// bounded by `MAX_DATA_BYTES`; a download ends after `DOWNLOAD_TIMEOUT_SECONDS`.
///
/// A component on a start-up object that survives scene loads; the first one is the service and later
/// copies destroy themselves. State is process-wide; main thread only.
class SubscriptionDataConfig : public engine::Component {
 public:
  static constexpr const char* CONFIG_FILE_NAME = "games_data.json";
  static constexpr const char* RESOURCE_NAME = "subscription_games_data";
  static constexpr const char* CONSOLE_TAB_NAME = "Subscription";
  static constexpr size_t MAX_DATA_BYTES = 1024 * 1024;
  static constexpr double DOWNLOAD_TIMEOUT_SECONDS = 30;

  /// The live service, or null.
  static SubscriptionDataConfig* instance();
  /// Raised after every applied file.
  static engine::Event<>& onLoad();
  /// Raised after each successful download has been applied and its install link handed over (the account
  /// state starts its silent sign-in here).
  static engine::Event<>& onDownloadSucceeded();
  /// Receives the catalogue cards of every applied file that has any (the games catalogue sets it).
  static std::function<void(const std::vector<SubscriptionScreenRawGameData>&)>& appListReceiver();

  static inline std::vector<GameData> gamesData;
  static inline std::vector<SubscriptionSettings> settings;
  /// The cards of the last applied file.
  static inline std::vector<SubscriptionScreenRawGameData> app_list;
  static inline bool isLoaded = false;
  static inline bool isLoadedFromServer = false;
  static inline bool subscriptionEnabledOnPlatform = false;
  static inline bool showPromoPanel = true;
  static inline bool rewarded_ads_enabled = false;
  static inline bool isCurrentlyLoading = false;

  /// The first settings record, or null.
  static const SubscriptionSettings* Settings();

  /// The packaged template of the console's hub tab; empty: no tab.
  std::string subscriptionTab;

  void Load(const engine::Values& values) override;
  void Awake() override;
  void OnDestroy() override;

  /// The download routine (one download at a time); the hub's loading controller also runs it.
  engine::Routine LoadConfigRoutine();
  /// Starts the download routine again.
  void ReloadServerConfig();

  /// Applies a file text, or the packaged copy where the text is not taken. Returns true.
  static bool InitData(const std::string& data);
  /// Applies the last file applied in this run, else the cached file, else the packaged copy.
  static void LoadJsonFromCache();
  static void LoadJsonFromResources();
  /// Writes a text that begins with "{" to the cache through the file writer; drops any other.
  static void WriteConfigToFile(const std::string& data);
  /// Copies the endpoints into `AuthenticationConfig`; only https addresses with a host replace entries
  /// (while the service is in test mode also http on the loopback host).
  static void UpdateFirebaseEndPoints(const FirebaseEndpoints& data);
  /// Applies the ad switches of this app's records.
  static void OverrideAppConfigSettings();
  /// Hands the settings' install tracking link to the native tools bridge.
  static void TrackInstall();

  /// The hub data request's address on `base`, each query value escaped as a data component.
  static std::string RequestAddress(const std::string& base);
  /// The cache file's path.
  static std::string CachePath();

 private:
  // Applies `data` (or the packaged copy); true when `data` itself was taken.
  static bool Apply(const std::string& data);
};

}  // namespace Pipwick
