/*
 * Saves, lists, restores and deletes copies of the game's data, either in a folder on the device
 * or as zip archives on a server. Restoring fills a staging folder first, then switches to the
 * title scene, where the live files are cleared and the staged ones moved in. Server calls go
 * through one helper that bounds size and time and runs the handler later on the main thread; they
 * need the session id that a login stores. Outcomes reach the caller mostly as events, kept with
 * the session and server address in one process-wide state that a process reset renews.
 */
#include "debug/snapshots/game_snapshot_controller.h"

#include <limits>
#include <memory>

#include "accounts_hub/hub_data/authentication_config.h"
#include "debug/snapshots/zip_utils.h"
#include "engine/device.h"
#include "engine/guid.h"
#include "engine/http.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/scene.h"
#include "engine/tasks.h"
#include "engine/url.h"
#include "foundation/saved_data.h"
#include "foundation/system_utils.h"

namespace Pipwick {
namespace {

using Message = GameSnapshotController::Message;
using Type = GameSnapshotController::Message::Type;
using engine::Files;
using engine::Log;

// Everything here goes back to its default on a process reset: the event objects are replaced by
// fresh ones, the session is gone and the server address is the built-in one again.
struct ServiceState {
  engine::Event<> failed_communicating;
  engine::Event<Message> not_authenticated;
  engine::Event<Message> message;
  engine::Event<GameSnapshot> deleted;
  // Empty means logged out. The online operations test this before they build a request.
  std::string session_token;
  std::string server_url = GameSnapshotController::DEFAULT_SERVER_URL;
  // Set before the settings resource is read, so a missing or unreadable resource is tried once
  // and not again until the next reset.
  bool settings_loaded = false;
  // Changed by SetServer together with the address, and consulted again when a snapshot's download
  // address is checked.
  bool allow_loopback_http = false;
};

// Built on first use, so it exists whichever static initializer asks for it first. A reset assigns
// into the same object, so references handed out by the event accessors still point at the live
// state.
ServiceState& State() {
  static ServiceState s;
  return s;
}

// Completions and scene hooks of an earlier process do nothing in a later one.
int& Generation() {
  // Lives outside ServiceState on purpose: the reset replaces that whole struct, while this count
  // has to keep rising. Work started at generation 3 finds 4 after a reset and gives up.
  static int generation = 0;
  return generation;
}

engine::ProcessState::Registrar reset("Pipwick::GameSnapshotController", [] {
  ++Generation();
  State() = ServiceState{};
});

// The JSON reader fills this through Fields. The optional tells a resource without the key apart
// from one that sets it.
struct SnapshotServerSettings {
  std::optional<std::string> base_url;
  template <class F>
  void Fields(F& f) {
    f("base_url", base_url);
  }
};

// Runs lazily from server_url and SetServer. The built-in address stays in each failing case, and
// only an unreadable text or a refused address is logged; a missing resource or an empty address
// passes silently.
void LoadSettings() {
  auto& s = State();
  if (s.settings_loaded) return;
  s.settings_loaded = true;
  std::string text;
  if (!Files::LoadResourceText(GameSnapshotController::SETTINGS_RESOURCE, text)) return;
  SnapshotServerSettings settings;
  std::string error;
  if (!engine::json::FromText(text, settings, &error)) {
    Log::Error("GameSnapshotController: the setting " + std::string(GameSnapshotController::SETTINGS_RESOURCE) +
               " does not read (" + error + "), the built-in server address stays");
    return;
  }
  if (!settings.base_url || settings.base_url->empty()) return;
  // Trailing slashes go because ServerAddress adds its own: "host/api//" is stored as "host/api"
  // and later grows to "host/api/saved_data_manager/get". The check below puts a single slash back
  // for its test only.
  std::string url = *settings.base_url;
  while (!url.empty() && url.back() == '/') url.pop_back();
  if (AuthenticationConfig::IsAcceptedEndpoint(url + "/"))
    s.server_url = url;
  else
    Log::Error("GameSnapshotController: the server address '" + *settings.base_url +
               "' is not an https address, the built-in one stays");
}

void Send(const Message& message) { State().message.Invoke(message); }
void NotAuthenticated() { State().not_authenticated.Invoke(GameSnapshotController::not_authenticated_message()); }
void FailedCommunicating() { State().failed_communicating.Invoke(); }

std::string Join(const std::string& folder, const std::string& relative) {
  return folder.empty() || folder.back() == '/' ? folder + relative : folder + "/" + relative;
}

// `path` minus the `root` prefix and any leading separators.
std::string RelativeTo(const std::string& root, const std::string& path) {
  // With root "/data", the path "/data/a/b.sav" leaves "/a/b.sav" and then "a/b.sav". A path that
  // does not start with the root keeps all its parts and loses only leading slashes; the root
  // itself gives an empty text.
  std::string rest = path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
  size_t start = rest.find_first_not_of('/');
  return start == std::string::npos ? std::string() : rest.substr(start);
}

std::string DataFolder() { return Files::PersistentDataPath(); }
std::string SnapshotFolder(const std::string& name) { return Join(GameSnapshotController::snapshots_folder_path(), name); }

// True when `path` is, after resolving, a folder directly inside the snapshots folder.
bool IsSnapshotFolder(const std::string& path) {
  std::string root = Files::ResolvePath(GameSnapshotController::snapshots_folder_path());
  std::string inner = Files::ResolvePath(path);
  while (inner.size() > 1 && inner.back() == '/') inner.pop_back();
  // With root "/d/s" (4 characters) the search starts at index 5: "/d/s/a" has no further slash
  // and yields the name "a", while "/d/s/a/b" has one at index 6 and is refused. Deleting and
  // loading both rely on this test.
  return Files::IsInside(root, inner) && inner.find('/', root.size() + 1) == std::string::npos &&
         GameSnapshotController::IsValidSnapshotName(inner.substr(root.size() + 1));
}

// A new folder beside the data folder for files on their way in.
std::string NewStagingFolder() {
  // "/d/data/" becomes "/d/data.snapshot-" plus a guid. Because the folder is a sibling and not a
  // child of the data folder, clearing the cached files does not touch what is staged there.
  std::string data = DataFolder();
  while (data.size() > 1 && data.back() == '/') data.pop_back();
  return data + ".snapshot-" + engine::Guid::NewGuidText();
}

// Copies every file of the snapshot into `staging`; false (nothing of it left) when a copy fails.
bool StageLocal(const std::string& name, const std::string& staging) {
  // The source is found by name, not by the path in a GameSnapshot, so LoadLocal first makes sure
  // that both mean the same folder.
  std::string folder = SnapshotFolder(name);
  for (const auto& entry : GameSnapshotController::GetSnapshotFiles(name)) {
    // Folders come into being with their files, so an empty folder of the snapshot is not staged.
    if (entry.isDirectory) continue;
    std::string target = Join(staging, RelativeTo(folder, entry.path));
    size_t slash = target.rfind('/');
    if (!Files::CreateDirectory(target.substr(0, slash)) || !Files::Copy(entry.path, target, false)) {
      Log::Error("GameSnapshotController::LoadLocal, Failed copying '" + entry.path + "' of the '" + name +
                 "' snapshot");
      Files::DeleteDirectory(staging);
      return false;
    }
  }
  return true;
}

// The reply body as a record: none for an empty body or JSON null, an error for anything else unread.
template <class R>
bool ReadReply(const std::string& body, std::optional<R>& out, std::string& error) {
  out.reset();
  if (body.empty()) return true;
  R record;
  // The reader returns false for JSON null as well, but then leaves this text empty. That is how
  // null is told apart from a real parse error.
  std::string message;
  if (engine::json::FromText(body, record, &message)) {
    out = std::move(record);
    return true;
  }
  if (message.empty()) return true;  // JSON null: no reply
  error = message;
  return false;
}

// An empty, null or unreadable body gives an empty status, which callers handle in their branch
// for unexpected answers.
std::string Status(const std::string& body) {
  std::optional<BaseResponse> reply;
  std::string error;
  return ReadReply(body, reply, error) && reply ? reply->status : std::string();
}

bool Succeeded(const engine::WebRequest& request) {
  return request.result() == engine::WebRequest::Result::Success;
}

// Sends the request with its bounds and runs `done` on the main thread when it ends (in the engine's
// per-frame poll), unless the process was reset meanwhile. The request is released after `done`.
void SendRequest(const std::shared_ptr<engine::WebRequest>& request, size_t max_bytes, double timeout,
                 std::function<void(engine::WebRequest&)> done) {
  request->SetMaxResponseBytes(max_bytes);
  request->SetTimeout(timeout);
  // Remembered when the request is sent and compared when it ends. After a reset the handler is
  // skipped, so it neither raises events nor completes a result that was waiting on it.
  int generation = Generation();
  request->OnDone([request, generation, done = std::move(done)] {
    if (generation != Generation()) return;
    done(*request);
  });
  request->Send();
}

// Builds "base/saved_data_manager/operation?session&bundle_id=id"; login has no session yet and
// gets the bare address. Since the query is already open for the other operations, a caller may
// append further "&key=value" parts, as the delete request does.
std::string ServerAddress(const std::string& operation) {
  std::string url = GameSnapshotController::server_url() + "/saved_data_manager/" + operation;
  if (operation == "login") return url;
  // The session id stands as a bare query element; escaped, so that no id can add parameters of its own.
  return url + "?" + engine::Url::EscapeDataString(State().session_token) +
         "&bundle_id=" + engine::Application::identifier();
}

// The login request. The typed texts go, data-escaped, only into their headers. `on_read` sees the reply
// read (none for an empty body) before the result is set; a body that is not JSON fails the result.
engine::Pending<std::optional<LoginResponse>> Login(const std::string& username, const std::string& password,
                                                    std::function<void(const std::optional<LoginResponse>&)> on_read) {
  auto result = engine::AsyncResult<std::optional<LoginResponse>>::Make();
  auto request = engine::WebRequest::Get(ServerAddress("login"));
  request->SetRequestHeader("login-username", engine::Url::EscapeDataString(username));
  request->SetRequestHeader("login-password", engine::Url::EscapeDataString(password));
  SendRequest(request, GameSnapshotController::MAX_REPLY_BYTES, GameSnapshotController::REPLY_TIMEOUT_SECONDS,
              [result, on_read = std::move(on_read)](engine::WebRequest& r) {
                // A failed request is reported but not left here: the body is still read, so that
                // the pending result is completed too. With an empty body it ends as a value
                // without a reply.
                if (!Succeeded(r)) {
                  Log::Error(r.error());
                  FailedCommunicating();
                }
                std::optional<LoginResponse> reply;
                std::string error;
                if (!ReadReply(r.text(), reply, error)) {
                  result->SetError(error);
                  return;
                }
                // Runs before the value is set, so whoever waits on the result already finds the
                // session updated.
                if (on_read) on_read(reply);
                result->SetValue(std::move(reply));
              });
  return result;
}

}  // namespace

// Info, and a value outside the enum, falls through the switch to white.
engine::Color GameSnapshotController::Message::GetTextColor() const {
  switch (type) {
    case Type::Success: return {0, 1, 0, 1};
    case Type::Warning: return {1, 0.92f, 0.016f, 1};
    case Type::Error: return {1, 0, 0, 1};
    case Type::Info: break;
  }
  return engine::Color::white();
}

engine::Event<>& GameSnapshotController::FailedCommunicatingWithServerEvent() { return State().failed_communicating; }
engine::Event<Message>& GameSnapshotController::NotAuthenticatedActionEvent() { return State().not_authenticated; }
engine::Event<Message>& GameSnapshotController::MessageEvent() { return State().message; }
engine::Event<GameSnapshot>& GameSnapshotController::OnSnapshotDeletedEvent() { return State().deleted; }

const std::string& GameSnapshotController::session_token() { return State().session_token; }
// Tells only that a login stored an id. The server may still have ended that session, which is why
// the replies are checked for the unauthenticated status as well.
bool GameSnapshotController::HasSessionToken() { return !State().session_token.empty(); }

const Message& GameSnapshotController::not_authenticated_message() {
  static const Message message{"Not authenticated", Type::Error};
  return message;
}

// Plain text fragments, not patterns, which decide both what a snapshot takes in and what a
// restore or reset leaves alone. One of them has to match the snapshots' own folder: otherwise a
// new snapshot would copy the existing ones into itself, and clearing the data would delete them.
const std::vector<std::string>& GameSnapshotController::files_exclude_paths() {
  // The engine keeps no folder of its own code runtime in the data folder, so that entry has no text here.
  static const std::vector<std::string> paths = {"game_snapshots", "app_config", "games_data.json", "cache/",
                                                 "Engine/", "GoogleService-Info", "vungle_cache/", "no_backup/",
                                                 ".DS_Store"};
  return paths;
}

std::string GameSnapshotController::snapshots_folder_path() { return Join(DataFolder(), FOLDER_NAME_GAME_SNAPSHOTS); }

std::string GameSnapshotController::server_url() {
  LoadSettings();
  return State().server_url;
}

bool GameSnapshotController::SetServer(const std::string& base_url, bool allow_loopback_http) {
  // The settings have to be loaded first: a lazy load after this call would put the address from
  // the resource over the one chosen here.
  LoadSettings();
  std::string url = base_url;
  while (!url.empty() && url.back() == '/') url.pop_back();
  // A refused address changes nothing: the former address and its loopback permission both stay,
  // since the two are replaced together only after this check.
  if (!AuthenticationConfig::IsAcceptedEndpoint(url + "/", allow_loopback_http)) {
    Log::Error("GameSnapshotController::SetServer, refused the server address '" + base_url +
               "': not an https address");
    return false;
  }
  State().server_url = url;
  State().allow_loopback_http = allow_loopback_http;
  return true;
}

// A name has to work as exactly one path component, because it is joined to the snapshots folder
// and also names the zip file.
bool GameSnapshotController::IsValidSnapshotName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length 3 is needed for the null character to count. Without it the literal would end there
  // and only the two slashes would be searched.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// A fragment counts wherever it stands and case matters: "cache/" excludes "cache/x", "a/cache/x"
// and "vungle_cache/x", but not "Cache/x".
bool GameSnapshotController::IsExcluded(std::string_view relative_path) {
  for (const auto& text : files_exclude_paths())
    if (relative_path.find(text) != std::string_view::npos) return true;
  return false;
}

// --- Dispatchers ---

void GameSnapshotController::CreateSnapshot(const std::string& name, SnapshotStorageType type) {
  // A type outside the enum does nothing here, without a message; the same holds for loading and
  // removing below.
  if (type == SnapshotStorageType::Local)
    CreateSnapshotLocal(name);
  else if (type == SnapshotStorageType::Online)
    CreateSnapshotOnline(name);
}

void GameSnapshotController::Load(const GameSnapshot& snapshot) {
  if (snapshot.storage_type == SnapshotStorageType::Local)
    LoadLocal(snapshot);
  else if (snapshot.storage_type == SnapshotStorageType::Online)
    LoadOnline(snapshot);
}

void GameSnapshotController::RemoveSnapshot(const GameSnapshot& snapshot) {
  if (snapshot.storage_type == SnapshotStorageType::Local)
    RemoveSnapshotLocal(snapshot);
  else if (snapshot.storage_type == SnapshotStorageType::Online)
    RemoveSnapshotOnline(snapshot);
}

// The local list is complete when this returns, while the online one usually completes after the
// server's reply. An unknown type gives a finished, empty list.
engine::Pending<std::vector<GameSnapshot>> GameSnapshotController::GetSnapshots(SnapshotStorageType type) {
  if (type == SnapshotStorageType::Local) return engine::AsyncResult<std::vector<GameSnapshot>>::FromValue(GetLocalSnapshots());
  if (type == SnapshotStorageType::Online) return GetOnlineSnapshots();
  return engine::AsyncResult<std::vector<GameSnapshot>>::FromValue({});
}

// --- File steps ---

std::vector<engine::Files::Entry> GameSnapshotController::GetCachedFiles() {
  // The fragments are tested on the path relative to the data folder. If the data folder were
  // "/x/cache/app", testing full paths would exclude every file because of "cache/"; this way
  // "/x/cache/app/save" is judged as "save".
  std::string data = DataFolder();
  std::vector<engine::Files::Entry> out;
  for (auto& entry : Files::ListRecursive(data))
    if (!IsExcluded(RelativeTo(data, entry.path))) out.push_back(std::move(entry));
  return out;
}

std::vector<engine::Files::Entry> GameSnapshotController::GetSnapshotFiles(const std::string& name) {
  return Files::ListRecursive(SnapshotFolder(name));
}

// Maps a live file to its place in the snapshot, keeping subfolders: "a/b.sav" under the data
// folder becomes "a/b.sav" under the snapshot's folder. GetFileOriginalLocation is the same
// mapping backwards.
std::string GameSnapshotController::GetFileSnapshotLocation(const std::string& name, const std::string& original) {
  return Join(SnapshotFolder(name), RelativeTo(DataFolder(), original));
}

std::string GameSnapshotController::GetFileOriginalLocation(const std::string& name, const std::string& asset) {
  return Join(DataFolder(), RelativeTo(SnapshotFolder(name), asset));
}

// Stops at the first failure and leaves the part already copied, which the caller has to delete.
bool GameSnapshotController::CreateLocalSnapshotFiles(const std::string& name) {
  for (const auto& entry : GetCachedFiles()) {
    std::string target = GetFileSnapshotLocation(name, entry.path);
    // The parent folder is made for each file too, so the copy does not depend on folders being
    // listed before their contents.
    bool ok = entry.isDirectory ? Files::CreateDirectory(target)
                                : Files::CreateDirectory(target.substr(0, target.rfind('/'))) &&
                                      Files::Copy(entry.path, target, false);
    if (!ok) {
      Log::Error("GameSnapshotController::CreateSnapshotLocal, Failed copying '" + entry.path + "' into the '" +
                 name + "' snapshot");
      return false;
    }
  }
  return true;
}

// Deletes files only; the folders stay, and so does whatever the exclusion list matches.
void GameSnapshotController::ClearCachedFiles() {
  for (const auto& entry : GetCachedFiles())
    if (!entry.isDirectory) Files::Delete(entry.path);
}

void GameSnapshotController::RemoveEmptyDirectories(const std::string& root) {
  auto entries = Files::ListRecursive(root);
  // Going backwards reaches children before their parents when the listing has parents first. With
  // "a" holding only an empty "a/b", "a/b" is deleted first, and the fresh listing of "a" then
  // finds it empty too.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->isDirectory && Files::ListRecursive(it->path).empty()) Files::DeleteDirectory(it->path);
}

// --- Local snapshots ---

bool GameSnapshotController::CreateSnapshotLocal(const std::string& name) {
  // An empty name is only logged, while the other refusals and failures also send a message for
  // display.
  if (name.empty()) {
    Log::Warning("GameSnapshotController::CreateSnapshotLocal Empty game snapshot name provided");
    return false;
  }
  std::string folder = SnapshotFolder(name);
  // The name test looks at the text alone; the folder test resolves the path. Both have to pass,
  // because the folder is deleted further down if it exists.
  if (!IsValidSnapshotName(name) || !IsSnapshotFolder(folder)) {
    Log::Warning("GameSnapshotController::CreateSnapshotLocal Invalid game snapshot name provided");
    Send({"Invalid snapshot name '" + name + "'", Type::Warning});
    return false;
  }
  // The save store's files are renamed by its background writes: copy them once those have ended.
  engine::TaskPool::WaitIdle();
  // A snapshot of the same name is replaced, not merged: files that have since vanished from the
  // data must not survive in the new copy.
  if (Files::DirectoryExists(folder) && !Files::DeleteDirectory(folder)) {
    Log::Error("GameSnapshotController::CreateSnapshotLocal, Failed removing the old '" + name + "' snapshot");
    Send({"Failed creating snapshot. Check console for details.", Type::Error});
    return false;
  }
  if (!Files::CreateDirectory(folder) || !CreateLocalSnapshotFiles(name)) {
    // GetLocalSnapshots takes each subfolder for a snapshot, so a half-filled one must not stay
    // behind.
    Files::DeleteDirectory(folder);
    Send({"Failed creating snapshot. Check console for details.", Type::Error});
    return false;
  }
  // Drops folders that received no file, for example those whose contents are all excluded.
  RemoveEmptyDirectories(folder);
  return true;
}

// No snapshots folder yet simply means an empty list. An entry is kept even if its creation time
// cannot be read, whereas GetLocalSnapshot returns nothing in that case.
std::vector<GameSnapshot> GameSnapshotController::GetLocalSnapshots() {
  std::vector<GameSnapshot> out;
  std::string root = snapshots_folder_path();
  std::vector<std::string> names;
  if (!Files::DirectoryExists(root) || !Files::ListDirectories(root, names)) return out;
  for (const auto& name : names) {
    GameSnapshot snapshot;
    snapshot.storage_type = SnapshotStorageType::Local;
    snapshot.name = name;
    snapshot.path = Join(root, name);
    Files::CreationTime(snapshot.path, snapshot.creation_date);
    out.push_back(std::move(snapshot));
  }
  return out;
}

std::optional<GameSnapshot> GameSnapshotController::GetLocalSnapshot(const std::string& name) {
  if (!IsValidSnapshotName(name)) return std::nullopt;
  GameSnapshot snapshot;
  snapshot.storage_type = SnapshotStorageType::Local;
  snapshot.name = name;
  snapshot.path = SnapshotFolder(name);
  if (!Files::DirectoryExists(snapshot.path) || !Files::CreationTime(snapshot.path, snapshot.creation_date))
    return std::nullopt;
  return snapshot;
}

// Everything that can be refused is refused before the scene changes, with the current data
// untouched.
void GameSnapshotController::LoadLocal(const GameSnapshot& snapshot) {
  const std::string& name = snapshot.name;
  if (!Files::DirectoryExists(snapshot.path)) {
    std::string text = "Failed loading '" + name + "' snapshot. Path doesn't exist.";
    Log::Warning(text);
    Send({text, Type::Warning});
    return;
  }
  // Both name and path come from the caller. They have to resolve to the same folder, because the
  // copy below goes by name while the check above went by path.
  if (!IsSnapshotFolder(snapshot.path) || Files::ResolvePath(snapshot.path) != Files::ResolvePath(SnapshotFolder(name))) {
    std::string text = "Failed loading '" + name + "' snapshot. Path isn't a snapshot folder.";
    Log::Warning(text);
    Send({text, Type::Warning});
    return;
  }
  // Restoring moves files out of the folder it is given, so it gets a copy and the snapshot itself
  // can be loaded again.
  std::string staging = NewStagingFolder();
  if (!Files::CreateDirectory(staging) || !StageLocal(name, staging)) {
    // StageLocal clears up after its own failed copy; this also covers a staging folder that could
    // not be fully created.
    Files::DeleteDirectory(staging);
    Send({"Failed to load '" + name + "'", Type::Error});
    return;
  }
  // The replacement may run long after this method has returned. The capture makes its own copy of
  // the name, although the local variable is a reference into the caller's snapshot.
  LeaveForTitle([staging, name] {
    ReplaceData(staging);
    Send({"Loaded '" + name + "'", Type::Success});
  });
}

// Deletes only a folder that lies directly in the snapshots folder, whatever path the caller's
// record carries. The deleted event follows a successful deletion only; both kinds of failure
// share one log line and message.
void GameSnapshotController::RemoveSnapshotLocal(const GameSnapshot& snapshot) {
  std::string reason;
  if (!IsSnapshotFolder(snapshot.path))
    reason = "'" + snapshot.path + "' is not a snapshot folder";
  else if (!Files::DeleteDirectory(snapshot.path))
    reason = "could not delete '" + snapshot.path + "'";
  if (!reason.empty()) {
    Log::Error("GameSnapshotController:RemoveSnapshot, Failed removing snapshot directory. Reason: " + reason);
    Send({"Failed removing snapshot directory. Check console for details.", Type::Error});
    return;
  }
  State().deleted.Invoke(snapshot);
}

// Takes the same route as a restore but stages nothing, so the data end up empty except for the
// excluded entries.
void GameSnapshotController::ResetSavedData() {
  LeaveForTitle([] {
    ReplaceData(std::nullopt);
    Send({"Saved data resetted", Type::Success});
  });
}

void GameSnapshotController::LeaveForTitle(std::function<void()> replace) {
  // A build without the title scene has nowhere to go, so the replacement runs at once in the
  // current scene.
  if (engine::SceneManager::BuildIndexOf(TITLE_SCENE) < 0) {
    replace();
    return;
  }
  // The title becomes the active scene once every object of the old scene is gone, before its own objects
  // are made: the moment at which nothing live holds the old data and nothing yet reads the new.
  auto subscription = std::make_shared<engine::Subscription>();
  int generation = Generation();
  *subscription = engine::SceneManager::activeSceneChanged().Subscribe(
      [subscription, generation, replace = std::move(replace)](engine::Scene, engine::Scene next) {
        if (generation != Generation()) {
          subscription->Reset();
          return;
        }
        // Changes to other scenes are let pass, and the subscription keeps waiting for the title.
        if (next.name() != TITLE_SCENE) return;
        // Makes this a one-time action: a later return to the title must not replace the data
        // again.
        subscription->Reset();
        replace();
      });
  // Comes after subscribing, so that the scene change it causes cannot be missed.
  engine::SceneManager::LoadScene(TITLE_SCENE);
}

// The order matters: pending writes end, the store is cleared, the old files go, the staged ones
// come in, and only then is the store initialized again on the files now in place. Without a
// staged folder the data just start empty.
void GameSnapshotController::ReplaceData(const std::optional<std::string>& staged) {
  // Saves still being written would land over the new data.
  engine::TaskPool::WaitIdle();
  SavedData::Clear();
  ClearCachedFiles();
  if (staged) {
    std::string data = DataFolder();
    for (const auto& entry : Files::ListRecursive(*staged)) {
      // With "/d.snapshot-G" staged and data folder "/d", the file "/d.snapshot-G/a/b" has the
      // relative path "a/b" and moves to "/d/a/b".
      std::string relative = RelativeTo(*staged, entry.path);
      // What the data keep beside the snapshots (the snapshots themselves, the configuration) stays as it is.
      if (IsExcluded(relative)) continue;
      std::string target = Join(data, relative);
      bool ok = entry.isDirectory ? Files::CreateDirectory(target)
                                  : Files::CreateDirectory(target.substr(0, target.rfind('/'))) &&
                                        Files::Move(entry.path, target);
      // A failed move is logged and the rest still goes on, since the old files are already gone
      // by now.
      if (!ok) Log::Error("GameSnapshotController: Failed moving '" + relative + "' into the saved data");
    }
    // Removes what the moves left behind: emptied folders and entries skipped as excluded.
    Files::DeleteDirectory(*staged);
  }
  SavedData::Init();
}

// --- The server ---

engine::Pending<std::optional<LoginResponse>> GameSnapshotController::GetSessionToken(const std::string& username,
                                                                                       const std::string& password) {
  // Hands the reply to the caller without storing its session id; Authenticate is the variant that
  // logs the service in.
  return Login(username, password, nullptr);
}

// An empty or unreadable reply leaves the present session as it was, because only a reply that was
// read can change it.
engine::Pending<std::optional<LoginResponse>> GameSnapshotController::Authenticate(const std::string& username,
                                                                                    const std::string& password) {
  // Every reply read replaces the session: a successful one with its id, any other logs the service out.
  return Login(username, password, [](const std::optional<LoginResponse>& reply) {
    if (reply) State().session_token = reply->status == ResponseCodes::STATUS_SUCCESS ? reply->SID : std::string();
  });
}

engine::Pending<std::vector<GameSnapshot>> GameSnapshotController::GetOnlineSnapshots() {
  auto result = engine::AsyncResult<std::vector<GameSnapshot>>::Make();
  if (!HasSessionToken()) {
    NotAuthenticated();
    result->SetValue({});
    return result;
  }
  SendRequest(engine::WebRequest::Get(ServerAddress("get")), MAX_REPLY_BYTES, REPLY_TIMEOUT_SECONDS,
              [result](engine::WebRequest& r) {
                // Continues on failure like the login does, so the caller's pending result is
                // still completed.
                if (!Succeeded(r)) {
                  Log::Info(r.error());
                  FailedCommunicating();
                }
                std::optional<GetSnapshotsResponse> reply;
                std::string error;
                if (!ReadReply(r.text(), reply, error)) {
                  result->SetError(error);
                  return;
                }
                std::vector<GameSnapshot> list;
                if (!reply) {
                  result->SetValue({});
                } else if (reply->status == ResponseCodes::STATUS_FAILED) {
                  Send({"Failed retrieving snapshots from server", Type::Error});
                  result->SetValue({});
                } else if (reply->status == ResponseCodes::STATUS_UNAUTHENTICATED) {
                  NotAuthenticated();
                  result->SetValue({});
                } else if (reply->status == ResponseCodes::STATUS_SUCCESS) {
                  // Serves as the fallback of the date parser: getting this value back means that
                  // the text was no date.
                  const engine::DateTime unread{std::numeric_limits<int64_t>::min(), engine::DateTime::Kind::Unspecified};
                  // A successful reply without a file list counts as an empty one.
                  for (const auto& file : reply->files.value_or(std::vector<SnapshotFileRecord>{})) {
                    engine::DateTime date = SystemUtils::DateTimeParse(file.creation_date, unread);
                    if (date == unread) {
                      // One unreadable date fails the whole result; the entries gathered so far
                      // are not returned.
                      result->SetError("The creation date '" + file.creation_date + "' of '" + file.name +
                                       "' is not a date");
                      return;
                    }
                    list.push_back({SnapshotStorageType::Online, date, file.name, file.url});
                  }
                  result->SetValue(std::move(list));
                } else {
                  // A status that is none of the known ones gives an empty list without any
                  // message.
                  result->SetValue({});
                }
              });
  return result;
}

// Takes a temporary local snapshot, zips it, reads the archive into memory and uploads it from
// there. All steps before the upload run before this method returns.
void GameSnapshotController::CreateSnapshotOnline(const std::string& name) {
  if (!HasSessionToken()) {
    NotAuthenticated();
    return;
  }
  if (!IsValidSnapshotName(name)) {
    Log::Warning("GameSnapshotController::CreateSnapshotOnline Invalid game snapshot name provided");
    Send({"Invalid snapshot name '" + name + "'", Type::Warning});
    return;
  }
  Send({"Creating '" + name + "' snapshot...", Type::Info});
  // The temporary snapshot gets a guid as its name, so a local snapshot that already bears the
  // requested name is not overwritten.
  std::string guid = engine::Guid::NewGuidText();
  std::optional<GameSnapshot> temp;
  if (CreateSnapshotLocal(guid)) temp = GetLocalSnapshot(guid);
  if (!temp) {
    // The folder may exist even now, when the snapshot was created but could not be read back.
    Files::DeleteDirectory(SnapshotFolder(guid));
    Send({"Couldn't create local temp snapshot", Type::Error});
    return;
  }
  // Made only after the snapshot was taken, so the archive cannot end up inside it. The folder of
  // its own lets the file be called by the snapshot's name without meeting another file in the
  // data folder.
  std::string zip_folder = Join(DataFolder(), guid);
  std::string zip_path = Join(zip_folder, name + ".zip");
  std::vector<uint8_t> archive;
  bool zipped = Files::CreateDirectory(zip_folder) &&
                ZipUtils::Zip(temp->path, zip_path, ZipUtils::CompressionLevel::Optimal, false);
  // Kept apart from the zipping result, because the two failures are reported differently after
  // the clean-up.
  bool read = zipped && Files::ReadBytes(zip_path, archive);
  // The archive's bytes are in memory: the temporary files go now, so that nothing of them is left behind
  // however the upload ends (or if the run ends before it does).
  Files::DeleteDirectory(zip_folder);
  // This is the ordinary removal, so the deleted event is raised for the guid-named temporary
  // snapshot too.
  RemoveSnapshot(*temp);
  if (!zipped) {
    Send({"Failed zipping snapshot", Type::Error});
    return;
  }
  if (!read) {
    Log::Error("Failed creating online snapshot '" + name + "'. Message: could not read the archive " + zip_path);
    Send({"Failed creating snapshot. Check console for details.", Type::Error});
    return;
  }
  engine::WebForm form;
  // The snapshot's name serves as the form field's name and, with ".zip" added, as the file name.
  form.AddBinaryData(name, std::string(archive.begin(), archive.end()), name + ".zip", CONTENT_TYPE_ZIP);
  SendRequest(engine::WebRequest::PostMultipart(ServerAddress("upload"), form), MAX_REPLY_BYTES,
              TRANSFER_TIMEOUT_SECONDS, [name](engine::WebRequest& r) {
                if (!Succeeded(r)) {
                  Log::Error("Failed communicating with server, error: " + r.error());
                  FailedCommunicating();
                  return;
                }
                std::optional<UploadResponse> reply;
                std::string error;
                // An empty body or JSON null passes this test with no reply set and ends in the
                // last branch as a failed upload.
                if (!ReadReply(r.text(), reply, error)) {
                  Log::Error("Failed creating online snapshot '" + name + "'. Message: " + error);
                  Send({"Failed creating snapshot. Check console for details.", Type::Error});
                } else if (reply && reply->status == ResponseCodes::STATUS_SUCCESS) {
                  Send({"Successfully uploaded game snapshot to server.", Type::Success});
                } else {
                  Send({"Failed uploading to server", Type::Error});
                }
              });
}

void GameSnapshotController::LoadOnline(const GameSnapshot& snapshot) {
  if (!HasSessionToken()) {
    NotAuthenticated();
    return;
  }
  std::string name = snapshot.name;
  Send({"Loading '" + name + "' snapshot...", Type::Info});
  // The address comes from the server's list, not from ServerAddress, so it has to pass the
  // endpoint check itself, under the loopback permission last given to SetServer. The request goes
  // to it as it stands, without the session id being added.
  if (!AuthenticationConfig::IsAcceptedEndpoint(snapshot.path, State().allow_loopback_http)) {
    Log::Error("GameSnapshotController::LoadOnline, refused the download address of '" + name +
               "': not an https address");
    Send({"Failed to load '" + name + "'", Type::Error});
    return;
  }
  SendRequest(engine::WebRequest::Get(snapshot.path), MAX_ARCHIVE_BYTES, TRANSFER_TIMEOUT_SECONDS,
              [name](engine::WebRequest& r) {
                if (!Succeeded(r)) {
                  FailedCommunicating();
                  return;
                }
                // The content type decides how the body is read: JSON carries a status instead of
                // an archive. The comparison is exact, so a header with a charset appended matches
                // neither type.
                std::string type = r.GetResponseHeader("Content-Type");
                if (type == CONTENT_TYPE_JSON) {
                  std::string status = Status(r.text());
                  if (status == ResponseCodes::STATUS_UNAUTHENTICATED)
                    NotAuthenticated();
                  else if (status == ResponseCodes::STATUS_FAILED)
                    Send({"Server failed to return a snapshot.", Type::Error});
                  else
                    Send({"Unhandled response from server.", Type::Error});
                  return;
                }
                if (type != CONTENT_TYPE_ZIP) {
                  Send({"Unknown content-type for received file.", Type::Error});
                  return;
                }
                if (r.text().empty()) {
                  Send({"Server returned an empty file", Type::Warning});
                  return;
                }
                // Unpacked completely before the scene is left, so a broken archive costs only the
                // staging folder and the current data stay.
                std::string staging = NewStagingFolder();
                std::vector<uint8_t> bytes(r.text().begin(), r.text().end());
                if (!ZipUtils::Extract(bytes, staging)) {
                  Files::DeleteDirectory(staging);
                  Send({"Failed to load '" + name + "'", Type::Error});
                  return;
                }
                LeaveForTitle([staging, name] {
                  ReplaceData(staging);
                  Send({"Loaded '" + name + "' snapshot", Type::Success});
                });
              });
}

void GameSnapshotController::RemoveSnapshotOnline(const GameSnapshot& snapshot) {
  if (!HasSessionToken()) {
    NotAuthenticated();
    return;
  }
  Send({"Removing " + snapshot.name + " snapshot...", Type::Info});
  // The name is escaped so that characters such as "&" remain part of the file value and do not
  // start another parameter.
  std::string url = ServerAddress("delete") + "&file=" + engine::Url::EscapeDataString(snapshot.name);
  // The callback holds its own copy of the snapshot, since the caller's may be gone when the reply
  // arrives, and passes it to the deleted event once the server confirms.
  SendRequest(engine::WebRequest::Get(url), MAX_REPLY_BYTES, REPLY_TIMEOUT_SECONDS, [snapshot](engine::WebRequest& r) {
    if (!Succeeded(r)) {
      Log::Error(r.error());
      FailedCommunicating();
      return;
    }
    std::string status = Status(r.text());
    if (status == ResponseCodes::STATUS_FAILED)
      Send({"Failed deleting snapshot", Type::Error});
    else if (status == ResponseCodes::STATUS_SUCCESS)
      State().deleted.Invoke(snapshot);
    else if (status == ResponseCodes::STATUS_UNAUTHENTICATED)
      NotAuthenticated();
    else
      Send({"Unhandled response from server", Type::Error});
  });
}

}  // namespace Pipwick
