/*
 * Plays the Java side of a tools library: static calls and calls through the getInstance object
 * both end in Handle, which runs under one lock against a single in-memory record. The stores, the
 * file index and the app-set id are read from a JSON file on first use and written back whole
 * after a change. Async methods check their arguments at once, then queue a job that takes the
 * lock again, does the work and posts a JSON reply to the named scene object. Code touching stored
 * data must hold the lock and call Load first.
 */
#include "platform/pipwick_tools/simulated_tools_library.h"

#include <map>
#include <memory>
#include <mutex>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/messages.h"
#include "engine/process_state.h"
#include "engine/device.h"
#include "platform/android/java_interop.h"
#include "platform/serial_worker.h"
#include "platform/simulated_device.h"

namespace platform {
namespace {

using android::Arg;
using android::JavaArgs;
using android::JavaException;
using android::JavaValue;
using Text = std::optional<std::string>;

struct Library {
  std::recursive_mutex mutex;
  // Set once the store file has been tried, so it is read at most once between resets.
  bool loaded = false;
  std::map<std::string, std::map<std::string, std::string>> stores;
  std::map<std::string, std::string> files;  // key -> kept file name
  std::string appSetId;
  std::set<std::string> declarations{"android.permission.INTERNET", "android.permission.ACCESS_NETWORK_STATE",
                                     "android.permission.WAKE_LOCK"};
  SimulatedToolsLibrary::Faults faults;
  SimulatedToolsLibrary::Observed seen;
  SerialWorker worker;
  std::shared_ptr<android::JavaInstance> bridge;
};

Library& Lib() {
  // Never destroyed: its worker's jobs reach other statics. A process-state reset waits for the worker
  // and empties it.
  static auto* lib = new Library();
  return *lib;
}

engine::ProcessState::Registrar reset("platform::SimulatedToolsLibrary", [] {
  // Jobs take the mutex, so the wait has to come before the lock.
  Lib().worker.WaitIdle();
  std::lock_guard lock(Lib().mutex);
  // The store file stays on disk, and clearing this flag makes the next call read it again, which
  // is how data outlives a restart.
  Lib().loaded = false;
  Lib().stores.clear();
  Lib().files.clear();
  Lib().appSetId.clear();
  // Must match the initial set in Library, or runs would differ before and after a reset.
  Lib().declarations = {"android.permission.INTERNET", "android.permission.ACCESS_NETWORK_STATE",
                        "android.permission.WAKE_LOCK"};
  Lib().faults = {};
  Lib().seen = {};
  Lib().bridge = nullptr;
}, 100);

std::string StoreFolder() { return SimulatedDevice::Folder() + "/pipwick_tools"; }
std::string StoreFile() { return StoreFolder() + "/store.json"; }

// Turns a key into a file name with two hex digits per byte, so separators in a key do not end up
// in the path: "a/b" gives "612f62". The unsigned char keeps bytes above 127 from producing a
// negative index.
std::string Hex(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The app-set id is the device's own: derived from its unique identifier, not drawn from the game's random
// source.
std::string NewAppSetId() {
  static const char* digits = "0123456789abcdef";
  // Seeding from the device identifier gives the same id again when the store is lost.
  std::mt19937_64 gen(std::hash<std::string>{}(engine::SystemInfo::deviceUniqueIdentifier()));
  std::string id;
  for (int i = 0; i < 32; ++i) {
    // Hyphens before digits 8, 12, 16 and 20 give groups of 8-4-4-4-12, 36 characters in total.
    if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
    id += digits[gen() % 16];
  }
  return id;
}

// Called with the lock held.
void Save() {
  nlohmann::json j;
  j["stores"] = Lib().stores;
  j["files"] = Lib().files;
  j["app_set_id"] = Lib().appSetId;
  engine::Files::CreateDirectory(StoreFolder());
  if (!engine::Files::AtomicReplace(StoreFile(), j.dump()))
    engine::Log::Error("SimulatedToolsLibrary: cannot write the device store");
}

// Called with the lock held.
void Load() {
  if (Lib().loaded) return;
  // Set before reading, so an unreadable file is not tried again on every call.
  Lib().loaded = true;
  std::string text;
  if (engine::Files::ReadText(StoreFile(), text)) {
    try {
      auto j = nlohmann::json::parse(text);
      Lib().stores = j.value("stores", decltype(Lib().stores){});
      Lib().files = j.value("files", decltype(Lib().files){});
      Lib().appSetId = j.value("app_set_id", std::string());
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("SimulatedToolsLibrary: device store unreadable: ") + e.what());
    }
  }
  // True on a new device and also after a failed parse, because the id is read last. Save then
  // replaces the file.
  if (Lib().appSetId.empty()) {
    Lib().appSetId = NewAppSetId();
    Save();
  }
}

// Creates the store when it is absent. Load must have run first, or it would replace what is
// written here.
std::map<std::string, std::string>& Shared() { return Lib().stores[SimulatedToolsLibrary::SHARED_STORE]; }

void SendEvent(const std::string& key, const std::string& value) {
  std::string target;
  {
    std::lock_guard lock(Lib().mutex);
    // Read when the event is sent, so a name set after the request still counts; with no name the
    // event is dropped.
    target = Lib().seen.eventObjectName;
  }
  if (target.empty()) return;
  nlohmann::json event{{"key", key}, {"value", value}};
  engine::Messages::Post(target, SimulatedToolsLibrary::EVENT_METHOD, event.dump());
}

void Reply(const std::string& operation, const std::string& key, const Text& value) {
  {
    std::lock_guard lock(Lib().mutex);
    // Only the answer is suppressed; the job's work on the store has already been done.
    if (Lib().faults.dropReplies) return;
  }
  nlohmann::json reply{{"operation", operation}, {"key", key}};
  if (value) reply["value"] = *value;
  // The reply is dumped to text and becomes a string inside the event, so the receiver parses JSON
  // twice.
  SendEvent("receivedAsyncValue", reply.dump());
}

std::string Flag(bool ok) { return ok ? "true" : "false"; }

// The library's operations; each runs with the lock held.
bool SetValue(const std::string& key, const Text& value) {
  if (Lib().faults.failWrites) return false;
  if (value) {
    Shared()[key] = *value;
  } else {
    Shared().erase(key);
  }
  Save();
  return true;
}

Text GetValue(const std::string& key, const Text& defaultValue) {
  auto it = Shared().find(key);
  // A stored empty string counts as found and beats the default.
  return it == Shared().end() ? defaultValue : Text(it->second);
}

bool RemoveValue(const std::string& key) {
  if (Lib().faults.failWrites) return false;
  // Removing an absent key still succeeds, unlike DeleteFile, which returns false for one.
  Shared().erase(key);
  Save();
  return true;
}

bool SaveFile(const std::string& key, const std::string& path) {
  if (Lib().faults.failWrites || !engine::Files::Exists(path)) return false;
  std::string name = Hex(key);
  engine::Files::CreateDirectory(StoreFolder() + "/files");
  // The index is changed after the copy succeeds, so a failed copy adds no entry.
  if (!engine::Files::Copy(path, StoreFolder() + "/files/" + name, true)) return false;
  Lib().files[key] = name;
  Save();
  return true;
}

Text GetFile(const std::string& key) {
  auto it = Lib().files.find(key);
  if (it == Lib().files.end()) return std::nullopt;
  std::string path = StoreFolder() + "/files/" + it->second;
  if (!engine::Files::Exists(path)) return std::nullopt;
  return path;
}

bool DeleteFile(const std::string& key) {
  if (Lib().faults.failWrites) return false;
  auto it = Lib().files.find(key);
  if (it == Lib().files.end()) return false;
  engine::Files::Delete(StoreFolder() + "/files/" + it->second);
  Lib().files.erase(it);
  Save();
  return true;
}

// Rejects a null key. Async branches call this before queuing, so the exception reaches the caller
// and not the worker.
std::string Key(const JavaArgs& args, const std::string& method) {
  Text key = Arg<Text>(args, 0, method);
  if (!key) throw JavaException("java.lang.NullPointerException", method + ": key is null");
  return *key;
}

void Async(std::function<void()> job) { Lib().worker.Post(std::move(job)); }

JavaValue Handle(const std::string& method, const JavaArgs& args);

// The object that getInstance returns; static methods may be called through it.
class BridgeObject : public android::JavaInstance {
 public:
  BridgeObject() : JavaInstance(SimulatedToolsLibrary::BRIDGE_CLASS) {}
  JavaValue Call(const std::string& method, const JavaArgs& args) override { return Handle(method, args); }
};


JavaValue Handle(const std::string& method, const JavaArgs& args) {
  std::lock_guard lock(Lib().mutex);
  Load();
  auto& seen = Lib().seen;
  // Recorded before the arguments are read, so a call with bad arguments stays in the list; an
  // unknown name is taken out again in the last branch.
  seen.calls.push_back(method);
  if (method == "getInstance") {
    if (!Arg<android::AndroidJavaObject>(args, 0, method))
      throw JavaException("java.lang.NullPointerException", "getInstance: activity is null");
    if (!Lib().bridge) Lib().bridge = std::make_shared<BridgeObject>();
    return Lib().bridge;
  }
  if (method == "setEventObjectName") {
    seen.eventObjectName = Arg<std::string>(args, 0, method);
  } else if (method == "init") {
    if (!Arg<android::AndroidJavaObject>(args, 0, method) || !Arg<android::AndroidJavaObject>(args, 1, method))
      throw JavaException("java.lang.NullPointerException", "init: activity or context is null");
    seen.initialized = true;
  } else if (method == "setDebugMode") {
    seen.debugMode = Arg<bool>(args, 0, method);
  } else if (method == "setValue") {
    SetValue(Key(args, method), Arg<Text>(args, 1, method));
  } else if (method == "getValue") {
    return android::ToJava(GetValue(Key(args, method), Arg<Text>(args, 1, method)));
  } else if (method == "removeValue") {
    RemoveValue(Key(args, method));
  } else if (method == "containsDataInPackage") {
    Text data = Arg<Text>(args, 0, method);
    return data && Lib().declarations.count(*data) > 0;
  } else if (method == "requestDeviceId") {
    // Copied now, so a later SetAppSetId does not alter an answer already queued.
    std::string id = Lib().appSetId;
    Async([id] { SendEvent("receivedDeviceAppSetId", id); });
  } else if (method == "trackSubscriptionInstall") {
    seen.trackedInstalls.push_back(Arg<std::string>(args, 0, method));
  } else if (method == "trackSubscriptionClick") {
    seen.trackedClicks.emplace_back(Arg<std::string>(args, 0, method), Arg<std::string>(args, 1, method));
  } else if (method == "setProductionAppId") {
    seen.productionAppId = Arg<std::string>(args, 0, method);
  } else if (method == "setPlatformName") {
    seen.platformName = Arg<std::string>(args, 0, method);
  } else if (method == "getValueAsync") {
    std::string key = Key(args, method);
    Text defaultValue = Arg<Text>(args, 1, method);
    // The store is read when the job runs, not when asked, so writes made in between are seen. The
    // inner scope frees the lock before Reply posts.
    Async([key, defaultValue] {
      Text value;
      {
        std::lock_guard inner(Lib().mutex);
        // A failed read answers with the text "false", which looks the same as a stored "false".
        value = Lib().faults.failReads ? Text(Flag(false)) : GetValue(key, defaultValue);
      }
      Reply("get", key, value);
    });
  } else if (method == "setValueAsync") {
    std::string key = Key(args, method);
    Text value = Arg<Text>(args, 1, method);
    Async([key, value] {
      bool ok;
      {
        std::lock_guard inner(Lib().mutex);
        ok = SetValue(key, value);
      }
      Reply("set", key, Flag(ok));
    });
  } else if (method == "removeValueAsync") {
    std::string key = Key(args, method);
    Async([key] {
      bool ok;
      {
        std::lock_guard inner(Lib().mutex);
        ok = RemoveValue(key);
      }
      Reply("remove", key, Flag(ok));
    });
  } else if (method == "saveFile") {
    SaveFile(Key(args, method), Arg<std::string>(args, 1, method));
  } else if (method == "getFileData") {
    return android::ToJava(GetFile(Key(args, method)));
  } else if (method == "deleteFile") {
    DeleteFile(Key(args, method));
  } else if (method == "saveFileAsync") {
    std::string key = Key(args, method);
    std::string path = Arg<std::string>(args, 1, method);
    // The existence check and the copy happen on the worker, so the source file has to stay in
    // place until the reply.
    Async([key, path] {
      bool ok;
      {
        std::lock_guard inner(Lib().mutex);
        ok = SaveFile(key, path);
      }
      Reply("file_get", key, Flag(ok));
    });
  } else if (method == "getFileDataAsync") {
    std::string key = Key(args, method);
    Async([key] {
      Text path;
      {
        std::lock_guard inner(Lib().mutex);
        path = GetFile(key);
      }
      Reply("file_set", key, path);
    });
  } else if (method == "deleteFileAsync") {
    std::string key = Key(args, method);
    Async([key] {
      bool ok;
      {
        std::lock_guard inner(Lib().mutex);
        ok = DeleteFile(key);
      }
      Reply("file_remove", key, Flag(ok));
    });
  } else {
    seen.calls.pop_back();
    android::ThrowNoSuchMethod(SimulatedToolsLibrary::BRIDGE_CLASS, method);
  }
  return {};
}

class BridgeClass : public android::JavaClass {
 public:
  JavaValue CallStatic(const std::string& method, const JavaArgs& args) override { return Handle(method, args); }
};

}  // namespace

void SimulatedToolsLibrary::Install() {
  android::JavaRuntime::RegisterClass(BRIDGE_CLASS, std::make_shared<BridgeClass>());
}

void SimulatedToolsLibrary::Uninstall() { android::JavaRuntime::UnregisterClass(BRIDGE_CLASS); }

void SimulatedToolsLibrary::PutShared(const std::string& key, const std::string& value) {
  std::lock_guard lock(Lib().mutex);
  // Without Load, a first call would save an almost empty store over the file.
  Load();
  // Written directly, so failWrites does not affect it.
  Shared()[key] = value;
  Save();
}

std::optional<std::string> SimulatedToolsLibrary::GetShared(const std::string& key) {
  std::lock_guard lock(Lib().mutex);
  Load();
  return GetValue(key, std::nullopt);
}

std::vector<std::pair<std::string, std::string>> SimulatedToolsLibrary::SharedEntries() {
  std::lock_guard lock(Lib().mutex);
  Load();
  return {Shared().begin(), Shared().end()};
}

std::string SimulatedToolsLibrary::AppSetId() {
  std::lock_guard lock(Lib().mutex);
  Load();
  return Lib().appSetId;
}

void SimulatedToolsLibrary::SetAppSetId(const std::string& id) {
  std::lock_guard lock(Lib().mutex);
  Load();
  Lib().appSetId = id;
  Save();
}

void SimulatedToolsLibrary::SetPackageDeclarations(std::set<std::string> declarations) {
  std::lock_guard lock(Lib().mutex);
  // Held in memory only; a reset brings back the defaults.
  Lib().declarations = std::move(declarations);
}

void SimulatedToolsLibrary::SetFaults(Faults faults) {
  std::lock_guard lock(Lib().mutex);
  // Jobs look at the faults when they run, so this also affects ones already queued.
  Lib().faults = faults;
}

SimulatedToolsLibrary::Observed SimulatedToolsLibrary::Seen() {
  std::lock_guard lock(Lib().mutex);
  return Lib().seen;
}

// When this returns, the replies have been posted, but the game may not have received them yet.
void SimulatedToolsLibrary::WaitIdle() { Lib().worker.WaitIdle(); }

}  // namespace platform
