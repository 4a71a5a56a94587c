/*
 * Turns a bundle name into a path under the streaming assets and hands back a result object that
 * is filled in later. LoadAssetBundle picks the platform folder, GetAssetBundle starts the load,
 * and a polling routine on the FileWrapper instance completes the result.
 */
#include "foundation/asset_bundles_wrapper.h"

#include "engine/device.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "foundation/file_wrapper.h"

namespace Pipwick {
namespace {

constexpr double CHECK_INTERVAL_SECONDS = 0.1;

// Both pointers are taken by value, so the routine keeps request and result alive across its waits
// even if the caller drops its copy. It sets no fault, so callers must still check the bundle.
engine::Routine WaitForBundle(std::shared_ptr<engine::AssetBundleCreateRequest> request,
                              std::shared_ptr<AssetBundleLoad> result) {
  // The first check comes after the first delay, so the result is never ready inside the call.
  do {
    co_await engine::WaitForSecondsRealtime{CHECK_INTERVAL_SECONDS};
  } while (!request->isDone());
  result->bundle = request->assetBundle();
  // Set last, so that whoever sees isDone also finds the bundle.
  result->isDone = true;
}

}  // namespace

std::shared_ptr<AssetBundleLoad> AssetBundlesWrapper::LoadAssetBundle(const std::string& name) {
  std::string folder;
  const std::string& platform = engine::Application::platform();
  if (engine::Application::isEditor()) {
    folder = "Editor";
  } else if (platform == "Android") {
    folder = "CustomPlatform";
  } else if (platform == "IPhonePlayer" || platform == "iOS") {
    folder = "iOS";
  } else {
    engine::Log::Info("Platform not supported: " + platform);
    auto none = std::make_shared<AssetBundleLoad>();
    none->isDone = true;
    return none;
  }
  return GetAssetBundle(folder, name);
}

std::shared_ptr<AssetBundleLoad> AssetBundlesWrapper::GetAssetBundle(const std::string& folder,
                                                                     const std::string& name) {
  auto result = std::make_shared<AssetBundleLoad>();
  std::string path = engine::Files::StreamingAssetsPath() + "/AssetBundles/" + folder + "/" + name;
  auto request = engine::AssetBundleCreateRequest::LoadFromFileAsync(path);
  FileWrapper* host = FileWrapper::EnsureInstance();
  // Without an active host nothing would ever finish the result, so it is marked done and faulted
  // at once.
  if (!host || !host->gameObject()->activeInHierarchy()) {
    result->isFaulted = true;
    result->error = "AssetBundlesWrapper: no active instance to wait for the load on";
    result->isDone = true;
    engine::Log::Error(result->error);
    return result;
  }
  host->StartCoroutine(WaitForBundle(request, result));
  return result;
}

}  // namespace Pipwick
