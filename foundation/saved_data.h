#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "foundation/saved_data_parser_pairs.h"
#include "foundation/string_dictionary.h"

namespace Pipwick {

/// The application's one persistent key-value store: every saved value of the game and the SDK, as text
/// under a string key. Process-wide static state, initialised by the SDK root, stepped by its frame step
/// and saved when the application quits.
///
/// Three copies are kept: the in-memory dictionary that every read consults first; the save file
/// `saved_data.json` in the persistent data folder, written through a temp file with a backup of the
/// previous file; and a mirror of every pair in the platform preferences, from which reads are answered
/// when the file has lost a value.
///
/// Everything here runs on the main thread; only the file writes run as background tasks, one at a time,
/// in the order they were queued. A write replaces the save file by renaming, so at every moment the main
/// file (once it exists) holds a complete save: the previous one or the new one.
class SavedData {
 public:
  static constexpr const char* SAVED_DATA_FILE = "saved_data.json";
  static constexpr const char* SAVED_DATA_FILE_TEMP = "saved_data_temp.json";
  static constexpr const char* SAVED_DATA_FILE_BACKUP = "saved_data_backup.json";
  /// Save-error reports sent per run at most.
  static constexpr int ERROR_LIMIT = 5;
  /// Length of the file text after its filler, in 16-bit text units.
  static constexpr size_t PADDED_LENGTH = 100000;

  // Launch counters, read by other services. Valid after `Init`.
  static inline std::string player_id;  // 16 characters; empty until initialised
  static inline bool first_run = false;
  static inline int session_num = 1;
  static inline double total_play_time = 0;  // seconds of play
  static inline double first_launch_timestamp = 0;  // seconds since 1970-01-01 UTC
  static inline int first_launch_version_code = 0;
  static inline int last_launch_version_code = 0;  // the code the previous launch stored
  static inline bool initialized = false;
  static inline double autosave_timeout = 1.0;
  static inline bool autosave_enabled = true;
  static inline int error_counter = 0;

  /// Builds the store from disk and the mirror (a first launch creates a new one), updates the launch
  /// counters and saves at once. A second call rebuilds everything from disk; queued writes carry on.
  static void Init();

  /// Runs `Init` first when needed. True when the dictionary or the preferences hold the key.
  static bool HasKey(const std::string& key);
  /// The dictionary's value, else the preferences' value, else `defaultValue`.
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  /// As `GetString`, parsed as a plain integer; the default when absent or not an integer (one log line).
  static int GetInt(const std::string& key, int defaultValue = 0);
  /// As `GetString`, parsed culture-tolerantly (`MathUtils::ParseDouble`).
  static double GetDouble(const std::string& key, double defaultValue = 0);
  /// `GetString` with every backslash-quote turned back into a quote: the text given to `SetJSON`.
  static std::string GetJSON(const std::string& key, const std::string& defaultValue = "");

  /// Setters change the dictionary and the mirror once the store is initialised, and mark it modified.
  static void SetString(const std::string& key, const std::string& value);
  /// Plain decimal.
  static void SetInt(const std::string& key, int value);
  /// The general number format of the device culture, 15 significant digits.
  static void SetDouble(const std::string& key, double value);
  /// Stores JSON text with every quote written as backslash-quote; read it back with `GetJSON`.
  static void SetJSON(const std::string& key, const std::string& json);
  static void DeleteKey(const std::string& key);

  /// Writes the launch counters into the store, queues the file write, flushes the preferences and clears
  /// the modified flag. With `pairs`, the counters are first taken from it (strictly parsed) and it is
  /// written instead of the store. False, writing nothing, before `Init` or when the counters of `pairs`
  /// do not parse.
  static bool Save(const StringDictionary* pairs = nullptr);
  /// Deletes the three save files and the whole preferences store, and empties the dictionary. The
  /// counters keep their values.
  static void Clear();
  /// Queues a write of the dictionary (an empty one before `Init`) into `subFolder` of the persistent
  /// data folder, by the same temp and backup rules.
  static void Export(const std::string& subFolder);
  /// The frame step: play time, autosave, and the save-error reports raised by write tasks.
  static void Update();

  static void SetAutosaveTimeout(double seconds) { autosave_timeout = seconds; }
  static void SetAutosaveState(bool enabled) { autosave_enabled = enabled; }
  /// Marks the store modified; the automatic save follows `autosave_timeout` seconds after the first
  /// unsaved change, however many follow it.
  static void SetModified();
  static bool has_modifications();

  /// Pieces 1 to 9 of the file text: the pairs in enumeration order. Keys and values go in as they are
  /// where the file stays valid JSON and reads back the same (a value starting with '{' has its bare quotes
  /// escaped); anything else is escaped by the standard JSON rules.
  static std::string GenerateJSON(const StringDictionary& pairs);
  /// The filler: one line feed and spaces up to `PADDED_LENGTH` text units (nothing for longer texts).
  static std::string AddPadding(std::string text);
  /// Events that belong to the analytics SDK, as (event, parameter, value): "saved_data_recovered" with
  /// "error_cause". The analytics wrapper subscribes.
  static engine::Event<const std::string&, const std::string&, const std::string&>& analyticsEvent();
  /// The write task itself, run on the calling thread: the text judged in memory, the temp file written with
  /// its filler and flushed, then the replace that keeps the previous main file as the backup (a second name
  /// of it, a copy where the file system has none) and one flush of the folder. Queued writes run this one
  /// at a time off the main thread.
  static void WriteSaveFiles(const std::string& folder, const std::string& text);
  /// The address of one save-error report.
  static std::string ErrorReportUrl(const std::string& message);

 private:
  static SavedDataParserPairs GetSavedData(const std::string& folder);
  static std::optional<SavedDataParserPairs> ReadSavedData(const std::string& path);
  static void SaveToFile(std::string text, const std::string& subFolder);
  /// Whether the reader will read `text` as the record; one report and log line when not.
  static bool IsJsonFileValid(std::string_view text);
  static void SendError(const std::string& message);
  static void ReportError(const std::string& message);
  static bool SetSaveParameters(const StringDictionary* pairs);
};

}  // namespace Pipwick
