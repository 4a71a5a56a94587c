#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/time.h"

namespace engine {

/// The file system as the game may use it: the persistent data folder and plain file operations.
/// Every call returns false (or an empty value) on failure and never throws.
class Files {
 public:
  /// The application's persistent data folder (created on first use). It may differ between runs.
  static std::string PersistentDataPath();
  static void SetPersistentDataPath(const std::string& folder);

  static bool Exists(const std::string& path);
  static bool DirectoryExists(const std::string& path);
  static bool CreateDirectory(const std::string& path);
  /// Reads a whole file as UTF-8 text; a leading byte-order mark is dropped.
  static bool ReadText(const std::string& path, std::string& out);
  /// Writes text as UTF-8 without a byte-order mark, replacing the file.
  static bool WriteText(const std::string& path, const std::string& text);
  /// As `WriteText`, and the content is on the disk before it returns (one open, one flush); false when
  /// any step fails, the file then holding no promise.
  static bool WriteTextFlushed(const std::string& path, const std::string& text);
  /// Appends text (UTF-8, no byte-order mark) to the end of a file, creating the file when missing; the
  /// folder must exist.
  static bool AppendText(const std::string& path, const std::string& text);
  static bool ReadBytes(const std::string& path, std::vector<uint8_t>& out);
  static bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
  static bool Delete(const std::string& path);
  static bool DeleteDirectory(const std::string& path);
  static bool Copy(const std::string& from, const std::string& to, bool overwrite = true);
  static bool Move(const std::string& from, const std::string& to);
  /// Gives the file `from` the second name `to` (a hard link: one content, no bytes copied); false when
  /// `to` exists or the file system has no such links.
  static bool Link(const std::string& from, const std::string& to);
  /// Writes `text` beside `path` and renames it over `path`: the target holds either the old or the new
  /// text, never a partial one, and is never missing.
  static bool AtomicReplace(const std::string& path, const std::string& text);
  /// Asks the system to put a file's (or a folder's) content on the disk before returning, so that it
  /// survives a power loss; false when the path cannot be opened or the request fails.
  static bool Sync(const std::string& path);
  /// Names (not paths) of the files in a folder, sorted.
  static std::vector<std::string> List(const std::string& folder);

  /// One entry of a folder's tree.
  struct Entry {
    std::string path;  // the folder's path joined with the entry's relative path
    bool isDirectory = false;
  };
  /// Every file and folder below `folder`, at all depths, each folder before its contents and the entries
  /// of one folder sorted by name. Links to folders are listed as entries and not followed. Empty when the
  /// folder cannot be read.
  static std::vector<Entry> ListRecursive(const std::string& folder);
  /// Names (not paths) of the folders directly inside a folder, sorted; false when it cannot be read.
  static bool ListDirectories(const std::string& folder, std::vector<std::string>& out);
  /// When a file or folder was made, in local time: its birth time where the file system keeps one, else
  /// its last modification time. False when the path does not exist.
  static bool CreationTime(const std::string& path, DateTime& out);
  /// The absolute form of `path` with ".", ".." and every link resolved as far as the path exists, links
  /// that point nowhere included; the part that does not exist is appended as written. Lets a caller check
  /// where a path really leads before it writes or deletes there.
  static std::string ResolvePath(const std::string& path);
  /// True when `path` (resolved) lies strictly inside `folder` (resolved).
  static bool IsInside(const std::string& folder, const std::string& path);
  static int64_t Size(const std::string& path);

  /// The folder of packaged files that are read as files (asset bundles): `StreamingAssets/` of the
  /// packaged content.
  static std::string StreamingAssetsPath();

  /// A packaged text resource by name, from `resources/` of the packaged content: the exact file name, or
  /// the name with ".txt", ".json", ".xml" or ".bytes" added.
  static bool LoadResourceText(const std::string& name, std::string& out);

  /// Test hook: while set, a write, copy or rename whose target path it returns true for fails (as a full
  /// disk would) and leaves the target untouched.
  static void SetWriteFault(std::function<bool(const std::string& path)> fault);
};

}  // namespace engine
