/*
 * Packs a folder into a zip archive and unpacks zip archives into a folder, using libzip with the
 * whole archive held in memory. Zipping builds the archive in a libzip buffer source, reads the
 * bytes back and only then writes the destination file. Extraction has two passes: a planning pass
 * checks every entry and turns its name into a clean relative path, then a second pass creates
 * folders and files from that plan. What the second pass makes is recorded, so a failure part-way
 * can be rolled back. The helpers hand back a reason as text, and the public methods log it and
 * return false.
 */
#include "debug/snapshots/zip_utils.h"

#include <memory>
#include <set>
#include <string_view>

#include <sys/stat.h>
#include <zip.h>

#include "engine/files.h"
#include "engine/log.h"

namespace Pipwick {
namespace {

constexpr const char* ZIP_FAILED = "ZipUtils::Zip, Failed zipping folder with message: ";
constexpr const char* EXTRACT_FAILED = "ZipUtils::Extract, Failed unzipping archive with message: ";
// An archive with no entries: the end-of-central-directory record alone.
const std::vector<uint8_t> EMPTY_ARCHIVE = {'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Adds a "/" only when the folder lacks one, so "/out" and "/out/" both give "/out/a.txt" for
// "a.txt". An empty folder leaves the relative path as it is.
std::string Join(const std::string& folder, const std::string& relative) {
  if (folder.empty()) return relative;
  return folder.back() == '/' ? folder + relative : folder + "/" + relative;
}

// Trailing slashes go first, as otherwise the part after the last slash would be empty:
// "/data/shots/" becomes "/data/shots" and then "shots".
std::string BaseName(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Returns a copy, because the text libzip hands out belongs to the error object and goes away with
// it.
std::string ErrorText(zip_error_t* error) { return zip_error_strerror(error); }

// Ties a libzip error to a scope, so each early return releases what the error holds.
struct ErrorHolder {
  zip_error_t error;
  ErrorHolder() { zip_error_init(&error); }
  ~ErrorHolder() { zip_error_fini(&error); }
};

// The archive's bytes after `zip_close` wrote it into its buffer source.
bool ReadSource(zip_source_t* source, std::vector<uint8_t>& out, std::string& error) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(source, &stat) != 0) {
    // Nothing was written: libzip writes no archive without entries.
    out = EMPTY_ARCHIVE;
    return true;
  }
  if (zip_source_open(source) != 0) {
    error = ErrorText(zip_source_error(source));
    return false;
  }
  out.resize(static_cast<size_t>(stat.size));
  zip_int64_t read = out.empty() ? 0 : zip_source_read(source, out.data(), out.size());
  zip_source_close(source);
  // A short read counts as a failure too, so a cut-off archive is never returned as a good one.
  if (read < 0 || static_cast<size_t>(read) != out.size()) {
    error = "could not read the archive back";
    return false;
  }
  if (out.empty()) out = EMPTY_ARCHIVE;
  return true;
}

// Fills `archive` with the zip of `source_folder`; each entry's name is `prefix` plus its path
// below that folder. Nothing is compressed as entries are added: that work, and its errors, come
// at `zip_close`.
bool BuildArchive(const std::string& source_folder, const std::string& prefix, ZipUtils::CompressionLevel level,
                  std::vector<uint8_t>& archive, std::string& error) {
  ErrorHolder errors;
  zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &errors.error);
  if (!source) {
    error = ErrorText(&errors.error);
    return false;
  }
  zip_t* za = zip_open_from_source(source, ZIP_TRUNCATE, &errors.error);
  if (!za) {
    error = ErrorText(&errors.error);
    // A failed open leaves the source with the caller; after a successful one the archive owns it.
    zip_source_free(source);
    return false;
  }
  zip_source_keep(source);  // kept past `zip_close`, which writes the archive into it
  // libzip reads the entries' data at `zip_close`: the buffers live until then.
  std::vector<std::unique_ptr<std::vector<uint8_t>>> contents;
  // Gives up both references to the source: the discard drops the archive's and the free drops the
  // one kept above. The message is already a string of its own by then, so text owned by `za` may
  // be passed in.
  auto fail = [&](const std::string& message) {
    error = message;
    zip_discard(za);
    zip_source_free(source);
    return false;
  };
  const auto entries = engine::Files::ListRecursive(source_folder);
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    // Cuts off the folder and its separator: with "/data/shots", the entry "/data/shots/a/b.png"
    // becomes "a/b.png". If the folder already ends in "/", there is no further character to skip.
    std::string relative = entry.path.substr(source_folder.size() + (source_folder.back() == '/' ? 0 : 1));
    std::string name = prefix + relative;
    if (entry.isDirectory) {
      // Folders with contents come with their files; an empty one gets an entry of its own.
      bool empty = i + 1 >= entries.size() || entries[i + 1].path.rfind(entry.path + "/", 0) != 0;
      if (empty && zip_dir_add(za, name.c_str(), ZIP_FL_ENC_UTF_8) < 0) return fail(zip_strerror(za));
      continue;
    }
    auto data = std::make_unique<std::vector<uint8_t>>();
    if (!engine::Files::ReadBytes(entry.path, *data)) return fail("could not read " + entry.path);
    zip_source_t* file = zip_source_buffer(za, data->empty() ? nullptr : data->data(), data->size(), 0);
    if (!file) return fail(zip_strerror(za));
    // On success the archive takes over `file`, so it is freed here only when the add fails.
    zip_int64_t index = zip_file_add(za, name.c_str(), file, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(file);
      return fail(zip_strerror(za));
    }
    // Moving the pointer leaves the vector it points to where it is, so the address libzip holds
    // stays valid, even when `contents` grows.
    contents.push_back(std::move(data));
    zip_int32_t method = level == ZipUtils::CompressionLevel::NoCompression ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    // For deflate this is the level, from 1 (fastest) to 9 (smallest); 0 leaves the choice to
    // libzip.
    zip_uint32_t flags = level == ZipUtils::CompressionLevel::Optimal ? 9 : level == ZipUtils::CompressionLevel::Fastest ? 1 : 0;
    if (zip_set_file_compression(za, static_cast<zip_uint64_t>(index), method, flags) != 0) return fail(zip_strerror(za));
  }
  if (contents.empty() && zip_get_num_entries(za, 0) == 0) {
    // libzip writes no archive without entries.
    zip_discard(za);
    zip_source_free(source);
    archive = EMPTY_ARCHIVE;
    return true;
  }
  if (zip_close(za) != 0) {
    error = zip_strerror(za);
    // A failed `zip_close` leaves the archive open, so it still has to be discarded.
    zip_discard(za);
    zip_source_free(source);
    return false;
  }
  bool ok = ReadSource(source, archive, error);
  zip_source_free(source);
  return ok;
}

// One entry of an archive, checked and placed.
struct PlannedEntry {
  zip_uint64_t index = 0;
  std::string relative;  // "/"-separated, no ".", ".." or empty steps
  bool isDirectory = false;
};

// The entry's name as a path inside the destination, or false with the reason.
bool Place(std::string_view name, std::string& relative, std::string& why) {
  std::string text(name);
  for (char& c : text)
    if (c == '\\') c = '/';
  if (!text.empty() && text[0] == '/') {
    why = "the entry '" + std::string(name) + "' has an absolute name";
    return false;
  }
  std::vector<std::string> steps;
  size_t start = 0;
  // `<=` lets the loop end by itself: the last step sets `start` to one past the size. A trailing
  // slash gives one last empty step, which is skipped.
  while (start <= text.size()) {
    size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    std::string step = text.substr(start, end - start);
    start = end + 1;
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      if (steps.empty()) {
        why = "the entry '" + std::string(name) + "' leads outside the destination folder";
        return false;
      }
      steps.pop_back();
      continue;
    }
    steps.push_back(step);
  }
  relative.clear();
  for (const auto& step : steps) relative += (relative.empty() ? "" : "/") + step;
  return true;
}

// For entries made on Unix, the upper 16 bits of the external attributes hold the file mode, whose
// type bits mark a symbolic link.
bool IsLinkEntry(zip_t* za, zip_uint64_t index) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) != 0) return false;
  return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Checks all entries before anything is written, so a bad last entry rejects the archive with the
// disk untouched. The plan keeps the archive's order.
bool PlanExtract(zip_t* za, const std::string& destination, std::vector<PlannedEntry>& plan, std::string& why) {
  zip_int64_t count = zip_get_num_entries(za, 0);
  if (count < 0) {
    why = zip_strerror(za);
    return false;
  }
  // Relative paths planned so far. They catch clashes within the archive that the disk can't show
  // yet, such as a file "a" together with "a/b", in either order, or the same file twice. A
  // repeated folder is accepted.
  std::set<std::string> files, folders;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    const char* raw = zip_get_name(za, i, ZIP_FL_ENC_GUESS);
    if (!raw) {
      why = zip_strerror(za);
      return false;
    }
    std::string_view name(raw);
    PlannedEntry entry;
    entry.index = i;
    // Read from the raw name, since `Place` drops the trailing slash that marks a folder.
    entry.isDirectory = !name.empty() && (name.back() == '/' || name.back() == '\\');
    if (IsLinkEntry(za, i)) {
      why = "the entry '" + std::string(name) + "' is a link";
      return false;
    }
    if (!Place(name, entry.relative, why)) return false;
    if (entry.relative.empty()) {
      if (entry.isDirectory) continue;  // the destination folder itself
      why = "the entry '" + std::string(name) + "' names no file";
      return false;
    }
    std::string target = Join(destination, entry.relative);
    if (!engine::Files::IsInside(destination, target)) {
      why = "the entry '" + std::string(name) + "' leads outside the destination folder";
      return false;
    }
    // Every folder on the way is a folder of the archive; a file there would be in the way.
    for (size_t slash = entry.relative.find('/'); slash != std::string::npos;
         slash = entry.relative.find('/', slash + 1)) {
      std::string folder = entry.relative.substr(0, slash);
      if (files.count(folder) || engine::Files::Exists(Join(destination, folder))) {
        why = "the file '" + folder + "' is in the way of the entry '" + std::string(name) + "'";
        return false;
      }
      folders.insert(folder);
    }
    if (entry.isDirectory) {
      if (files.count(entry.relative) || engine::Files::Exists(target)) {
        why = "the file '" + entry.relative + "' already exists";
        return false;
      }
      folders.insert(entry.relative);
    } else {
      if (files.count(entry.relative) || folders.count(entry.relative) || engine::Files::Exists(target) ||
          engine::Files::DirectoryExists(target)) {
        why = "the file '" + entry.relative + "' already exists";
        return false;
      }
      files.insert(entry.relative);
    }
    plan.push_back(std::move(entry));
  }
  return true;
}

// What one extract made, so that a failure part-way removes it again.
struct Made {
  std::vector<std::string> files;
  std::vector<std::string> folders;  // in the order made: parents first
  // Goes backwards, files before folders, so that each folder has lost what this extract put in it
  // by the time it is deleted. Folders that were there before are not in the list and stay.
  void Undo() {
    for (auto it = files.rbegin(); it != files.rend(); ++it) engine::Files::Delete(*it);
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) engine::Files::DeleteDirectory(*it);
  }
};

// Creates the missing folders one level at a time: for "a/b" below "/out", first "/out/a", then
// "/out/a/b". Each is recorded as soon as it exists, so `made` is right even if a deeper level
// fails. `relative` must not be empty.
bool MakeFolder(const std::string& destination, const std::string& relative, Made& made) {
  std::string path = destination;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    path = Join(path, relative.substr(start, end - start));
    start = end + 1;
    if (engine::Files::DirectoryExists(path)) continue;
    if (!engine::Files::CreateDirectory(path)) return false;
    made.folders.push_back(path);
  }
  return true;
}

// Copies one entry to disk in chunks of up to 64 KiB, so a large entry is not unpacked into memory
// as a whole. Damage may show up only after earlier chunks were written; the caller then removes
// the partial file through `made`.
bool WriteEntry(zip_t* za, const PlannedEntry& entry, const std::string& target, Made& made, std::string& why) {
  zip_file_t* file = zip_fopen_index(za, entry.index, 0);
  if (!file) {
    why = zip_strerror(za);
    return false;
  }
  std::vector<uint8_t> chunk(64 * 1024);
  bool first = true;
  for (;;) {
    zip_int64_t n = zip_fread(file, chunk.data(), chunk.size());
    if (n < 0) {
      why = "the entry '" + entry.relative + "' is damaged: " + ErrorText(zip_file_get_error(file));
      zip_fclose(file);
      return false;
    }
    // A zero-length first read is let through, so that an empty entry still creates its file; the
    // check at the end of the loop then stops it.
    if (n == 0 && !first) break;
    bool written = first ? engine::Files::WriteBytes(target, std::vector<uint8_t>(chunk.begin(), chunk.begin() + n))
                         : engine::Files::AppendText(target, std::string(chunk.begin(), chunk.begin() + n));
    // Recorded even if the write failed, since part of the file may be on disk.
    if (first) made.files.push_back(target);
    first = false;
    if (!written) {
      why = "could not write " + target;
      zip_fclose(file);
      return false;
    }
    if (n == 0) break;
  }
  if (zip_fclose(file) != 0) {
    why = "the entry '" + entry.relative + "' is damaged";
    return false;
  }
  return true;
}

bool ExtractFrom(zip_t* za, const std::string& destination, std::string& why) {
  std::vector<PlannedEntry> plan;
  if (!PlanExtract(za, destination, plan, why)) return false;
  Made made;
  std::string parent = destination;
  while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  // The destination is recorded first when it is created here, so `Undo` deletes it last.
  if (!engine::Files::DirectoryExists(parent)) {
    if (!engine::Files::CreateDirectory(parent)) {
      why = "could not create " + parent;
      return false;
    }
    made.folders.push_back(parent);
  }
  for (const auto& entry : plan) {
    std::string target = Join(destination, entry.relative);
    size_t slash = entry.relative.rfind('/');
    // The folder that must exist before the entry: the entry itself for a folder, "a/b" for the
    // file "a/b/c.txt", and nothing for a file directly in the destination.
    std::string folder = entry.isDirectory ? entry.relative
                         : slash == std::string::npos ? std::string() : entry.relative.substr(0, slash);
    bool ok = folder.empty() || MakeFolder(destination, folder, made);
    if (!ok) why = "could not create " + Join(destination, folder);
    if (ok && !entry.isDirectory) ok = WriteEntry(za, entry, target, made, why);
    if (!ok) {
      made.Undo();
      return false;
    }
  }
  return true;
}

// libzip reads straight from `bytes` without copying or freeing them, so they must stay unchanged
// until the archive is discarded.
bool ExtractBytes(const std::vector<uint8_t>& bytes, const std::string& destination, std::string& why) {
  ErrorHolder errors;
  zip_source_t* source = zip_source_buffer_create(bytes.empty() ? nullptr : bytes.data(), bytes.size(), 0, &errors.error);
  if (!source) {
    why = ErrorText(&errors.error);
    return false;
  }
  // `ZIP_CHECKCONS` adds stricter consistency checks, so an archive whose headers disagree fails
  // here, before any planning.
  zip_t* za = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &errors.error);
  if (!za) {
    why = ErrorText(&errors.error);
    zip_source_free(source);
    return false;
  }
  bool ok = ExtractFrom(za, destination, why);
  // Nothing was changed, so a discard is enough; it also frees the source, which the archive owns
  // since the open.
  zip_discard(za);
  return ok;
}

}  // namespace

// Refuses to overwrite an existing destination. With `include_base_directory`, zipping
// "/data/shots" names its files "shots/a.png" instead of "a.png".
bool ZipUtils::Zip(const std::string& source_folder, const std::string& destination, CompressionLevel level,
                   bool include_base_directory) {
  std::string why;
  std::vector<uint8_t> archive;
  if (!engine::Files::DirectoryExists(source_folder)) {
    why = "the folder " + source_folder + " does not exist";
  } else if (engine::Files::Exists(destination) || engine::Files::DirectoryExists(destination)) {
    why = "the file " + destination + " already exists";
  } else if (BuildArchive(source_folder, include_base_directory ? BaseName(source_folder) + "/" : "", level, archive,
                          why)) {
    if (engine::Files::WriteBytes(destination, archive)) return true;
    // The destination did not exist when checked above, so this removes only what the failed write
    // left.
    engine::Files::Delete(destination);
    why = "could not write " + destination;
  }
  engine::Log::Error(ZIP_FAILED + why);
  return false;
}

// Loads the archive file into memory and then takes the same path as the overload for bytes.
bool ZipUtils::Extract(const std::string& archive_path, const std::string& destination) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (!engine::Files::ReadBytes(archive_path, bytes))
    why = "could not read " + archive_path;
  else if (ExtractBytes(bytes, destination, why))
    return true;
  engine::Log::Error(EXTRACT_FAILED + why);
  return false;
}

bool ZipUtils::Extract(const std::vector<uint8_t>& bytes, const std::string& destination) {
  std::string why;
  if (ExtractBytes(bytes, destination, why)) return true;
  engine::Log::Error(EXTRACT_FAILED + why);
  return false;
}

}  // namespace Pipwick
