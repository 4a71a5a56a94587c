/*
 * Keeps typed settings (int, float or text) in a map in memory and writes them to one JSON file on
 * request. The public methods work under the lock of one shared state, and those that read or
 * change a value first load the file if that has not been tried yet. Changes set a dirty flag and
 * stay in memory until Save writes the whole map, so a program that ends without Save loses them.
 */
#include "engine/preferences.h"

#include <map>
#include <mutex>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct PrefState {
  std::recursive_mutex mutex;
  std::string folder = "pawlings-data/preferences";
  // True once the file was tried, even if it was missing or damaged; `dirty` means the map has
  // changes not yet saved.
  bool loaded = false;
  bool dirty = false;
  std::map<std::string, Value> values;
};
PrefState& State() {
  static PrefState s;
  return s;
}
// Goes back to the unloaded state without writing: unsaved changes are dropped and the next use
// reads the file again. The folder stays as set.
ProcessState::Registrar reset("engine::Preferences", [] {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  s.dirty = false;
  s.values.clear();
}, 200);

std::string FilePath() { return State().folder + "/preferences.json"; }

void EnsureLoaded() {
  auto& s = State();
  if (s.loaded) return;
  // Set before the read, so a missing or damaged file is not read again at each access.
  s.loaded = true;
  std::string text;
  if (!Files::ReadText(FilePath(), text)) return;
  // With exceptions off, malformed text gives a discarded value, which is not an object, so the
  // test below catches it along with valid JSON of another kind, such as a list.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    Log::Error("Preferences: the preferences file is damaged and was ignored");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    auto& v = it.value();
    if (!v.is_object() || !v.contains("t") || !v.contains("v")) continue;
    std::string t = v["t"].is_string() ? v["t"].get<std::string>() : "";
    if (t == "i" && v["v"].is_number()) s.values[it.key()] = v["v"].get<int>();
    if (t == "f" && v["v"].is_number()) s.values[it.key()] = v["v"].get<float>();
    if (t == "s" && v["v"].is_string()) s.values[it.key()] = v["v"].get<std::string>();
  }
}

template <class T>
T Get(const std::string& key, T def) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  EnsureLoaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return def;
  // A key stored with another type gives the default: after SetInt("a", 3), GetFloat("a", 1)
  // returns 1.
  if (auto* p = std::get_if<T>(&it->second)) return *p;
  return def;
}

void Set(const std::string& key, Value v) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  EnsureLoaded();
  s.values[key] = std::move(v);
  s.dirty = true;
}

}  // namespace

void Preferences::SetFolder(const std::string& folder) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.folder = folder;
  // The values in memory belong to the old folder, so the next access loads from the new one;
  // changes not saved before this call are dropped.
  s.loaded = false;
  s.dirty = false;
  s.values.clear();
}

std::string Preferences::Folder() {
  std::lock_guard lock(State().mutex);
  return State().folder;
}

int Preferences::GetInt(const std::string& key, int def) { return Get<int>(key, def); }
float Preferences::GetFloat(const std::string& key, float def) { return Get<float>(key, def); }
std::string Preferences::GetString(const std::string& key, const std::string& def) { return Get<std::string>(key, def); }
void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Set(key, value); }
void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool Preferences::HasKey(const std::string& key) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  EnsureLoaded();
  return s.values.count(key) > 0;
}

void Preferences::DeleteKey(const std::string& key) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  EnsureLoaded();
  if (s.values.erase(key)) s.dirty = true;
}

void Preferences::DeleteAll() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Loads first so that `loaded` is set; otherwise the next read would bring the file's old values
  // back into the emptied map.
  EnsureLoaded();
  s.values.clear();
  s.dirty = true;
}

namespace {

// A text as the JSON writer writes it (invalid UTF-8 replaced); plain printable ASCII needs no writer.
void AppendJsonString(std::string& out, const std::string& text) {
  bool plain = true;
  for (unsigned char c : text)
    if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') {
      plain = false;
      break;
    }
  if (plain) {
    out += '"';
    out += text;
    out += '"';
  } else {
    // The writer's default handler throws on invalid UTF-8, which would make Save throw because of
    // one bad text.
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

// The file text: {"key": {"t": type, "v": value}, ...} in key order, laid out as the JSON writer's dump
// with an indent of one space, written straight from the values (no tree of thousands of entries).
std::string FileText(const std::map<std::string, Value>& values) {
  if (values.empty()) return "{}";
  std::string out = "{";
  bool first = true;
  for (auto& [k, v] : values) {
    out += first ? "\n " : ",\n ";
    first = false;
    AppendJsonString(out, k);
    out += ": {\n  \"t\": \"";
    if (auto* i = std::get_if<int>(&v)) {
      out += "i\",\n  \"v\": ";
      out += std::to_string(*i);
    } else if (auto* f = std::get_if<float>(&v)) {
      out += "f\",\n  \"v\": ";
      // The JSON writer gives enough digits to read the same float back; std::to_string would turn
      // 0.0000001 into 0.000000.
      out += nlohmann::json(*f).dump();
    } else {
      out += "s\",\n  \"v\": ";
      AppendJsonString(out, std::get<std::string>(v));
    }
    out += "\n }";
  }
  out += "\n}";
  return out;
}

}  // namespace

bool Preferences::Save() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.dirty) return true;
  Files::CreateDirectory(s.folder);
  if (!Files::AtomicReplace(FilePath(), FileText(s.values))) {
    Log::Error("Preferences: could not write " + FilePath());
    return false;
  }
  // Cleared after a successful write, so a failed Save keeps the changes marked and a later call
  // tries again.
  s.dirty = false;
  return true;
}

}  // namespace engine
