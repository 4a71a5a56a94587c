#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/routine.h"

namespace engine {
class Texture2D;
}

namespace Pipwick {

/// The hub's picture cache: downloads the pictures that the catalogue names and keeps each as a PNG file
/// `<persistent data folder>/<folder>/<GetFileName(link)>`, so that screens opened later, and later runs,
/// read it from the disk instead of the network.
///
/// Pictures are delivered through callbacks on the main thread, as textures that are uploaded without a
/// pixel copy (or as none: a failed download or read writes one log line). The caller owns a delivered
/// picture and destroys it when done. A download is bounded (`MAX_PICTURE_BYTES`, `MAX_PICTURE_DIMENSION`
/// pixels a side, `DOWNLOAD_TIMEOUT_SECONDS`); its PNG is written beside the cache file and renamed over
/// it on a background task, so a crash or a concurrent read never meets half a file. A cache file that
/// does not decode is deleted (one log line), so the next request downloads the picture again.
///
/// A component on a start-up object that survives scene loads; the first one is the service (its routines
/// carry the downloads and reads) and later copies destroy their own object. All operations are static
/// and main-thread only.
class SubscriptionImageLoader : public engine::Component {
 public:
  using Picture = std::shared_ptr<engine::Texture2D>;
  using Callback = std::function<void(Picture)>;

  static constexpr size_t MAX_PICTURE_BYTES = 8 * 1024 * 1024;
  static constexpr int MAX_PICTURE_DIMENSION = 4096;
  static constexpr double DOWNLOAD_TIMEOUT_SECONDS = 30;

  /// The live service, or null.
  static SubscriptionImageLoader* instance();
  /// The links whose picture is being downloaded or read, from the start of that work until its callback
  /// has run.
  static const std::vector<std::string>& loading_images();
  /// Cache files being written (a test and the host wait for them).
  static int PendingWrites();

  /// Delivers the picture of `_link` through `callback`: read from the cache when its file exists and
  /// `_force_update` is false, else downloaded (and cached). Without a callback nothing happens; an empty
  /// link, or no live service, calls back with none at once. A read asked while the same link is loading
  /// ends without calling back; a download asked meanwhile waits for the other work and then reads the
  /// cached file (a forced download asks the network again).
  static void GetTextureAsync(const std::string& _link, Callback callback, const std::string& _folder_name,
                              bool _force_update = false);
  /// Downloads a picture into the cache without keeping it; nothing while the link is loading or when its
  /// cache file exists.
  static void PreloadTexture(const std::string& _link, const std::string& _folder_name);
  /// Reads a cached picture at once on the calling thread; none when the file is missing or unreadable.
  static Picture GetCachedImage(const std::string& _link, const std::string& _folder_name);
  static bool CachedTextureExists(const std::string& _link, const std::string& _folder_name);
  /// `<persistent data folder>/<folderName>/<GetFileName(fileName)>`.
  static std::string GetFilePath(const std::string& fileName, const std::string& folderName);
  /// The cache file name of a link: "0.png" for an empty one; otherwise the SHA-256 digest of the link's
  /// UTF-16LE text, the signed little-endian 64-bit words at bytes 0, 8 and 24 combined by XOR, in signed
  /// decimal, and ".png" ("abc" gives "-173450430466873266.png").
  static std::string GetFileName(const std::string& _link);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine DownloadRoutine(std::string link, Callback callback, std::string folder, bool force);
  engine::Routine ReadRoutine(std::string link, Callback callback, std::string folder);
};

}  // namespace Pipwick
