#pragma once

#include <memory>
#include <string>

#include "engine/asset_bundle.h"

namespace Pipwick {

/// The asynchronous result of a bundle load. `isDone` turns true on the main thread; `bundle` is then the
/// loaded bundle, or empty when there is none (unsupported platform, missing or unreadable file).
struct AssetBundleLoad {
  bool isDone = false;
  bool isFaulted = false;
  std::string error;
  std::shared_ptr<engine::AssetBundle> bundle;
};

/// Loads packaged asset bundles by name, from `<streaming assets>/AssetBundles/<platform folder>/<name>`.
class AssetBundlesWrapper {
 public:
  /// The platform folder is "CustomPlatform" on Android, "iOS" on iOS and "Editor" in the editor; on any
  /// other platform the result is done at once, without a bundle, and "Platform not supported: <platform>"
  /// is logged.
  static std::shared_ptr<AssetBundleLoad> LoadAssetBundle(const std::string& name);
  /// Starts loading `<streaming assets>/AssetBundles/<folder>/<name>` and checks every 100 ms (real time)
  /// whether the load has finished. The checks run as a routine of the file tasks' instance.
  static std::shared_ptr<AssetBundleLoad> GetAssetBundle(const std::string& folder, const std::string& name);
};

}  // namespace Pipwick
