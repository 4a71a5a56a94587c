#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debug/snapshots/game_snapshot.h"
#include "debug/snapshots/snapshot_records.h"
#include "engine/async_result.h"
#include "engine/event.h"
#include "engine/files.h"
#include "engine/math.h"

namespace Pipwick {

/// Named copies of the saved data: every file of the persistent data folder except those of the exclusion
/// list, kept in `game_snapshots/<name>/` of that folder or on the snapshot server, listed, restored over the
/// current data and deleted. A static service on the main thread; the console's Saved Data tab learns the
/// outcome of every operation through its events.
///
/// Names: a snapshot name is one folder name: "", ".", "..", and names holding "/", "\" or a NUL are refused,
/// and every folder the service creates, fills or deletes is checked, after resolving links, to be a direct
/// child of `game_snapshots`.
///
/// Restoring: the snapshot's files are first staged in a folder beside the data folder (copied, or unpacked
/// from the downloaded archive) and checked; a failure there leaves the data as they were. Only then does
/// the game leave the running scene for the title, and as the old scene has gone (its objects have written
/// what they hold) and before the title starts, the save store is cleared, the data's files deleted, the
/// staged files moved in and the store read again. A reset goes the same way without files to move in.
///
/// The server: its base address is the packaged setting "Pipwick/snapshot_server" ({"base_url": ...}),
/// which, like every download address, must be https. Requests are bounded in time and reply size and
/// polled once per frame; their outcome arrives through the events. The password goes only into its request
/// header: it is neither logged nor kept, and the session id is taken only from a reply of status "success".
class GameSnapshotController {
 public:
  struct Message {
    enum class Type { Info = 0, Success = 1, Warning = 2, Error = 3 };
    std::string text;
    Type type = Type::Info;
    /// White, green (0, 1, 0, 1), yellow (1, 0.92, 0.016, 1) or red (1, 0, 0, 1) by type.
    engine::Color GetTextColor() const;
    bool operator==(const Message&) const = default;
  };

  static constexpr const char* FOLDER_NAME_GAME_SNAPSHOTS = "game_snapshots";
  static constexpr const char* SETTINGS_RESOURCE = "Pipwick/snapshot_server";
  static constexpr const char* DEFAULT_SERVER_URL = "https://snapshots.pipwick.invalid";
  /// The scene the game shows while the data are replaced.
  static constexpr const char* TITLE_SCENE = "Start";
  /// Bounds of the server's answers: JSON replies, and downloaded archives.
  static constexpr size_t MAX_REPLY_BYTES = 1024 * 1024;
  static constexpr size_t MAX_ARCHIVE_BYTES = 64 * 1024 * 1024;
  static constexpr double REPLY_TIMEOUT_SECONDS = 30;
  static constexpr double TRANSFER_TIMEOUT_SECONDS = 120;

  // Events; each is raised only while somebody listens.
  static engine::Event<>& FailedCommunicatingWithServerEvent();
  /// Always carries `not_authenticated_message()`.
  static engine::Event<Message>& NotAuthenticatedActionEvent();
  static engine::Event<Message>& MessageEvent();
  static engine::Event<GameSnapshot>& OnSnapshotDeletedEvent();

  /// The session id of the last successful login; empty at start and never saved.
  static const std::string& session_token();
  static bool HasSessionToken();
  /// "Not authenticated", `Error`.
  static const Message& not_authenticated_message();
  /// The exclusion list, matched as plain substrings of a path relative to the persistent data folder.
  static const std::vector<std::string>& files_exclude_paths();
  /// `<persistent data folder>/game_snapshots`.
  static std::string snapshots_folder_path();

  // Dispatchers by storage kind.
  static void CreateSnapshot(const std::string& _name, SnapshotStorageType _type);
  static void Load(const GameSnapshot& _snapshot);
  static void RemoveSnapshot(const GameSnapshot& _snapshot);
  /// Local: done at once; online: the server's list; another kind: an empty list.
  static engine::Pending<std::vector<GameSnapshot>> GetSnapshots(SnapshotStorageType _type);
  /// Clears the save store and deletes every file of the data (folders and excluded files stay), by way of
  /// the title scene (see the class comment); then `MessageEvent` ("Saved data resetted", `Success`).
  static void ResetSavedData();

  /// Logs in; a reply of status "success" with a session id sets `session_token`. The result is the reply
  /// read, none for an empty body, or an error for a body that is not JSON.
  static engine::Pending<std::optional<LoginResponse>> Authenticate(const std::string& _login_username,
                                                                    const std::string& _login_password);
  /// The login request alone, without keeping the token.
  static engine::Pending<std::optional<LoginResponse>> GetSessionToken(const std::string& _login_username,
                                                                       const std::string& _login_password);

  static std::vector<GameSnapshot> GetLocalSnapshots();
  static std::optional<GameSnapshot> GetLocalSnapshot(const std::string& _name);
  /// Fails (an error result) when the reply is not JSON or a date does not parse.
  static engine::Pending<std::vector<GameSnapshot>> GetOnlineSnapshots();

  /// Replaces the local snapshot of that name with a copy of the data. True on success; false, with a log
  /// line, for a refused name or a file that could not be copied (the partial snapshot is then removed).
  static bool CreateSnapshotLocal(const std::string& _name);
  static void CreateSnapshotOnline(const std::string& _name);
  static void LoadLocal(const GameSnapshot& _snapshot);
  static void LoadOnline(const GameSnapshot& _snapshot);
  static void RemoveSnapshotLocal(const GameSnapshot& _snapshot);
  static void RemoveSnapshotOnline(const GameSnapshot& _snapshot);

  // File steps.
  /// Every file and folder of the data that belongs to a snapshot, each folder before its contents.
  static std::vector<engine::Files::Entry> GetCachedFiles();
  /// Every file and folder below `game_snapshots/<name>`.
  static std::vector<engine::Files::Entry> GetSnapshotFiles(const std::string& _snapshot_name);
  static std::string GetFileSnapshotLocation(const std::string& _snapshot_name, const std::string& _original_asset_path);
  static std::string GetFileOriginalLocation(const std::string& _snapshot_name, const std::string& _snapshot_asset_path);
  /// Copies the cached files into the snapshot's folder; false when a copy fails.
  static bool CreateLocalSnapshotFiles(const std::string& _name);
  /// Deletes every file of `GetCachedFiles`.
  static void ClearCachedFiles();
  /// Removes every folder below the root that holds nothing, deepest first.
  static void RemoveEmptyDirectories(const std::string& _root_directory);

  /// Whether a name may name a snapshot (see the class comment).
  static bool IsValidSnapshotName(std::string_view name);
  /// Whether a path relative to the data folder is left out of snapshots.
  static bool IsExcluded(std::string_view relative_path);

  /// The server's base address (the setting, read on first use).
  static std::string server_url();
  /// Replaces the base address (tests, tools): false, keeping the old one, for an address that is not https.
  /// With `allow_loopback_http` http on 127.0.0.1 or localhost is taken, for it and for download addresses.
  static bool SetServer(const std::string& base_url, bool allow_loopback_http = false);

 private:
  static void LeaveForTitle(std::function<void()> replace);
  static void ReplaceData(const std::optional<std::string>& staged_folder);
};

}  // namespace Pipwick
