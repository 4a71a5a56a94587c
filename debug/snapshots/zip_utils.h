#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Pipwick {

/// Zip archives of folders, over libzip. All file access goes through `engine::Files`: archives are built
/// and read in memory and written or read as whole files.
class ZipUtils {
 public:
  enum class CompressionLevel { Optimal, Fastest, NoCompression };

  /// Packs every file and every empty folder below `_source_folder_path` into a new archive at
  /// `_destination_zip_path` (entry names relative to the folder, "/"-separated; with
  /// `_include_base_directory` they begin with the folder's own name). `Optimal` is deflate at its best
  /// compression. False, with the error line "ZipUtils::Zip, Failed zipping folder with message: ...", when
  /// the folder cannot be read, the destination already exists or cannot be written.
  static bool Zip(const std::string& _source_folder_path, const std::string& _destination_zip_path,
                  CompressionLevel level = CompressionLevel::Optimal, bool _include_base_directory = false);

  /// Unpacks the archive file into `_destination_folder`, creating folders as needed and never
  /// overwriting anything. Every entry is checked before anything is written: an absolute name, a ".."
  /// step that leaves the folder, a name that leads out of it through a link already there, a link entry,
  /// two entries of one name, or an entry whose file or folder already exists fails the whole call and
  /// writes nothing. A failure while writing (a damaged entry, a full disk) removes what this call wrote.
  /// False with the error line "ZipUtils::Extract, Failed unzipping archive with message: ...".
  static bool Extract(const std::string& _archive_path, const std::string& _destination_folder);
  /// The same for an archive held in memory.
  static bool Extract(const std::vector<uint8_t>& _archive_bytes, const std::string& _destination_folder);
};

}  // namespace Pipwick
