/*
 * Finds audio clips by name in a JSON list under the content root. `Load`, `Exists` and, through
 * `Load`, `ReadContentValue` share one library that reads the list on the first lookup; `Create`
 * makes a clip without consulting it. A process reset puts an unread library in place, so the next
 * lookup reads the file again.
 */
#include "engine/audio/audio_clip.h"

#include <map>

#include "engine/content.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"

namespace engine {

// The packaged clip list, read once per process on first use.
struct ClipLibrary {
  bool loaded = false;
  std::map<std::string, AudioClip> clips;

  static ClipLibrary& Instance() {
    static ClipLibrary library;
    return library;
  }
  static ClipLibrary& Get() {
    auto& library = Instance();
    if (!library.loaded) library.Read();
    return library;
  }

  void Read() {
    // Set before reading, so a missing or invalid list is reported once and leaves the library
    // empty instead of being read again on every lookup.
    loaded = true;
    std::string path = Content::Root() + "/audio/clips.json";
    std::string text;
    if (!Files::ReadText(path, text)) {
      Log::Error("AudioClip: no clip list at " + path);
      return;
    }
    auto data = nlohmann::json::parse(text, nullptr, false);
    auto list = data.is_object() ? data.find("clips") : data.end();
    // Parsing without exceptions yields a discarded value on bad JSON. The order matters: `list`
    // is dereferenced only once it is known to point at a member.
    if (data.is_discarded() || !data.is_object() || list == data.end() || !list->is_array()) {
      Log::Error("AudioClip: the clip list " + path + " is not valid");
      return;
    }
    for (auto& entry : *list) {
      auto name = entry.is_object() ? entry.find("name") : entry.end();
      auto length = entry.is_object() ? entry.find("length") : entry.end();
      if (!entry.is_object() || name == entry.end() || !name->is_string() || length == entry.end() ||
          !length->is_number()) {
        Log::Warning("AudioClip: skipping a clip list entry without name and length: " + entry.dump());
        continue;
      }
      // When a name occurs twice, the later entry replaces the earlier one.
      clips[name->get<std::string>()] = AudioClip::Create(name->get<std::string>(), length->get<float>());
    }
  }
};

namespace {
ProcessState::Registrar reset("engine::AudioClip", [] { ClipLibrary::Instance() = ClipLibrary(); });
// `name()` returns a reference, so a clip without data needs a string that outlives the call.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}
}  // namespace

AudioClip AudioClip::Load(const std::string& name) {
  auto& clips = ClipLibrary::Get().clips;
  auto it = clips.find(name);
  if (it == clips.end()) {
    Log::Error("AudioClip: no packaged clip " + name);
    return {};
  }
  return it->second;
}

AudioClip AudioClip::Create(const std::string& name, float length) {
  // A negative length becomes 0, and so does NaN, because it fails the comparison: -1.5 gives 0.
  return AudioClip(std::make_shared<const Data>(Data{name, length > 0 ? length : 0}));
}

bool AudioClip::Exists(const std::string& name) { return ClipLibrary::Get().clips.count(name) > 0; }

const std::string& AudioClip::name() const { return data_ ? data_->name : EmptyText(); }

float AudioClip::length() const { return data_ ? data_->length : 0; }

bool ReadContentValue(const nlohmann::json& j, AudioClip& out) {
  if (!j.is_string()) return false;
  // An unknown name still overwrites `out`, with the empty clip `Load` returns after logging; a
  // value that is not a string leaves it untouched.
  out = AudioClip::Load(j.get<std::string>());
  return static_cast<bool>(out);
}

}  // namespace engine
