#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// The maker's own ad library as installed on the simulated device, behind its Java class
/// `com.pipwick.engine.EngineBridge`. The app reaches it through the object that `getInstance(activity)`
/// returns, on which it calls the library's static methods; the library answers with text messages to the
/// scene object and receiver names that the app registered (`setStaticEvents`, `setVideoEvents`, ...),
/// delivered on the main thread on a later frame.
///
/// It behaves as the library does on a phone:
/// - It does nothing for the app before `init(context)`: loads and shows made earlier answer an error
///   "NOT_INITIALIZED_ERROR: ...".
/// - A load answers after the network's delay (1.5 s unless a test sets another): loaded, no fill, an error,
///   or nothing at all, as the test chose with `SetFill`. The library caches up to its cache limit per
///   kind of ad (static, video, playable, panel; at least one); the interstitial and the rewarded video
///   share the video cache. A load while an ad of that kind is cached answers loaded at once.
/// - A show takes a cached ad (an error "NOT_LOADED_ERROR: ..." when there is none). How a full-screen
///   show (interstitial, interstitial video, rewarded video, playable) goes is its `AdPlan`
///   (`AdPlans::Next()`, the same plans every simulated network takes): a failed plan answers an error
///   (`SHOW_ERROR`), a plan `ClosedUnopened` a close without an opening, on the next frame; otherwise the
///   ad is a `SimulatedFullScreenAd` over the game (the game pauses and runs no frame while the ad's time
///   passes on the device), and on the first frame after it the app gets the ad's messages in order
///   (opened, clicked, completed for a video or playable watched to its end, closed).
/// - A panel is shown inside the game's activity (no pause) until `hidePanel`; `ClickPanel` taps it.
/// - With automatic caching switched on for a kind, the library loads one ad of that kind by itself after
///   `init` and after each show of that kind.
/// - It keeps a conversion model (JSON text, `SetConversionModel`); once initialised it reports each model
///   it has with the conversion-model receiver, and hands the text out through `getConversionModelJson`.
/// - Filters and the target campaign are kept as given; the getters answer null until something was set.
///
/// Message texts: the ad type ("interstitial", "interstitial_video", "video", "playable", "panel") for
/// every event but the errors, whose text is the error ("TIMEOUT_ERROR: ..." for a load that timed out),
/// and the conversion update, whose text is the model's keyword.
///
/// Everything runs on the main thread: the library's calls and its timeline (`SimulatedLatency`).
class SimulatedAdsLibrary {
 public:
  static constexpr const char* BRIDGE_CLASS = "com.pipwick.engine.EngineBridge";
  static constexpr const char* AD_OFFSET_CLASS = "com.pipwick.ads.models.AdOffset";
  /// The error text of a show whose plan fails it.
  static constexpr const char* SHOW_ERROR = "SHOW_ERROR: the ad could not be played";

  static void Install();
  /// A device without the library: its Java classes are gone.
  static void Uninstall();

  enum class Format { Interstitial, InterstitialVideo, RewardedVideo, Playable, Panel };

  /// How the network answers a load of one format.
  struct Fill {
    enum class Kind { Ad, NoFill, Error, Timeout, Silent } kind = Kind::Ad;
    double seconds = 1.5;  // until the answer
    std::string error = "NETWORK_ERROR: the ad server could not be reached";
  };
  static void SetFill(Format format, Fill fill);

  /// The conversion model the library keeps; nullopt for none. Once initialised the library reports a new
  /// model half a second later.
  static void SetConversionModel(std::optional<std::string> json);
  /// The library asks the app for its production app id (to the receiver registered for it).
  static void RequestProductionAppId();
  /// The child taps the panel on screen; nothing when no panel is shown.
  static void ClickPanel();
  /// The next call of `method` throws a Java exception ("java.lang.IllegalStateException").
  static void FailNextCall(const std::string& method);

  /// What the app handed to the library.
  struct Observed {
    std::vector<std::string> calls;  // method names, in call order
    std::string eventObjectName;
    std::map<std::string, std::vector<std::string>> receivers;  // registration method -> receiver names
    std::map<std::string, std::string> settings;                // setting method -> value as text
    bool initialized = false;
    std::vector<std::string> filters;
    std::optional<std::string> targetCampaign;
    bool cappingEnabled = true;
    std::string productionAppId;
    std::string platformName;
    std::vector<std::pair<std::string, std::string>> printed;  // tag, message
    bool panelVisible = false;
    bool panelAnimated = false;
    int panelOffsetX = 0;
    int panelOffsetY = 0;
  };
  static Observed Seen();
  /// Whether a full-screen ad covers the game now.
  static bool FullScreenShowing();
  /// Ads of the format's kind in the library's cache.
  static int Cached(Format format);
};

}  // namespace platform
