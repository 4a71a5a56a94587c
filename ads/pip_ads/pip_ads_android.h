#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/pip_ads/ad_offset.h"
#include "platform/android/java_interop.h"

namespace Pipwick {

/// The own ad library's Java bridge: one static call of `com.pipwick.engine.EngineBridge` per operation,
/// made through the object that its `getInstance` returned, arguments in the library's order (bools and
/// ints boxed, texts as Java strings).
///
/// Every call needs the Java handles its row of the library's table names (the bridge object, and for some
/// the activity or its context): with one of them missing the call is skipped without a log and a getter
/// answers its fallback. A Java failure of a call is thrown to the caller.
class PipAdsAndroid {
 public:
  static constexpr const char* ANDROID_BRIDGE_CLASS = "com.pipwick.engine.EngineBridge";

  /// Reads the engine's current activity and its application context, gets the bridge object and registers
  /// the client's receivers (under the scene object `objectName`). A Java failure is thrown; the handles
  /// set before it keep their values.
  void InitNativeBridge(const std::string& objectName);

  // Settings, in the order the service gives them.
  void SetDebugMode(bool enabled);
  void SetCacheIdleTimeout(int timeout);
  void SetCacheFailedTimeout(int timeout);
  void SetCacheHandleTimeout(int timeout);
  void SetConnectionSpeedLimit(int limit);
  void SetConnectionTimeout(int timeout);
  void SetSpeedTestPacketUrl(const std::optional<std::string>& url);
  void SetSpeedTestPacketSize(int size);
  void SetVastUrl(const std::optional<std::string>& url);
  void SetCacheStaticLimit(int limit);
  void SetCacheVideoLimit(int limit);
  void SetCachePanelLimit(int limit);
  void SetAutoCacheStaticState(bool enabled);
  void SetAutoCacheVideoState(bool enabled);
  void SetAutoCachePanelState(bool enabled);
  void SetInstallTrackingUrl(const std::optional<std::string>& url);
  void SetCloseableVideo(bool enabled);
  void InterstitialVideoDuration(int seconds);
  void SetSingularEnabled(bool enabled);
  void SetCampaignCappingState(bool enabled);
  void SetCreativeCappingState(bool enabled);
  void SetGameCappingState(bool enabled);
  void SetCampaignInRowCappingState(bool enabled);
  void SetCreativeInRowCappingState(bool enabled);
  void SetGameInRowCappingState(bool enabled);
  void SetCampaignMaxLoadsCappingState(bool enabled);
  void SetCreativeMaxLoadsCappingState(bool enabled);
  void SetGameMaxLoadsCappingState(bool enabled);
  void SetCampaignsCappedByAdType(bool enabled);
  void SetCreativeCappedByAdType(bool enabled);
  void SetGamesCappedByAdType(bool enabled);
  void SetCampaignsInRowLimit(int limit);
  void SetCreativeInRowLimit(int limit);
  void SetGameInRowLimit(int limit);
  void SetCappingPerCampaign(int limit);
  void SetCappingPerCreative(int limit);
  void SetCappingPerGame(int limit);

  void Init();

  // Ads.
  void LoadInterstitial();
  void ShowInterstitial();
  void LoadInterstitialVideo();
  void ShowInterstitialVideo();
  void LoadRewardedVideo();
  void ShowRewardedVideo();
  void LoadPlayable();
  void ShowPlayable();
  void LoadPanel();
  void ShowPanel(bool animated, const AdOffset& offset);
  void HidePanel(bool animated);

  // Filters, target campaign, conversion model, logging.
  void AddFilter(const std::string& filter);
  void RemoveFilter(const std::string& filter);
  /// Empty when the library answers null or the bridge object is missing.
  std::vector<std::string> GetFilters();
  void SetTargetAdCampaign(const std::string& campaign_id);
  /// "" when the library answers null or the bridge object is missing.
  std::string GetTargetAdCampaign();
  /// The library's JSON text; nullopt when the bridge object is missing or the library answers null.
  std::optional<std::string> GetConversionModelJson();
  void Print(const std::string& tag, const std::string& message);

  // Calls with no client operation.
  void SetIsCappingEnabled(bool enabled);
  /// True when the bridge object is missing.
  bool GetIsCappingEnabled();
  void SetProductionAppId(const std::string& production_app_id);
  void SetPlatformName(const std::string& platform_name);

  bool HasNativeBridge() const { return !nativeBridge.IsNull(); }

 private:
  enum Needs { BRIDGE = 1, ACTIVITY = 2, CONTEXT = 4 };
  bool Has(int needs) const;
  /// One static call when the handles are there.
  template <class... A>
  void Call(int needs, const char* method, A&&... args);

  platform::android::AndroidJavaObject nativeBridge;
  platform::android::AndroidJavaObject activity;
  platform::android::AndroidJavaObject context;
};

}  // namespace Pipwick
