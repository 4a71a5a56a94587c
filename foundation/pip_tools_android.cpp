/*
 * Forwards each tools operation to static methods of a Java object obtained during set-up. Init
 * must succeed first: it fetches the current activity, then the bridge object, and keeps both in
 * fields that the other operations share. Nearly all of those go through Guarded, which checks
 * these fields, runs the Java call and turns a Java exception into a log line and a false result.
 * The caller then maps false to its own fallback, such as the default value or an empty optional.
 */
#include "foundation/pip_tools_android.h"

#include "engine/log.h"
#include "foundation/pip_tools_utils.h"
#include "platform/simulated_device.h"

namespace Pipwick {

using platform::android::AndroidJavaClass;
using platform::android::AndroidJavaObject;
using platform::android::JavaException;

// Runs fn in the same call, so lambdas may capture locals and parameters by reference and write
// their result through them. Only JavaException is caught; any other exception type passes on to
// the caller. The operation name serves the log line alone: "SetValue" gives
// "PipToolsAndroid::SetValue exception: ...".
template <class F>
bool PipToolsAndroid::Guarded(const char* operation, F&& fn) {
  if (!IsReady()) return false;
  try {
    fn();
    return true;
  } catch (const JavaException& e) {
    engine::Log::Error(std::string("PipToolsAndroid::") + operation + " exception: " + e.what());
    return false;
  }
}

// A failed Init can leave the activity set, so the activity alone does not prove that set-up
// finished; the bridge object must be there too.
bool PipToolsAndroid::IsReady() const { return !nativeBridge.IsNull() && !activity.IsNull(); }

void PipToolsAndroid::Init(const std::string& eventObjectName) {
  try {
    // A bridge object already held is kept, so a repeated Init skips the look-up and the event
    // object name and only calls the native init again. After a failure the bridge is null and the
    // next Init starts from the beginning.
    if (nativeBridge.IsNull()) {
      AndroidJavaClass player(platform::SimulatedDevice::ENGINE_PLAYER_CLASS);
      activity = player.GetStatic<AndroidJavaObject>("currentActivity");
      // getInstance needs the activity, so without one the look-up ends here, with the bridge
      // still null and IsReady false.
      if (activity.IsNull()) {
        engine::Log::Error("PipToolsAndroid::Init: there is no current activity; the native tools are not available");
        return;
      }
      context = activity.Call<AndroidJavaObject>("getApplicationContext");
      AndroidJavaClass bridgeClass(Tools::Utils::ANDROID_NATIVE_BRIDGE_CLASS);
      nativeBridge = bridgeClass.CallStatic<AndroidJavaObject>("getInstance", activity);
      if (nativeBridge.IsNull()) {
        engine::Log::Error("PipToolsAndroid::Init: the native tools gave no bridge object");
        return;
      }
      // The name is handed over before the native init call, and once per bridge object: a later
      // Init with another name does not replace it.
      nativeBridge.CallStatic("setEventObjectName", eventObjectName);
    }
    nativeBridge.CallStatic("init", activity, context);
  } catch (const JavaException& e) {
    engine::Log::Error(std::string("PipToolsAndroid::Init exception: ") + e.what());
    // The exception may come after the bridge was assigned, for example from init itself. Dropping
    // the bridge makes IsReady false, so that no operation uses a half-initialized native side.
    nativeBridge = AndroidJavaObject();
  }
}

void PipToolsAndroid::SetDebugMode(bool enabled) {
  Guarded("SetDebugMode", [&] { nativeBridge.CallStatic("setDebugMode", enabled); });
}

void PipToolsAndroid::SetValue(const std::string& key, const std::string& value) {
  Guarded("SetValue", [&] { nativeBridge.CallStatic("setValue", key, value); });
}

std::string PipToolsAndroid::GetValue(const std::string& key, const std::string& defaultValue) {
  std::string answer;
  if (!Guarded("GetValue", [&] { answer = nativeBridge.CallStatic<std::string>("getValue", key, defaultValue); }))
    return defaultValue;
  // An empty answer counts as no value: with the default "d", a native answer of "" gives "d".
  return answer.empty() ? defaultValue : answer;
}

void PipToolsAndroid::RemoveValue(const std::string& key) {
  Guarded("RemoveValue", [&] { nativeBridge.CallStatic("removeValue", key); });
}

bool PipToolsAndroid::ContainsDataInPackage(const std::string& data) {
  bool answer = false;
  // False has two meanings for the caller: the native side did not find the data, or it could not
  // be asked.
  if (!Guarded("ContainsDataInPackage", [&] { answer = nativeBridge.CallStatic<bool>("containsDataInPackage", data); }))
    return false;
  return answer;
}

void PipToolsAndroid::RequestDeviceId() {
  Guarded("RequestDeviceId", [&] { nativeBridge.CallStatic("requestDeviceId"); });
}

void PipToolsAndroid::TrackSubscriptionInstall(const std::string& trackingUrl) {
  Guarded("TrackSubscriptionInstall", [&] { nativeBridge.CallStatic("trackSubscriptionInstall", trackingUrl); });
}

void PipToolsAndroid::TrackSubscriptionClick(const std::string& adBundleId, const std::string& referrer) {
  Guarded("TrackSubscriptionClick", [&] { nativeBridge.CallStatic("trackSubscriptionClick", adBundleId, referrer); });
}

void PipToolsAndroid::SetProductionAppId(const std::string& productionAppId) {
  Guarded("SetProductionAppId", [&] { nativeBridge.CallStatic("setProductionAppId", productionAppId); });
}

void PipToolsAndroid::SetPlatformName(const std::string& platformName) {
  Guarded("SetPlatformName", [&] { nativeBridge.CallStatic("setPlatformName", platformName); });
}

// True means only that the Java call returned without throwing. It says nothing about the value,
// which is not known yet; the same holds for the other Async methods here.
bool PipToolsAndroid::GetValueAsync(const std::string& key, const std::string& defaultValue) {
  return Guarded("GetValueAsync", [&] { nativeBridge.CallStatic("getValueAsync", key, defaultValue); });
}

bool PipToolsAndroid::SetValueAsync(const std::string& key, const std::string& value) {
  return Guarded("SetValueAsync", [&] { nativeBridge.CallStatic("setValueAsync", key, value); });
}

bool PipToolsAndroid::RemoveValueAsync(const std::string& key) {
  return Guarded("RemoveValueAsync", [&] { nativeBridge.CallStatic("removeValueAsync", key); });
}

void PipToolsAndroid::SaveFile(const std::string& key, const std::string& path) {
  Guarded("SaveFile", [&] { nativeBridge.CallStatic("saveFile", key, path); });
}

// An empty optional comes either from the native side itself or from a call that failed; only the
// second can leave an error line from Guarded.
std::optional<std::string> PipToolsAndroid::GetFileData(const std::string& key) {
  std::optional<std::string> answer;
  if (!Guarded("GetFileData", [&] { answer = nativeBridge.CallStatic<std::optional<std::string>>("getFileData", key); }))
    return std::nullopt;
  return answer;
}

void PipToolsAndroid::DeleteFile(const std::string& key) {
  Guarded("DeleteFile", [&] { nativeBridge.CallStatic("deleteFile", key); });
}

bool PipToolsAndroid::SaveFileAsync(const std::string& key, const std::string& path) {
  return Guarded("SaveFileAsync", [&] { nativeBridge.CallStatic("saveFileAsync", key, path); });
}

bool PipToolsAndroid::GetFileDataAsync(const std::string& key) {
  return Guarded("GetFileDataAsync", [&] { nativeBridge.CallStatic("getFileDataAsync", key); });
}

bool PipToolsAndroid::DeleteFileAsync(const std::string& key) {
  return Guarded("DeleteFileAsync", [&] { nativeBridge.CallStatic("deleteFileAsync", key); });
}

std::string PipToolsAndroid::encryptAES256(const std::string&) { return {}; }
std::string PipToolsAndroid::decryptAES256(const std::string&) { return {}; }

}  // namespace Pipwick
