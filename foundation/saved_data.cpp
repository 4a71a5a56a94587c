#include "foundation/saved_data.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/culture.h"
#include "engine/device.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "engine/tasks.h"
#include "engine/time.h"
#include "engine/url.h"
#include "foundation/event_insert_sink.h"
#include "foundation/json_string.h"
#include "foundation/math_utils.h"
#include "foundation/system_utils.h"
#include "foundation/time_utils.h"

namespace Pipwick {
namespace {

constexpr const char* PATH_KEY = "android_persistentDataPath";
constexpr const char* HAS_BACKUP_KEY = "PlayerPref_has_backup";

struct StoreState {
  std::optional<StringDictionary> pairs;  // none before Init
  bool has_modifications = false;
  double time_since_first_modification = 0;
  engine::Event<const std::string&, const std::string&, const std::string&> analytics;
};
StoreState& Store() {
  static StoreState s;
  return s;
}

// The write queue: the head is the task that runs; the others wait in order.
struct WriteQueue {
  std::mutex mutex;
  std::deque<std::function<void()>> pending_saves;
};
WriteQueue& Queue() {
  static WriteQueue q;
  return q;
}

// Reports raised by write tasks, sent by the next frame step.
struct ReportQueue {
  std::mutex mutex;
  std::vector<std::string> messages;
};
ReportQueue& Reports() {
  static ReportQueue r;
  return r;
}

void ResetStore() {
  engine::TaskPool::WaitIdle();
  Store().pairs.reset();
  Store().has_modifications = false;
  Store().time_since_first_modification = 0;
  Store().analytics.Clear();
  {
    std::lock_guard lock(Queue().mutex);
    Queue().pending_saves.clear();
  }
  {
    std::lock_guard lock(Reports().mutex);
    Reports().messages.clear();
  }
  SavedData::player_id.clear();
  SavedData::first_run = false;
  SavedData::session_num = 1;
  SavedData::total_play_time = 0;
  SavedData::first_launch_timestamp = 0;
  SavedData::first_launch_version_code = 0;
  SavedData::last_launch_version_code = 0;
  SavedData::initialized = false;
  SavedData::autosave_timeout = 1.0;
  SavedData::autosave_enabled = true;
  SavedData::error_counter = 0;
}
engine::ProcessState::Registrar reset("Pipwick::SavedData", ResetStore);

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

int CurrentVersionCode() { return SystemUtils::ConvertVersionStringToCode(engine::Application::version()); }

// Every quote not already preceded by a backslash written as backslash-quote.
std::string EscapeBareQuotes(const std::string& value) {
  std::string out;
  out.reserve(value.size() + 16);
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '"' && (i == 0 || value[i - 1] != '\\')) out.push_back('\\');
    out.push_back(value[i]);
  }
  return out;
}

std::string UnescapeQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
      out.push_back('"');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// A key goes into the file unchanged when it reads back unchanged; otherwise it is escaped.
void AppendKey(std::string& out, const std::string& key, std::string& scratch) {
  if (JsonString::Decode(key, scratch) && scratch == key) {
    out += key;
  } else {
    out += JsonString::Escape(key);
  }
}

// A value starting with '{' has its bare quotes escaped; any other value goes in unchanged. That text is
// kept when it is valid in the file and reads back as exactly the value; otherwise (a quote the `{` rule
// leaves alone, such as the backslash-quote that `SetJSON` stores) the value is escaped by the standard
// rules, so that it reads back exactly.
void AppendValue(std::string& out, const std::string& value, std::string& scratch) {
  bool brace = !value.empty() && value[0] == '{';
  std::string written = brace ? EscapeBareQuotes(value) : std::string();
  const std::string& plain = brace ? written : value;
  if (JsonString::Decode(plain, scratch) && scratch == value) {
    out += plain;
  } else {
    out += JsonString::Escape(value);
  }
}

void StartTask(const std::function<void()>& task);

// Runs when a write task ends for any reason: the head leaves the queue and the next one starts.
void OnOperationEnded() {
  std::lock_guard lock(Queue().mutex);
  if (!Queue().pending_saves.empty()) Queue().pending_saves.pop_front();
  if (!Queue().pending_saves.empty()) StartTask(Queue().pending_saves.front());
}

void StartTask(const std::function<void()>& task) {
  engine::TaskPool::Run([task] {
    try {
      task();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("SavedData::SaveToFile: ") + e.what());
    } catch (...) {
      engine::Log::Error("SavedData::SaveToFile: unknown failure");
    }
    OnOperationEnded();
  });
}

void AddTaskToList(std::function<void()> task) {
  std::lock_guard lock(Queue().mutex);
  Queue().pending_saves.push_back(std::move(task));
  if (Queue().pending_saves.size() == 1) StartTask(Queue().pending_saves.front());
}

// Copies `from` to `to` through a partial file renamed over `to`, so `to` is never half written.
bool CopyWhole(const std::string& from, const std::string& to) {
  std::string partial = to + ".partial";
  if (!engine::Files::Copy(from, partial) || !engine::Files::Sync(partial) || !engine::Files::Move(partial, to)) {
    engine::Files::Delete(partial);
    return false;
  }
  return true;
}

// Gives `to` the content of `from` in one step, with no byte copied where the file system has hard links:
// a second name made beside `to` and renamed over it. A copy where links fail.
bool LinkWhole(const std::string& from, const std::string& to) {
  std::string partial = to + ".partial";
  // A partial name left by a cut write is in the way of the link.
  if (!engine::Files::Link(from, partial) && !(engine::Files::Delete(partial) && engine::Files::Link(from, partial)))
    return CopyWhole(from, to);
  if (engine::Files::Move(partial, to)) return true;
  engine::Files::Delete(partial);
  return false;
}

}  // namespace

void SavedData::WriteSaveFiles(const std::string& folder, const std::string& text) {
  using engine::Files;
  using engine::Log;
  // The text is judged before anything is written; the filler is white space and cannot change the verdict.
  if (!SavedData::IsJsonFileValid(text)) return;
  std::string main = Join(folder, SavedData::SAVED_DATA_FILE);
  std::string temp = Join(folder, SavedData::SAVED_DATA_FILE_TEMP);
  std::string backup = Join(folder, SavedData::SAVED_DATA_FILE_BACKUP);
  Files::CreateDirectory(folder);
  // Every write makes a new temp file: the old one may still be a second name of the main file, and an
  // older temp file must never pass for this write's.
  Files::Delete(temp);
  if (!Files::WriteTextFlushed(temp, SavedData::AddPadding(text))) {
    Log::Error("SavedData::SaveToFile: could not write " + temp);
    Files::Delete(temp);
    std::string message = "SavedData::IsJsonFileValid: saved data doesn't exists";
    ReportError(message);
    Log::Error(message);
    return;
  }
  if (Files::Exists(main)) {
    // The main file is never missing: the previous main file also becomes the backup, then the temp file
    // is renamed over the main file in one step.
    if (!LinkWhole(main, backup)) Log::Error("SavedData::SaveToFile: could not keep the backup " + backup);
    if (!Files::Move(temp, main)) {
      Log::Error("SavedData::SaveToFile: could not replace " + main);
      return;
    }
  } else if (!LinkWhole(temp, main)) {
    Log::Error("SavedData::SaveToFile: could not write " + main);
    return;
  }
  // One flush of the folder puts the new names on the disk; the temp file's content already is.
  Files::Sync(folder);
}

// --- Reading ---

std::optional<SavedDataParserPairs> SavedData::ReadSavedData(const std::string& path) {
  if (!engine::Files::Exists(path)) return std::nullopt;
  std::string text, error;
  SavedDataParserPairs record;
  if (!engine::Files::ReadText(path, text)) {
    error = "the file could not be read";
  } else if (SavedDataParserPairs::FromJson(text, record, error)) {
    return record;
  }
  std::string message = "SavedData::GetSavedData: Failed To read " + path + " " + error;
  ReportError(message);
  engine::Log::Error(message);
  return std::nullopt;
}

SavedDataParserPairs SavedData::GetSavedData(const std::string& folder) {
  for (const char* name : {SAVED_DATA_FILE, SAVED_DATA_FILE_TEMP, SAVED_DATA_FILE_BACKUP})
    if (auto record = ReadSavedData(Join(folder, name))) return std::move(*record);
  return {};
}

bool SavedData::IsJsonFileValid(std::string_view text) {
  std::string error;
  if (SavedDataParserPairs::Validate(text, error)) return true;
  std::string message = "SavedData::IsJsonFileValid: " + error;
  ReportError(message);
  engine::Log::Error(message);
  return false;
}

// --- Start-up ---

void SavedData::Init() {
  auto& s = Store();
  s.pairs.emplace();
  player_id.clear();
  s.has_modifications = false;
  session_num = 1;
  total_play_time = 0;
  first_launch_timestamp = 0;
  first_launch_version_code = 0;
  last_launch_version_code = 0;
  error_counter = 0;

  std::string current = engine::Files::PersistentDataPath();
  std::string loadFrom = current;
  std::string stored = engine::Preferences::GetString(PATH_KEY, current);
  if (stored != current) {
    s.analytics.Invoke("saved_data_recovered", "error_cause", "data_path_changed");
    loadFrom = stored;
    engine::Preferences::SetString(PATH_KEY, current);
  }

  // All three files are tried, also when the main file is missing (a write may have been cut short).
  SavedDataParserPairs record = GetSavedData(loadFrom);
  for (auto& p : record.pairs) s.pairs->Set(p.k, std::move(p.v));

  std::string hasBackup = engine::Preferences::GetString(HAS_BACKUP_KEY, "0");
  if (s.pairs->empty() && hasBackup == "0") {
    first_run = true;
    engine::DateTime now = engine::WallClock::UtcNow();
    first_launch_timestamp =
        double(now.ticks - engine::DateTime::FromUnixSeconds(0).ticks) / engine::DateTime::TICKS_PER_SECOND;
    first_launch_version_code = last_launch_version_code = CurrentVersionCode();
    engine::Log::Info("SavedData doesn't exist, creating new.");
    char ms[8];
    std::snprintf(ms, sizeof ms, "%03d", now.Millisecond());
    player_id = ms;
    for (int i = 0; i < 13; ++i) {
      int c = engine::Random::Range(48, 84);
      if (c >= 58) c += 7;
      player_id.push_back(static_cast<char>(c));
    }
    engine::Preferences::SetString(PATH_KEY, current);
  } else {
    first_run = false;
    player_id = GetString("player_id", "");
    session_num = GetInt("session_num", 0) + 1;
    total_play_time = GetInt("total_play_time", 0);
    first_launch_timestamp = GetDouble("first_launch_timestamp", 0);
    first_launch_version_code = GetInt("first_launch_version_code", 0);
    last_launch_version_code = GetInt("last_launch_version_code", 0);
    if (s.pairs->empty()) {
      bool mainExists = engine::Files::Exists(Join(loadFrom, SAVED_DATA_FILE));
      s.analytics.Invoke("saved_data_recovered", "error_cause", mainExists ? "file_parse_failed" : "file_does_not_exist");
    } else if (hasBackup == "0") {
      s.pairs->ForEach([](const std::string& k, const std::string& v) { engine::Preferences::SetString(k, v); });
    }
  }

  SetInt("last_launch_version_code", CurrentVersionCode());
  Save();
  engine::Preferences::SetString(HAS_BACKUP_KEY, "1");
  initialized = true;
}

// --- Reads ---

bool SavedData::HasKey(const std::string& key) {
  if (!initialized) Init();
  return Store().pairs->ContainsKey(key) || engine::Preferences::HasKey(key);
}

std::string SavedData::GetString(const std::string& key, const std::string& defaultValue) {
  if (Store().pairs)
    if (const std::string* v = Store().pairs->Find(key)) return *v;
  if (engine::Preferences::HasKey(key)) return engine::Preferences::GetString(key, defaultValue);
  return defaultValue;
}

namespace {
// The stored text of a key, or none.
std::optional<std::string> Lookup(const std::string& key) {
  if (Store().pairs)
    if (const std::string* v = Store().pairs->Find(key)) return *v;
  if (engine::Preferences::HasKey(key)) return engine::Preferences::GetString(key, "");
  return std::nullopt;
}
}  // namespace

int SavedData::GetInt(const std::string& key, int defaultValue) {
  auto text = Lookup(key);
  if (!text) return defaultValue;
  int v = 0;
  if (engine::Culture::TryParseInt(*text, engine::Culture::Current(), v)) return v;
  engine::Log::Warning("SavedData::GetInt: the value of " + key + " is not an integer: " + *text);
  return defaultValue;
}

double SavedData::GetDouble(const std::string& key, double defaultValue) {
  auto text = Lookup(key);
  if (!text) return defaultValue;
  return MathUtils::ParseDouble(*text, defaultValue);
}

std::string SavedData::GetJSON(const std::string& key, const std::string& defaultValue) {
  auto text = Lookup(key);
  if (!text) return UnescapeQuotes(defaultValue);
  return UnescapeQuotes(*text);
}

// --- Writes ---

void SavedData::SetString(const std::string& key, const std::string& value) {
  if (!Store().pairs) return;
  Store().pairs->Set(key, value);
  engine::Preferences::SetString(key, value);
  SetModified();
}

void SavedData::SetInt(const std::string& key, int value) {
  if (Store().pairs) {
    SetString(key, engine::Culture::FormatInt(value));
  } else {
    SetModified();
  }
}

void SavedData::SetDouble(const std::string& key, double value) {
  if (Store().pairs) {
    SetString(key, engine::Culture::FormatDouble(value, engine::Culture::Current(), 15));
  } else {
    SetModified();
  }
}

void SavedData::SetJSON(const std::string& key, const std::string& json) {
  std::string escaped;
  escaped.reserve(json.size() + 16);
  for (char c : json) {
    if (c == '"') escaped.push_back('\\');
    escaped.push_back(c);
  }
  SetString(key, escaped);
}

void SavedData::DeleteKey(const std::string& key) {
  if (!Store().pairs) return;
  Store().pairs->Remove(key);
  engine::Preferences::DeleteKey(key);
  SetModified();
}

void SavedData::SetModified() {
  auto& s = Store();
  if (s.has_modifications) return;
  s.has_modifications = true;
  s.time_since_first_modification = 0;
}

bool SavedData::has_modifications() { return Store().has_modifications; }

// --- Saving ---

bool SavedData::SetSaveParameters(const StringDictionary* given) {
  if (given) {
    const auto& culture = engine::Culture::Current();
    const std::string* id = given->Find("player_id");
    const std::string* session = given->Find("session_num");
    const std::string* play = given->Find("total_play_time");
    const std::string* first = given->Find("first_launch_timestamp");
    const std::string* version = given->Find("first_launch_version_code");
    int sessionValue = 0, playValue = 0, versionValue = 0;
    double firstValue = 0;
    if (!id || !session || !play || !first || !version ||
        !engine::Culture::TryParseInt(*session, culture, sessionValue) ||
        !engine::Culture::TryParseInt(*play, culture, playValue) ||
        !engine::Culture::TryParseDouble(*first, engine::FLOAT_AND_THOUSANDS, culture, firstValue) ||
        !engine::Culture::TryParseInt(*version, culture, versionValue)) {
      engine::Log::Error("Failed parsing save parameters");
      return false;
    }
    player_id = *id;
    session_num = sessionValue;
    total_play_time = playValue;
    first_launch_timestamp = firstValue;
    first_launch_version_code = versionValue;
  }
  SetString("player_id", player_id);
  SetInt("session_num", session_num);
  SetInt("total_play_time", static_cast<int>(std::nearbyint(total_play_time)));
  SetDouble("first_launch_timestamp", first_launch_timestamp);
  SetInt("first_launch_version_code", first_launch_version_code);
  return true;
}

bool SavedData::Save(const StringDictionary* pairs) {
  auto& s = Store();
  if (!s.pairs) {
    engine::Log::Error("SavedData::Save: the store is not initialised; nothing was written");
    return false;
  }
  if (!SetSaveParameters(pairs)) {
    engine::Log::Error("Failed saving data.");
    return false;
  }
  std::string text = GenerateJSON(pairs ? *pairs : *s.pairs);
  // The mirror is flushed before the file write is queued, so that its flush never waits behind the write
  // task's flushes to the same disk.
  engine::Preferences::Save();
  SaveToFile(std::move(text), "");
  s.has_modifications = false;
  return true;
}

void SavedData::SaveToFile(std::string text, const std::string& subFolder) {
  std::string folder = engine::Files::PersistentDataPath();
  if (!subFolder.empty()) folder = Join(folder, subFolder);
  AddTaskToList([folder, text = std::move(text)] { WriteSaveFiles(folder, text); });
}

void SavedData::Export(const std::string& subFolder) {
  auto& s = Store();
  SaveToFile(GenerateJSON(s.pairs ? *s.pairs : StringDictionary{}), subFolder);
}

void SavedData::Clear() {
  std::string folder = engine::Files::PersistentDataPath();
  for (const char* name : {SAVED_DATA_FILE, SAVED_DATA_FILE_TEMP, SAVED_DATA_FILE_BACKUP}) {
    std::string path = Join(folder, name);
    if (!engine::Files::Exists(path)) continue;
    engine::Log::Info(std::string("Data cleared from ") + name);
    engine::Files::Delete(path);
  }
  engine::Preferences::DeleteAll();
  if (Store().pairs) Store().pairs->Clear();
}

// --- File text ---

std::string SavedData::GenerateJSON(const StringDictionary& pairs) {
  std::string out;
  out.reserve(64 + pairs.size() * 48);
  std::string scratch;
  out += "{\n\t\"pairs\":[";
  bool first = true;
  pairs.ForEach([&](const std::string& k, const std::string& v) {
    if (!first) out += ",";
    first = false;
    out += "\n\t\t{\n\t\t\t\"k\":\"";
    AppendKey(out, k, scratch);
    out += "\",\n\t\t\t\"v\":\"";
    AppendValue(out, v, scratch);
    out += "\"\n\t\t}";
  });
  out += "\n\t]\n}";
  return out;
}

std::string SavedData::AddPadding(std::string text) {
  size_t length = JsonString::Utf16Length(text);
  if (length >= PADDED_LENGTH) return text;
  text.reserve(text.size() + (PADDED_LENGTH - length));
  text.push_back('\n');
  text.append(PADDED_LENGTH - length - 1, ' ');
  return text;
}

// --- Frame step and reports ---

void SavedData::Update() {
  auto& s = Store();
  double dt = TimeUtils::capped_unscaled_delta_time();
  total_play_time += dt;
  if (s.has_modifications) {
    s.time_since_first_modification += dt;
    if (autosave_enabled && s.time_since_first_modification >= autosave_timeout && s.pairs) Save();
  }
  std::vector<std::string> messages;
  {
    std::lock_guard lock(Reports().mutex);
    messages.swap(Reports().messages);
  }
  for (auto& m : messages) SendError(m);
}

engine::Event<const std::string&, const std::string&, const std::string&>& SavedData::analyticsEvent() {
  return Store().analytics;
}

std::string SavedData::ErrorReportUrl(const std::string& message) {
  return EventInsertSink::EndpointUrl(
      "title=test&bundle_id=" + engine::Url::EscapeDataString(SystemUtils::GetBundleID()) +
      "&param1=saved_data_error_v2&param2=error_message&event_data=" + engine::Url::EscapeDataString(message));
}

void SavedData::ReportError(const std::string& message) {
  if (engine::MainThread::IsMainThread()) {
    SendError(message);
    return;
  }
  std::lock_guard lock(Reports().mutex);
  Reports().messages.push_back(message);
}

void SavedData::SendError(const std::string& message) {
  if (error_counter >= ERROR_LIMIT) return;
  error_counter++;
  if (EventInsertSink* sink = EventInsertSink::Current()) sink->Get(ErrorReportUrl(message));
}

}  // namespace Pipwick
