/*
 * Passes the ad client's operations on to static methods of the ad library's Java class.
 * InitNativeBridge fills the three handles, activity, context and bridge object, and until it has
 * done so the other operations have no effect. Operations that answer nothing go through Call,
 * which tests the needed handles with Has and skips the call when one is null. The getters and
 * ShowPanel call Has themselves, since they need a fallback answer or must hold back work until
 * the test has passed. No method here checks that Init ran before a load or show; keeping that
 * order is left to the caller.
 */
#include "ads/pip_ads/pip_ads_android.h"

#include "platform/simulated_device.h"

namespace Pipwick {

using platform::android::AndroidJavaClass;
using platform::android::AndroidJavaObject;
using platform::android::JavaStringArray;

// Tests only the handles whose bit is set in the mask, so a missing handle that the call doesn't
// name can't block it. For example, BRIDGE | CONTEXT is 1 | 4 = 5: 5 & 2 is 0, so a null activity
// is ignored, while a null bridge object or context gives false.
bool PipAdsAndroid::Has(int needs) const {
  if ((needs & BRIDGE) && nativeBridge.IsNull()) return false;
  if ((needs & ACTIVITY) && activity.IsNull()) return false;
  if ((needs & CONTEXT) && context.IsNull()) return false;
  return true;
}

// The mask has to name each handle that is also passed as an argument, or a null Java object could
// reach the library. The arguments are evaluated before the test inside, so an argument that is
// costly or touches Java is built even when the call is then skipped. A skipped call looks the
// same to the caller as one that was made.
template <class... A>
void PipAdsAndroid::Call(int needs, const char* method, A&&... args) {
  if (!Has(needs)) return;
  nativeBridge.CallStatic(method, std::forward<A>(args)...);
}

// The steps depend on each other: the context is read from the activity, and the bridge object is
// requested with the activity. On a first run, a Java failure before the bridge object is assigned
// leaves it null, so Has keeps refusing the operations even though the activity may already be
// set.
void PipAdsAndroid::InitNativeBridge(const std::string& objectName) {
  AndroidJavaClass player(platform::SimulatedDevice::ENGINE_PLAYER_CLASS);
  activity = player.GetStatic<AndroidJavaObject>("currentActivity");
  context = activity.Call<AndroidJavaObject>("getApplicationContext");
  AndroidJavaClass bridgeClass(ANDROID_BRIDGE_CLASS);
  nativeBridge = bridgeClass.CallStatic<AndroidJavaObject>("getInstance", activity);

  // The value is 1 | 2 = 3. The activity is required for the registrations although it isn't among
  // their arguments; without it the receivers stay unregistered and no error is raised.
  const int needs = BRIDGE | ACTIVITY;
  // The names are plain text that must match the receivers the client declares from
  // PIP_ADS_EVENTS, event name plus "Callback". The compiler can't check them, so renaming an
  // event there needs the same change here.
  Call(needs, "setStaticEvents", objectName, "OnInterstitialLoadedCallback", "OnInterstitialOpenedCallback",
       "OnInterstitialClickedCallback", "OnInterstitialClosedCallback", "OnInterstitialNoFillCallback",
       "OnInterstitialErrorCallback");
  // The order differs from the static interstitial call above: here closed and completed come
  // before clicked, so clicked is the fifth name instead of the third. Both kinds are passed by
  // position, so copying one list to the other would mix up the events.
  Call(needs, "setVideoInterstitialEvents", objectName, "OnInterstitialVideoLoadedCallback",
       "OnInterstitialVideoOpenedCallback", "OnInterstitialVideoClosedCallback",
       "OnInterstitialVideoCompletedCallback", "OnInterstitialVideoClickedCallback",
       "OnInterstitialVideoNoFillCallback", "OnInterstitialVideoErrorCallback");
  Call(needs, "setVideoEvents", objectName, "OnRewardedVideoLoadedCallback", "OnRewardedVideoOpenedCallback",
       "OnRewardedVideoClosedCallback", "OnRewardedVideoCompletedCallback", "OnRewardedVideoClickedCallback",
       "OnRewardedVideoNoFillCallback", "OnRewardedVideoErrorCallback");
  Call(needs, "setPlayableEvents", objectName, "OnPlayableLoadedCallback", "OnPlayableOpenedCallback",
       "OnPlayableClosedCallback", "OnPlayableCompletedCallback", "OnPlayableClickedCallback",
       "OnPlayableNoFillCallback", "OnPlayableErrorCallback");
  // Panels register five names, with no opened, closed or completed event.
  Call(needs, "setPanelEvents", objectName, "OnPanelLoadedCallback", "OnPanelShowCallback", "OnPanelClickCallback",
       "OnPanelNoFillCallback", "OnPanelErrorCallback");
  Call(needs, "setProductionAppIdRequest", objectName, "RequestProductionAppId");
  Call(needs, "setConversionModelUpdate", objectName, "OnConversionModelUpdateCallback");
}

void PipAdsAndroid::SetDebugMode(bool enabled) { Call(BRIDGE, "setDebugMode", enabled); }
void PipAdsAndroid::SetCacheIdleTimeout(int timeout) { Call(BRIDGE, "setCacheIdleTimeout", timeout); }
void PipAdsAndroid::SetCacheFailedTimeout(int timeout) { Call(BRIDGE, "setCacheFailedTimeout", timeout); }
void PipAdsAndroid::SetCacheHandleTimeout(int timeout) { Call(BRIDGE, "setCacheHandleTimeout", timeout); }
void PipAdsAndroid::SetConnectionSpeedLimit(int limit) { Call(BRIDGE, "setConnectionSpeedLimit", limit); }
void PipAdsAndroid::SetConnectionTimeout(int timeout) { Call(BRIDGE, "setConnectionTimeout", timeout); }
void PipAdsAndroid::SetSpeedTestPacketUrl(const std::optional<std::string>& url) {
  // Needs the activity as well as the bridge object, unlike the other settings, though only the
  // URL is passed.
  Call(BRIDGE | ACTIVITY, "setSpeedTestPacketUrl", url);
}
void PipAdsAndroid::SetSpeedTestPacketSize(int size) { Call(BRIDGE, "setSpeedTestPacketSize", size); }
void PipAdsAndroid::SetVastUrl(const std::optional<std::string>& url) { Call(BRIDGE, "setVastUrl", url); }
void PipAdsAndroid::SetCacheStaticLimit(int limit) { Call(BRIDGE, "setCacheStaticLimit", limit); }
void PipAdsAndroid::SetCacheVideoLimit(int limit) { Call(BRIDGE, "setCacheVideoLimit", limit); }
void PipAdsAndroid::SetCachePanelLimit(int limit) { Call(BRIDGE, "setCachePanelLimit", limit); }
void PipAdsAndroid::SetAutoCacheStaticState(bool enabled) { Call(BRIDGE, "setAutoCacheStaticState", enabled); }
void PipAdsAndroid::SetAutoCacheVideoState(bool enabled) { Call(BRIDGE, "setAutoCacheVideoState", enabled); }
void PipAdsAndroid::SetAutoCachePanelState(bool enabled) { Call(BRIDGE, "setAutoCachePanelState", enabled); }
void PipAdsAndroid::SetInstallTrackingUrl(const std::optional<std::string>& url) {
  Call(BRIDGE, "setInstallTrackingUrl", url);
}
void PipAdsAndroid::SetCloseableVideo(bool enabled) { Call(BRIDGE, "setCloseableVideo", enabled); }
void PipAdsAndroid::InterstitialVideoDuration(int seconds) { Call(BRIDGE, "interstitialVideoDuration", seconds); }
void PipAdsAndroid::SetSingularEnabled(bool enabled) { Call(BRIDGE, "setSingularEnabled", enabled); }
void PipAdsAndroid::SetCampaignCappingState(bool enabled) { Call(BRIDGE, "setCampaignCappingState", enabled); }
void PipAdsAndroid::SetCreativeCappingState(bool enabled) { Call(BRIDGE, "setCreativeCappingState", enabled); }
void PipAdsAndroid::SetGameCappingState(bool enabled) { Call(BRIDGE, "setGameCappingState", enabled); }
void PipAdsAndroid::SetCampaignInRowCappingState(bool enabled) { Call(BRIDGE, "setCampaignInRowCappingState", enabled); }
void PipAdsAndroid::SetCreativeInRowCappingState(bool enabled) { Call(BRIDGE, "setCreativeInRowCappingState", enabled); }
void PipAdsAndroid::SetGameInRowCappingState(bool enabled) { Call(BRIDGE, "setGameInRowCappingState", enabled); }
void PipAdsAndroid::SetCampaignMaxLoadsCappingState(bool enabled) {
  Call(BRIDGE, "setCampaignMaxLoadsCappingState", enabled);
}
void PipAdsAndroid::SetCreativeMaxLoadsCappingState(bool enabled) {
  Call(BRIDGE, "setCreativeMaxLoadsCappingState", enabled);
}
void PipAdsAndroid::SetGameMaxLoadsCappingState(bool enabled) { Call(BRIDGE, "setGameMaxLoadsCappingState", enabled); }
void PipAdsAndroid::SetCampaignsCappedByAdType(bool enabled) { Call(BRIDGE, "setCampaignsCappedByAdType", enabled); }
void PipAdsAndroid::SetCreativeCappedByAdType(bool enabled) { Call(BRIDGE, "setCreativeCappedByAdType", enabled); }
void PipAdsAndroid::SetGamesCappedByAdType(bool enabled) { Call(BRIDGE, "setGamesCappedByAdType", enabled); }
void PipAdsAndroid::SetCampaignsInRowLimit(int limit) { Call(BRIDGE, "setCampaignsInRowLimit", limit); }
void PipAdsAndroid::SetCreativeInRowLimit(int limit) { Call(BRIDGE, "setCreativeInRowLimit", limit); }
void PipAdsAndroid::SetGameInRowLimit(int limit) { Call(BRIDGE, "setGameInRowLimit", limit); }
void PipAdsAndroid::SetCappingPerCampaign(int limit) { Call(BRIDGE, "setCappingPerCampaign", limit); }
void PipAdsAndroid::SetCappingPerCreative(int limit) { Call(BRIDGE, "setCappingPerCreative", limit); }
void PipAdsAndroid::SetCappingPerGame(int limit) { Call(BRIDGE, "setCappingPerGame", limit); }

// Passes the application context, not the activity, so the library is started with an object that
// isn't tied to one screen.
void PipAdsAndroid::Init() { Call(BRIDGE | CONTEXT, "init", context); }

void PipAdsAndroid::LoadInterstitial() { Call(BRIDGE | CONTEXT, "loadInterstitial", context); }
void PipAdsAndroid::ShowInterstitial() { Call(BRIDGE | CONTEXT, "showInterstitial", context); }
void PipAdsAndroid::LoadInterstitialVideo() { Call(BRIDGE | CONTEXT, "loadInterstitialVideo", context); }
void PipAdsAndroid::ShowInterstitialVideo() { Call(BRIDGE | CONTEXT, "showInterstitialVideo", context); }
void PipAdsAndroid::LoadRewardedVideo() { Call(BRIDGE | CONTEXT, "loadRewardedVideo", context); }
void PipAdsAndroid::ShowRewardedVideo() { Call(BRIDGE | CONTEXT, "showRewardedVideo", context); }
void PipAdsAndroid::LoadPlayable() { Call(BRIDGE | CONTEXT, "loadPlayable", context); }
void PipAdsAndroid::ShowPlayable() { Call(BRIDGE | CONTEXT, "showPlayable", context); }
// Panel calls pass both the activity and the context, in that order, so their mask names all three
// handles: 1 | 2 | 4 = 7.
void PipAdsAndroid::LoadPanel() { Call(BRIDGE | ACTIVITY | CONTEXT, "loadPanel", activity, context); }
void PipAdsAndroid::ShowPanel(bool animated, const AdOffset& offset) {
  // Tested here instead of through Call because the offset's Java object would otherwise be
  // created as an argument before the test, even with no bridge object to receive it.
  if (!Has(BRIDGE | ACTIVITY | CONTEXT)) return;
  nativeBridge.CallStatic("showPanel", activity, context, animated, offset.ToAndroidJavaObject());
}
void PipAdsAndroid::HidePanel(bool animated) {
  Call(BRIDGE | ACTIVITY | CONTEXT, "hidePanel", activity, context, animated);
}

void PipAdsAndroid::AddFilter(const std::string& filter) { Call(BRIDGE, "addFilter", filter); }
void PipAdsAndroid::RemoveFilter(const std::string& filter) { Call(BRIDGE, "removeFilter", filter); }
std::vector<std::string> PipAdsAndroid::GetFilters() {
  if (!Has(BRIDGE)) return {};
  // A null answer arrives as an empty optional and becomes an empty list, so the caller can't tell
  // it from a library that has no filters.
  return nativeBridge.CallStatic<std::optional<JavaStringArray>>("getFilters").value_or(JavaStringArray{});
}
void PipAdsAndroid::SetTargetAdCampaign(const std::string& campaign_id) {
  Call(BRIDGE, "setTargetAdCampaign", campaign_id);
}
std::string PipAdsAndroid::GetTargetAdCampaign() {
  // The same empty text stands for a missing bridge object and for a null answer, so a caller that
  // must tell them apart has to ask HasNativeBridge first.
  if (!Has(BRIDGE)) return "";
  return nativeBridge.CallStatic<std::string>("getTargetAdCampaign");
}
std::optional<std::string> PipAdsAndroid::GetConversionModelJson() {
  if (!Has(BRIDGE)) return std::nullopt;
  // The text is handed on unparsed; reading it as a model is the caller's part.
  return nativeBridge.CallStatic<std::optional<std::string>>("getConversionModelJson");
}
void PipAdsAndroid::Print(const std::string& tag, const std::string& message) { Call(BRIDGE, "print", tag, message); }

void PipAdsAndroid::SetIsCappingEnabled(bool enabled) { Call(BRIDGE, "setIsCappingEnabled", enabled); }
bool PipAdsAndroid::GetIsCappingEnabled() {
  // The fallback is true, so without a bridge object capping is reported as enabled, whatever
  // SetIsCappingEnabled was given before; that call was skipped too.
  if (!Has(BRIDGE)) return true;
  return nativeBridge.CallStatic<bool>("getIsCappingEnabled");
}
void PipAdsAndroid::SetProductionAppId(const std::string& production_app_id) {
  Call(BRIDGE, "setProductionAppId", production_app_id);
}
void PipAdsAndroid::SetPlatformName(const std::string& platform_name) { Call(BRIDGE, "setPlatformName", platform_name); }

}  // namespace Pipwick
