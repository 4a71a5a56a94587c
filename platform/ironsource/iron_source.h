#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"

namespace platform::ironsource {

/// An error the mediation SDK reports with a failed load or show.
struct IronSourceError {
  int code = 0;
  std::string description;

  int getCode() const { return code; }
  const std::string& getDescription() const { return description; }
  /// "code: <code>, description: <description>".
  std::string ToString() const;
};

/// The placement a rewarded video was shown under, with its reward.
struct IronSourcePlacement {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

/// The revenue record of one impression.
struct IronSourceImpressionData {
  std::string auctionId;
  std::string adUnit;  // AD_UNIT_INTERSTITIAL, AD_UNIT_REWARDED_VIDEO or AD_UNIT_BANNER
  std::string country;
  std::string segmentName;
  std::string placement;
  std::string adNetwork;
  std::string instanceName;
  std::string instanceId;
  std::string precision;
  std::optional<double> revenue;
  std::optional<double> lifetimeRevenue;

  /// The record as the SDK prints it: "IronSourceImpressionData{auctionId='...', adUnit='...', ...,
  /// revenue=..., ...}" with absent numbers as "null".
  std::string ToString() const;
};

inline constexpr const char* AD_UNIT_INTERSTITIAL = "interstitial";
inline constexpr const char* AD_UNIT_REWARDED_VIDEO = "rewarded_video";
inline constexpr const char* AD_UNIT_BANNER = "banner";

/// The user segment the app reports: when the user was first seen, custom key-value pairs.
struct IronSourceSegment {
  std::string segmentName;
  int level = -1;
  int isPaying = -1;
  /// Seconds since 1970-01-01 UTC; -1 when not given.
  int64_t userCreationDate = -1;
  std::vector<std::pair<std::string, std::string>> customs;

  void SetCustom(const std::string& key, const std::string& value);
};

enum class BannerSize { BANNER, LARGE, RECTANGLE, SMART };
enum class BannerPosition { TOP, BOTTOM };

/// The SDK's events, raised on the main thread at the start of a frame. Subscribers add themselves with
/// `Add` and leave with `Remove`.
struct IronSourceEvents {
  // Interstitials.
  engine::Event<> onInterstitialAdReady;
  engine::Event<const IronSourceError&> onInterstitialAdLoadFailed;
  engine::Event<> onInterstitialAdOpened;
  engine::Event<> onInterstitialAdShowSucceeded;
  engine::Event<const IronSourceError&> onInterstitialAdShowFailed;
  engine::Event<> onInterstitialAdClicked;
  engine::Event<> onInterstitialAdClosed;
  // Rewarded videos.
  engine::Event<> onRewardedVideoAdOpened;
  engine::Event<> onRewardedVideoAdStarted;
  engine::Event<> onRewardedVideoAdEnded;
  engine::Event<const IronSourcePlacement&> onRewardedVideoAdRewarded;
  engine::Event<const IronSourcePlacement&> onRewardedVideoAdClicked;
  engine::Event<> onRewardedVideoAdClosed;
  engine::Event<const IronSourceError&> onRewardedVideoAdShowFailed;
  engine::Event<const IronSourceError&> onRewardedVideoAdLoadFailed;
  engine::Event<bool> onRewardedVideoAvailabilityChanged;
  // Banners.
  engine::Event<> onBannerAdLoaded;
  engine::Event<const IronSourceError&> onBannerAdLoadFailed;
  engine::Event<> onBannerAdClicked;
  engine::Event<> onBannerAdScreenPresented;
  engine::Event<> onBannerAdScreenDismissed;
  engine::Event<> onBannerAdLeftApplication;
  // Revenue of each impression (full-screen ads and banners).
  engine::Event<const IronSourceImpressionData&> onImpressionSuccess;
  // The segment the SDK assigned to the user after the start.
  engine::Event<const std::string&> onSegmentReceived;
};

/// The mediation SDK's calls. Main thread only; answers come as events.
class IronSourceAgent {
 public:
  virtual ~IronSourceAgent() = default;

  // Privacy and the user, before `Init`.
  virtual void SetConsent(bool consent) = 0;
  /// Network-specific switches ("is_child_directed" = "true" ...); values are texts.
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  virtual void SetSegment(const IronSourceSegment& segment) = 0;

  /// Starts the SDK with the app's key.
  virtual void Init(const std::string& appKey) = 0;
  /// Checks the SDK's integration and writes what it finds to the log; changes nothing.
  virtual void ValidateIntegration() = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial(const std::string& placementName) = 0;

  virtual void LoadRewardedVideo() = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo(const std::string& placementName) = 0;

  /// Loads a banner of `size` at the top or bottom of the screen; a loaded banner shows until hidden.
  virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;

  /// The application's pause state (true = paused).
  virtual void OnApplicationPause(bool paused) = 0;
};

/// Where the app reaches the SDK.
class IronSource {
 public:
  /// The SDK installed in the app: the simulated SDK unless a test installed its own.
  static IronSourceAgent& Agent();
  static IronSourceEvents& Events();
  /// Replaces the SDK (tests); null puts the simulated SDK back.
  static void SetAgent(std::shared_ptr<IronSourceAgent> agent);
};

}  // namespace platform::ironsource
