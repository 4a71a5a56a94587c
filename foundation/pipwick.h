#pragma once

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/ref.h"

namespace Pipwick {

/// The SDK root: the one object that starts the SDK's services in a fixed order, steps them once per
/// frame, forwards the application's pause and quit, and shows the ad overlay (its child "AdOverlay")
/// exactly while an ad is showing. It lives on an object of the intro scene and survives scene loads; a
/// later copy destroys itself at once, so the services start once per run.
class Pipwick : public engine::Component {
 public:
  static constexpr const char* AD_OVERLAY_NAME = "AdOverlay";
  /// Version of the SDK package, logged at start-up.
  static constexpr const char* PACKAGE_VERSION = "2021-02-25";

  /// The calls into services that live above the root or are started by it but built on their own: the
  /// app configuration, the A/B test, the ad manager, Google Analytics and the frame-rate statistics. Each
  /// service fills its slots when its library registers; an empty slot is skipped. The root calls them at
  /// their fixed places in `Init` and in its frame step.
  struct Services {
    // Start-up, in this order, after the save store.
    std::function<void()> app_config_init;        // AppConfig.Init: starts loading the configuration
    std::function<void()> ab_testing_init;        // ABTesting.Init
    std::function<void()> ad_services_init;       // AdServices.Init
    std::function<void()> google_analytics_init;  // GoogleAnalytics.Init
    std::function<void()> fps_tracker_init;       // creates and initialises the frame-rate statistics
    std::function<void(const std::string&)> track_pageview;  // GoogleAnalytics.TrackPageview
    // Frame step, in this order, after the save store.
    std::function<void()> app_config_update;
    std::function<void()> ad_services_update;
    std::function<void()> google_analytics_update;
    std::function<void()> fps_tracker_update;
    /// True while the ad manager is in its showing state.
    std::function<bool()> is_ad_showing;
    /// The ad manager's pause handler (true = paused).
    std::function<void(bool)> ad_services_pause;
  };
  static Services& services();

  /// The first root, or null.
  static Pipwick* instance();
  /// The overlay child found when the first root was created, or null.
  static engine::GameObject* adOverlay();
  /// Sets the overlay's own active flag when it exists and differs; nothing otherwise.
  static void SetOverlay(bool active);

  /// The start-up sequence: the save store, then the services in their order, the page view "Loader" and
  /// the stats tracker's debug switch. Every step runs to its end; none waits for the network.
  void Init();

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

/// The intro scene's controller: scene data only.
class IntroSceneController : public engine::Component {};

}  // namespace Pipwick
