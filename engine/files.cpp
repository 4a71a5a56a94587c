/*
 * Wraps std::filesystem and POSIX calls and reports their failures through return values. File
 * writes, appends, copies, moves and links first ask an optional fault callback, which can make
 * them fail before they touch the disk; reads, deletes and folder creation do not ask it. That
 * callback and the data folder share one mutex-guarded state. AtomicReplace is built from
 * WriteText and Move, and IsInside compares what ResolvePath returns.
 */
#include "engine/files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/content.h"
#include "engine/process_state.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct FileState {
  std::mutex mutex;
  std::string persistent = "pawlings-data/files";
  // Gets the target path and returns true to make the operation fail; when empty, nothing is
  // failed.
  std::function<bool(const std::string&)> fault;
};
FileState& State() {
  static FileState s;
  return s;
}
// Only the callback is cleared: the data folder set earlier stays in force across a reset.
ProcessState::Registrar reset("engine::Files", [] {
  std::lock_guard lock(State().mutex);
  State().fault = nullptr;
}, 200);

// The callback runs with the mutex held, and std::mutex is not recursive, so it must not call
// SetWriteFault, PersistentDataPath or any operation that checks for faults.
bool Faulted(const std::string& path) {
  std::lock_guard lock(State().mutex);
  return State().fault && State().fault(path);
}

}  // namespace

std::string Files::PersistentDataPath() {
  std::string p;
  {
    std::lock_guard lock(State().mutex);
    p = State().persistent;
  }
  // The folder is created outside the lock. A failure is ignored and the path returned all the
  // same, so it shows up in the caller's first write.
  std::error_code ec;
  fs::create_directories(p, ec);
  return p;
}

void Files::SetPersistentDataPath(const std::string& folder) {
  std::lock_guard lock(State().mutex);
  State().persistent = folder;
}

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Files::CreateDirectory(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories returns false for a folder that was already there, so the result comes from
  // looking at the disk.
  return fs::is_directory(path, ec);
}

bool Files::ReadBytes(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  // Assigned only after a complete read, so a failure leaves the caller's buffer as it was.
  out = std::move(data);
  return true;
}

bool Files::ReadText(const std::string& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // One read of the whole file where its size is known; a file that grows meanwhile is read to its end.
  std::string data;
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  // The spare byte lets the end be seen without growing: a 10-byte file gets an 11-byte buffer,
  // the first read fills 10 and the next returns 0. It also keeps the buffer of an empty file from
  // having size 0, which doubling could never enlarge.
  data.resize(ec ? 4096 : static_cast<size_t>(size) + 1);
  size_t used = 0;
  for (;;) {
    if (used == data.size()) data.resize(data.size() * 2);
    ssize_t n = ::read(fd, data.data() + used, data.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  ::close(fd);
  data.resize(used);
  // Drops a leading UTF-8 byte order mark so that it does not become part of the text.
  if (data.size() >= 3 && static_cast<unsigned char>(data[0]) == 0xEF && static_cast<unsigned char>(data[1]) == 0xBB &&
      static_cast<unsigned char>(data[2]) == 0xBF)
    data.erase(0, 3);
  out = std::move(data);
  return true;
}

bool Files::WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (Faulted(path)) return false;
  std::error_code ec;
  auto parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing before the stream is tested brings a buffered write error into the result.
  out.flush();
  return static_cast<bool>(out);
}

bool Files::WriteText(const std::string& path, const std::string& text) {
  return WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Works on a descriptor because fsync needs one. True means that all bytes were written, fsync
// succeeded and close reported no error; a failure part way leaves the truncated file in place.
bool Files::WriteTextFlushed(const std::string& path, const std::string& text) {
  if (Faulted(path)) return false;
  std::error_code ec;
  auto parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* data = text.data();
  size_t left = text.size();
  bool ok = true;
  while (ok && left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    // A write may take only part: if 6 of 10 bytes go out, data advances by 6 and 4 are left. Zero
    // counts as failure, so the loop cannot spin.
    ok = n > 0;
    if (ok) {
      data += n;
      left -= static_cast<size_t>(n);
    }
  }
  ok = ok && ::fsync(fd) == 0;
  // close stands first so that it runs even when an earlier step failed.
  return ::close(fd) == 0 && ok;
}

// Creates a missing file but, unlike the other writers, not a missing parent folder.
bool Files::AppendText(const std::string& path, const std::string& text) {
  if (Faulted(path)) return false;
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  return static_cast<bool>(out);
}

// Also false when there was nothing to delete, whereas DeleteDirectory returns true for a missing
// folder.
bool Files::Delete(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec) && !ec;
}

bool Files::DeleteDirectory(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  return !ec;
}

bool Files::Copy(const std::string& from, const std::string& to, bool overwrite) {
  if (Faulted(to)) return false;
  std::error_code ec;
  auto opts = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
  return fs::copy_file(from, to, opts, ec) && !ec;
}

// rename replaces an existing target file in one step, and fails when the two paths lie on
// different file systems.
bool Files::Move(const std::string& from, const std::string& to) {
  if (Faulted(to)) return false;
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

// Makes a hard link, so both names share one file; unlike Move, it fails when the target name
// exists.
bool Files::Link(const std::string& from, const std::string& to) {
  if (Faulted(to)) return false;
  return ::link(from.c_str(), to.c_str()) == 0;
}

// The text goes to a sibling name in the same folder and is renamed over the target, so a failed
// write leaves the old content intact. The fault callback is asked twice: for "a.partial" by
// WriteText, then for "a" by Move.
bool Files::AtomicReplace(const std::string& path, const std::string& text) {
  std::string tmp = path + ".partial";
  if (!WriteText(tmp, text)) {
    Delete(tmp);
    return false;
  }
  if (!Move(tmp, path)) {
    Delete(tmp);
    return false;
  }
  return true;
}

// Opening read-only lets a folder be synced too, which on Linux makes new or renamed entries in it
// durable.
bool Files::Sync(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::vector<std::string> Files::List(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) out.push_back(it->path().filename().string());
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

// Each folder comes directly before its contents, with siblings sorted by name: a, a/x, b. A
// subfolder that cannot be read adds its own entry and nothing below it.
std::vector<Files::Entry> Files::ListRecursive(const std::string& folder) {
  std::vector<Entry> out;
  std::error_code ec;
  std::vector<fs::path> names;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    names.push_back(it->path().filename());
  if (ec) return out;
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    std::string path = (fs::path(folder) / name).string();
    // Does not follow links, so a link to a folder is listed as a non-folder and never entered; a
    // link to a parent cannot make the recursion endless.
    auto status = fs::symlink_status(path, ec);
    bool directory = !ec && fs::is_directory(status);
    out.push_back({path, directory});
    if (directory) {
      auto inner = ListRecursive(path);
      out.insert(out.end(), std::make_move_iterator(inner.begin()), std::make_move_iterator(inner.end()));
    }
  }
  return out;
}

// Unlike List, tells a failed read from an empty folder: on false, out is unchanged. Links to
// folders are left out.
bool Files::ListDirectories(const std::string& folder, std::vector<std::string>& out) {
  std::error_code ec;
  std::vector<std::string> names;
  auto it = fs::directory_iterator(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec))
    if (fs::is_directory(it->symlink_status(ec)) && !ec) names.push_back(it->path().filename().string());
  if (ec) return false;
  std::sort(names.begin(), names.end());
  out = std::move(names);
  return true;
}

bool Files::CreationTime(const std::string& path, DateTime& out) {
  struct statx sx {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) != 0) return false;
  // Without a reported birth time, or with zero seconds in it, the modification time is used.
  bool born = (sx.stx_mask & STATX_BTIME) != 0 && sx.stx_btime.tv_sec != 0;
  const auto& t = born ? sx.stx_btime : sx.stx_mtime;
  double seconds = static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
  DateTime local = DateTime::FromUnixSeconds(seconds, DateTime::Kind::Utc).AddMinutes(WallClock::UtcOffsetMinutes());
  local.kind = DateTime::Kind::Local;
  out = local;
  return true;
}

// Follows links part by part, and keeps names that do not exist as written, so a file yet to be
// created can be resolved. A ".." applies to the link's target: with /a/link pointing to /b/c,
// /a/link/../f gives /b/f, not /a/f.
std::string Files::ResolvePath(const std::string& path) {
  std::error_code ec;
  fs::path given = fs::absolute(path, ec);
  if (ec) given = fs::path(path);
  fs::path current = given.root_path();
  const fs::path relative = given.relative_path();
  std::vector<fs::path> rest(relative.begin(), relative.end());
  int links = 0;
  for (size_t i = 0; i < rest.size(); ++i) {
    const fs::path& part = rest[i];
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      current = current.parent_path();
      continue;
    }
    fs::path next = current / part;
    // The limit of 40 ends a cycle of links; beyond it a link is kept like an ordinary name.
    if (fs::is_symlink(fs::symlink_status(next, ec)) && !ec && links < 40) {
      ++links;
      fs::path target = fs::read_symlink(next, ec);
      if (!ec) {
        // The link's target takes the link's place; what follows it is resolved on top.
        fs::path joined = target.is_absolute() ? target : current / target;
        std::vector<fs::path> expanded;
        fs::path base = joined.root_path();
        for (const auto& p : joined.relative_path()) expanded.push_back(p);
        expanded.insert(expanded.end(), rest.begin() + static_cast<long>(i) + 1, rest.end());
        rest = std::move(expanded);
        current = base;
        // The loop's increment wraps this to 0, so the rebuilt list is walked from its root and
        // links inside the target are resolved too.
        i = static_cast<size_t>(-1);
        continue;
      }
    }
    current = std::move(next);
  }
  return current.lexically_normal().string();
}

// Strict: a folder is not inside itself.
bool Files::IsInside(const std::string& folder, const std::string& path) {
  std::string root = ResolvePath(folder);
  std::string inner = ResolvePath(path);
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  while (inner.size() > 1 && inner.back() == '/') inner.pop_back();
  // The general test below would look for a slash at index 1, which /data does not have.
  if (root == "/") return inner.size() > 1 && inner[0] == '/';
  // The slash check rejects mere name prefixes: for /data/save and /data/save2/x the first 10
  // characters match, but index 10 holds "2".
  return inner.size() > root.size() + 1 && inner.compare(0, root.size(), root) == 0 && inner[root.size()] == '/';
}

int64_t Files::Size(const std::string& path) {
  std::error_code ec;
  auto n = fs::file_size(path, ec);
  return ec ? -1 : static_cast<int64_t>(n);
}

std::string Files::StreamingAssetsPath() { return Content::Root() + "/StreamingAssets"; }

// Extensions are tried in the listed order and the first existing file decides; if reading it
// fails, later ones are not tried.
bool Files::LoadResourceText(const std::string& name, std::string& out) {
  std::string base = Content::Root() + "/resources/" + name;
  for (const char* ext : {"", ".txt", ".json", ".xml", ".bytes"})
    if (Exists(base + ext)) return ReadText(base + ext, out);
  return false;
}

void Files::SetWriteFault(std::function<bool(const std::string&)> fault) {
  std::lock_guard lock(State().mutex);
  State().fault = std::move(fault);
}

}  // namespace engine
