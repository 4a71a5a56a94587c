#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ironsource/iron_source.h"
#include "platform/sdk_event_queue.h"

namespace platform::ironsource {

/// The mediation SDK as it behaves on a phone, for tests and the headless host.
///
/// - Loads answer after `load delay` seconds of device time with fill or no fill (`SetFill`, `QueueFill`):
///   an interstitial becomes ready, a rewarded video available, a banner loaded, or the load fails with
///   error 509 "No ads to show". Loads before `Init` (or after an `Init` without key) fail with 508.
/// - A show takes the next `AdPlan` (platform/simulated_ad_plan.h). Unless the plan puts no ad on screen,
///   the ad is a `SimulatedFullScreenAd`: the game pauses until the ad closes, and the ad's events (opened,
///   shown, started, clicked, ended, rewarded, closed, impression data) reach the game on the first frame
///   after it, in that order, except where the plan holds the reward or the impression back (or loses the
///   close). A show without a ready ad fails with 509; a failed plan fails it with 520; a plan
///   `ClosedUnopened` reports only the close.
/// - A displayed banner reports an impression; a banner is not full-screen and pauses nothing.
/// - After `Init` the SDK assigns the user a segment and reports its name.
/// Events arrive on the main thread at the start of a frame (platform/sdk_event_queue.h).
class SimulatedIronSource : public IronSourceAgent {
 public:
  enum class Format { Interstitial, RewardedVideo, Banner };

  /// The simulated SDK of this process (the default agent).
  static SimulatedIronSource& Get();

  /// What the app handed the SDK.
  struct Observed {
    std::optional<bool> consent;
    std::vector<std::pair<std::string, std::string>> metaData;  // in call order
    std::optional<IronSourceSegment> segment;
    std::string appKey;
    int initCalls = 0;
    bool integrationValidated = false;
    std::vector<bool> pauses;
    std::vector<std::string> calls;  // method names, in call order
    std::vector<std::string> shownPlacements;
    int interstitialLoads = 0;
    int rewardedVideoLoads = 0;
    int bannerLoads = 0;
    std::optional<BannerSize> bannerSize;
    std::optional<BannerPosition> bannerPosition;
  };
  const Observed& Seen() const { return seen_; }

  // Network conditions.
  void SetLoadDelay(double seconds) { load_delay_ = seconds; }
  double LoadDelay() const { return load_delay_; }
  /// Whether loads fill (all formats) once the queued answers are used up.
  void SetFill(bool fill) { fill_ = fill; }
  /// The answer of the next load of `format`.
  void QueueFill(Format format, bool fill);
  /// The segment name the SDK assigns when the app's segment has none.
  void SetAssignedSegment(std::string name) { assigned_segment_ = std::move(name); }

  /// The user taps the banner: clicked, screen presented, left the application.
  void ClickBanner();
  bool IsBannerVisible() const { return banner_loaded_ && !banner_hidden_; }
  /// True from the show request until the ad's close event.
  bool IsShowing() const { return showing_; }

  // IronSourceAgent.
  void SetConsent(bool consent) override;
  void SetMetaData(const std::string& key, const std::string& value) override;
  void SetSegment(const IronSourceSegment& segment) override;
  void Init(const std::string& appKey) override;
  void ValidateIntegration() override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial(const std::string& placementName) override;
  void LoadRewardedVideo() override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(const std::string& placementName) override;
  void LoadBanner(BannerSize size, BannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void OnApplicationPause(bool paused) override;

 private:
  bool NextFill(Format format);
  void Show(Format format, const std::string& placementName);
  void PostImpression(const std::string& adUnit, const std::string& placement, const std::optional<double>& revenue,
                      const std::string& network, double delay);

  Observed seen_;
  double load_delay_ = 1.0;
  bool fill_ = true;
  std::vector<std::pair<Format, bool>> queued_fills_;
  std::string assigned_segment_ = "Default";
  bool initialized_ = false;
  bool interstitial_loading_ = false, interstitial_ready_ = false;
  bool video_loading_ = false, video_available_ = false;
  bool banner_loading_ = false, banner_loaded_ = false, banner_hidden_ = false;
  bool showing_ = false;
  int auctions_ = 0;
  double lifetime_revenue_ = 0;
  SdkEventQueue events_{"SimulatedIronSource"};
};

}  // namespace platform::ironsource
