/*
 * Offers static calls onto a native bridge and turns the bridge's event-style answers into
 * callbacks. An asynchronous call is queued under its key; the front operation runs as a routine
 * that hands over the request and looks once a frame for its answer. OnReceiveNativeEvent puts
 * parsed answers into a shared list, from which the routine claims the one matching its operation
 * and key. After the callback, OnOperationEnded starts the key's next operation. Queues, answers
 * and timeout counts share one process-wide state, and the bridge exists only after Awake has run.
 */
#include "foundation/pip_tools.h"

#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/services.h"
#include "engine/tasks.h"
#include "engine/time.h"
#include "foundation/cryptography/aes.h"
#include "foundation/pip_tools_android.h"
#include "foundation/platform_utils.h"
#include "foundation/sdk_debug.h"
#include "foundation/sdk_services.h"

namespace Pipwick {
namespace {

using Cryptography::AES;
using AsyncData = Tools::Utils::PipToolsAsyncData;

// One queued call. Either start makes the routine that does the work and answers, or fallback
// answers when that routine cannot be started; using just one of them keeps the callback to a
// single run.
struct PendingOperation {
  std::function<engine::Routine()> start;
  std::function<void()> fallback;
};

std::unique_ptr<IPipToolsNativeBridge> DefaultBridge() { return std::make_unique<PipToolsAndroid>(); }

struct ToolsState {
  engine::Ref<PipTools> instance;
  std::unique_ptr<IPipToolsNativeBridge> pipTools;
  bool isInitialized = false;
  std::function<void(const std::string&)> onReceivedDeviceAppSetId;
  // A key is present exactly while it has an operation under way, which sits at the front of its
  // queue; the ones behind it wait.
  std::map<std::string, std::deque<PendingOperation>> pending_operations;
  // Answers that arrived and were not yet claimed, oldest first.
  std::vector<AsyncData> receivedAsyncValues;
  // Answers still owed to operations that gave up waiting, by (operation, reply key).
  std::map<std::pair<std::string, std::string>, int> abandoned;
  std::function<std::unique_ptr<IPipToolsNativeBridge>()> factory = DefaultBridge;
};

// Built on first use, so the order in which static objects are initialized does not matter.
ToolsState& S() {
  static ToolsState state;
  return state;
}

engine::ProcessState::Registrar reset("Pipwick::PipTools", [] { S() = ToolsState{}; }, 100);

// Null until the first Awake and again after a process reset, so callers test it before use.
IPipToolsNativeBridge* Bridge() { return S().pipTools.get(); }

// Asked when an operation is requested. The routines test the bridge again when they run, because
// a queued operation may start much later.
bool Ready() { return S().instance && S().pipTools && S().pipTools->IsReady(); }

// Calls a caller's callback; a failure in it must not stall the key's queue.
template <class F>
void Answer(const char* where, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Log::Exception(std::string("PipTools::") + where + " callback exception: " + e.what());
  }
}

// Runs as a worker task.
std::string EncryptOrEmpty(const std::optional<std::string>& text) {
  std::string result;
  try {
    result = AES::Encrypt(text);
  } catch (const std::exception&) {
    result.clear();
  }
  // Placed after the try block so that it also runs when the cipher failed, and on the same worker
  // thread that used the cipher.
  AES::ReleaseThreadState();
  return result;
}

void StartOperation(const std::string& key);

// Must be called once at the end of an operation, after its callback. It removes the finished
// front entry and starts the one behind it.
void OnOperationEnded(const std::string& key) {
  auto it = S().pending_operations.find(key);
  if (it == S().pending_operations.end()) return;
  if (!it->second.empty()) it->second.pop_front();
  if (it->second.empty()) {
    // Erasing the entry marks the key as idle. If an empty queue stayed behind, Enqueue would
    // append to it and nothing would start the new operation.
    S().pending_operations.erase(it);
  } else {
    StartOperation(key);
  }
}

void StartOperation(const std::string& key) {
  // A copy, because the routine may finish inside StartCoroutine and OnOperationEnded then pops
  // the entry that holds the original.
  auto start = S().pending_operations[key].front().start;
  PipTools* owner = S().instance.get();
  if (!owner || !owner->gameObject()->activeInHierarchy()) {
    engine::Log::Error("PipTools: the bridge object is gone; the operation answers its fallback");
    // Copied and run while the entry is still queued, so an operation that the callback requests
    // on the same key lines up behind it. OnOperationEnded then comes back here for the next one:
    // with three operations queued and the object gone, three fallbacks run in call order.
    auto fallback = S().pending_operations[key].front().fallback;
    fallback();
    OnOperationEnded(key);
    return;
  }
  owner->StartCoroutine(start());
}

// Queues an operation under its key; false (nothing queued) for a null key.
bool Enqueue(const std::optional<std::string>& key, PendingOperation operation) {
  if (!key) return false;
  auto it = S().pending_operations.find(*key);
  // An existing entry means an operation is running on this key; its end will start the new one.
  if (it != S().pending_operations.end()) {
    it->second.push_back(std::move(operation));
    return true;
  }
  // Pushed before the start, since StartOperation reads the front of the queue.
  S().pending_operations[*key].push_back(std::move(operation));
  StartOperation(*key);
  return true;
}

// Takes the oldest matching answer out of the list, so that it serves one operation. Store
// operations pass the enciphered key and file operations the plain one, as in the request they
// made.
std::optional<AsyncData> ClaimReply(const std::string& operation, const std::string& key) {
  auto& list = S().receivedAsyncValues;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->key == key && it->operation == operation) {
      AsyncData found = std::move(*it);
      list.erase(it);
      return found;
    }
  }
  return std::nullopt;
}

void Abandon(const char* where, const std::string& operation, const std::string& key) {
  // Notes one answer still owed for this pair; OnReceiveNativeEvent counts it down when it comes.
  S().abandoned[{operation, key}]++;
  engine::Log::Warning(std::string("PipTools::") + where + ": no answer from the native tools within " +
                       std::to_string(static_cast<int>(PipTools::ASYNC_REPLY_TIMEOUT)) + " s");
}

// No reply or the text "false" is a failure. A reply with a null value counts as a success.
bool FailedReply(const std::optional<AsyncData>& reply) { return !reply || reply->value == std::string("false"); }

double Now() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

PipTools* PipTools::instance() { return S().instance.get(); }

std::function<void(const std::string&)>& PipTools::onReceivedDeviceAppSetId() { return S().onReceivedDeviceAppSetId; }

std::function<std::unique_ptr<IPipToolsNativeBridge>()>& PipTools::BridgeFactory() { return S().factory; }

void PipTools::Awake() {
  if (!S().instance) {
    // The bridge has to exist before Init, which calls it at once. An empty factory falls back to
    // the platform bridge.
    S().pipTools = S().factory ? S().factory() : DefaultBridge();
    S().instance = this;
    Init();
    engine::DontDestroyOnLoad(gameObject());
  } else if (S().instance->gameObject() != gameObject()) {
    // The first component stays. One on another object takes its whole object down, while a second
    // one on the same object is left alone.
    engine::Destroy(gameObject());
  }
}

void PipTools::Init() {
  // Runs once per process state; the flag is cleared by a process reset.
  if (S().isInitialized) return;
  S().receivedAsyncValues.clear();
  S().pipTools->Init(gameObject()->name());
  SetPlatformName(PlatformUtils::GetCurrentPlatformName());
  StartCoroutine(SetValuesFromAppConfig());
  S().isInitialized = true;
  if (auto* accounts = engine::Services::Get<IAccountState>("PipTools::Init")) accounts->Init();
}

void PipTools::Start() {
  SDKDebug::InitDebugService(SDKDebug::ServiceName::PipTools);
  if (SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::PipTools)) SetDebugMode(true);
}

engine::Routine PipTools::SetValuesFromAppConfig() {
  // Looked up every frame: the pointer is not kept across frames.
  IAppConfigInfo* config = nullptr;
  // The null test comes first, so State() is asked only of a service that was found. The loop goes
  // on until the service reports state 1.
  while (!(config = engine::Services::Get<IAppConfigInfo>("PipTools::SetValuesFromAppConfig")) || config->State() != 1)
    co_await engine::NextFrame{};
  SetProductionAppId(config->ProductionAppId());
}

// Pass-through operations.

void PipTools::SetDebugMode(bool enabled) {
  if (Bridge()) Bridge()->SetDebugMode(enabled);
}
void PipTools::SetPlatformName(const std::string& platform_name) {
  if (Bridge()) Bridge()->SetPlatformName(platform_name);
}
void PipTools::SetProductionAppId(const std::string& app_id) {
  if (Bridge()) Bridge()->SetProductionAppId(app_id);
}
bool PipTools::ContainsDataInPackage(const std::string& data) {
  return Bridge() ? Bridge()->ContainsDataInPackage(data) : false;
}
void PipTools::RequestDeviceId() {
  if (Bridge()) Bridge()->RequestDeviceId();
}
void PipTools::TrackSubscriptionInstall(const std::string& tracking_url) {
  if (Bridge()) Bridge()->TrackSubscriptionInstall(tracking_url);
}
void PipTools::TrackSubscriptionClick(const std::string& ad_bundle_id, const std::string& referrer) {
  if (Bridge()) Bridge()->TrackSubscriptionClick(ad_bundle_id, referrer);
}
void PipTools::SaveFile(const std::string& key, const std::string& path) {
  if (Bridge()) Bridge()->SaveFile(key, path);
}
std::optional<std::string> PipTools::GetFileData(const std::string& key) {
  return Bridge() ? Bridge()->GetFileData(key) : std::nullopt;
}
void PipTools::DeleteFile(const std::string& key) {
  if (Bridge()) Bridge()->DeleteFile(key);
}
std::string PipTools::EncryptAES256(const std::string& data) { return Bridge() ? Bridge()->encryptAES256(data) : ""; }
std::string PipTools::DecryptAES256(const std::string& data) { return Bridge() ? Bridge()->decryptAES256(data) : ""; }

// The shared store, synchronously.

void PipTools::SetValue(const std::string& key, const std::optional<std::string>& value) {
  if (!value) {
    engine::Log::Error("PipTools::SetValue: the value is null; nothing is stored");
    return;
  }
  if (!Bridge()) return;
  try {
    // Key and value are both enciphered before the bridge is called, so a cipher failure leaves
    // the store untouched.
    std::string cipherKey = AES::Encrypt(key);
    std::string cipherValue = AES::Encrypt(value);
    Bridge()->SetValue(cipherKey, cipherValue);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("PipTools::SetValue: ") + e.what());
  }
}

std::string PipTools::GetValue(const std::string& key, const std::string& default_value) {
  if (!Bridge()) return default_value;
  try {
    // The lookup uses the enciphered key, so it relies on the cipher giving the same text for the
    // same key as SetValue got. The default goes over in plain form; an answer that does not
    // decipher ends in the catch, which returns the default as well.
    std::string answer = Bridge()->GetValue(AES::Encrypt(key), default_value);
    return AES::Decrypt(answer);
  } catch (const std::exception&) {
    return default_value;
  }
}

void PipTools::RemoveValue(const std::string& key) {
  if (!Bridge()) return;
  try {
    Bridge()->RemoveValue(AES::Encrypt(key));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("PipTools::RemoveValue: ") + e.what());
  }
}

// The shared store and the kept files, asynchronously.

void PipTools::GetValueAsync(const std::optional<std::string>& key, ValueCallback callback,
                             const std::string& default_value) {
  if (!callback) {
    engine::Log::Error("PipTools::GetValueAsync: a callback is needed");
    return;
  }
  // Captures copies, because the fallback may run long after this call has returned.
  auto fallback = [callback, default_value] { Answer("GetValueAsync", [&] { callback(default_value); }); };
  if (!key) {
    fallback();
    return;
  }
  if (!Ready()) {
    engine::Log::Warning("PipTools::GetValueAsync: the native tools are not available");
    fallback();
    return;
  }
  std::string k = *key;
  // Folds Absent and Failed into the default. It needs no guard of its own, since ReadRoutine
  // calls it inside Answer.
  ReadCallback read = [callback, default_value](ReadStatus status, const std::string& value) {
    callback(status == ReadStatus::Found ? value : default_value);
  };
  // The caller's default doubles as the native default, which lets ReadRoutine recognize it when
  // it comes back.
  Enqueue(key, {[k, read, default_value] { return ReadRoutine(k, default_value, read); }, fallback});
}

void PipTools::ReadValueAsync(const std::optional<std::string>& key, ReadCallback callback) {
  if (!callback) {
    engine::Log::Error("PipTools::ReadValueAsync: a callback is needed");
    return;
  }
  auto fallback = [callback] { Answer("ReadValueAsync", [&] { callback(ReadStatus::Failed, ""); }); };
  if (!key) {
    fallback();
    return;
  }
  if (!Ready()) {
    engine::Log::Warning("PipTools::ReadValueAsync: the native tools are not available");
    fallback();
    return;
  }
  std::string k = *key;
  // With "" as the native default, an absent key comes back as an empty value and is reported as
  // Absent.
  Enqueue(key, {[k, callback] { return ReadRoutine(k, "", callback); }, fallback});
}

void PipTools::SetValueAsync(const std::optional<std::string>& key, const std::optional<std::string>& value,
                             ResultCallback callback) {
  // The callback is optional here, so it is tested before each use.
  auto fallback = [callback] {
    if (callback) Answer("SetValueAsync", [&] { callback(false); });
  };
  if (!key) {
    fallback();
    return;
  }
  if (!Ready()) {
    engine::Log::Warning("PipTools::SetValueAsync: the native tools are not available");
    fallback();
    return;
  }
  std::string k = *key;
  Enqueue(key, {[k, value, callback] { return SetValueRoutine(k, value, callback); }, fallback});
}

void PipTools::SaveFileAsync(const std::optional<std::string>& key, const std::string& path, ResultCallback callback) {
  auto fallback = [callback] {
    if (callback) Answer("SaveFileAsync", [&] { callback(false); });
  };
  if (!key || !Ready()) {
    if (key) engine::Log::Warning("PipTools::SaveFileAsync: the native tools are not available");
    fallback();
    return;
  }
  std::string k = *key;
  auto start = [k, path, callback] {
    // FileRoutine supplies the waiting and the queue handling; this call adds the request, the
    // kind of answer to wait for and the reading of that answer.
    return FileRoutine(
        k, AsyncData::EVENT_FILE_SET, [k, path] { return Bridge() && Bridge()->SaveFileAsync(k, path); },
        [callback](const std::optional<std::string>& value, bool answered) {
          // An answer with a null value is a success; "false" and a missing answer are not.
          bool ok = answered && value != std::string("false");
          if (callback) Answer("SaveFileAsync", [&] { callback(ok); });
        });
  };
  Enqueue(key, {start, fallback});
}

void PipTools::GetFilePathAsync(const std::optional<std::string>& key, PathCallback callback) {
  auto fallback = [callback] {
    if (callback) Answer("GetFilePathAsync", [&] { callback(std::nullopt); });
  };
  if (!key || !Ready()) {
    if (key) engine::Log::Warning("PipTools::GetFilePathAsync: the native tools are not available");
    fallback();
    return;
  }
  std::string k = *key;
  auto start = [k, callback] {
    return FileRoutine(
        k, AsyncData::EVENT_FILE_GET, [k] { return Bridge() && Bridge()->GetFileDataAsync(k); },
        [callback](const std::optional<std::string>& value, bool answered) {
          // An unanswered request gives nullopt; otherwise the answer's value is passed on as it
          // came.
          if (callback) Answer("GetFilePathAsync", [&] { callback(answered ? value : std::nullopt); });
        });
  };
  Enqueue(key, {start, fallback});
}

void PipTools::RemoveFilePathAsync(const std::optional<std::string>& key, DoneCallback callback) {
  auto fallback = [callback] {
    if (callback) Answer("RemoveFilePathAsync", [&] { callback(); });
  };
  if (!key || !Ready()) {
    if (key) engine::Log::Warning("PipTools::RemoveFilePathAsync: the native tools are not available");
    fallback();
    return;
  }
  std::string k = *key;
  auto start = [k, callback] {
    return FileRoutine(
        k, AsyncData::EVENT_FILE_REMOVE, [k] { return Bridge() && Bridge()->DeleteFileAsync(k); },
        [callback](const std::optional<std::string>&, bool) {
          // DoneCallback carries no result, so it runs alike after an answer, a timeout or a
          // failed request.
          if (callback) Answer("RemoveFilePathAsync", [&] { callback(); });
        });
  };
  Enqueue(key, {start, fallback});
}

engine::Routine PipTools::ReadRoutine(std::string key, std::string native_default, ReadCallback callback) {
  auto cipherKey = std::make_shared<std::string>();
  // The cipher runs on a worker to keep the frame free. The shared string stays valid for the task
  // even if the routine is destroyed while waiting.
  engine::TaskHandle encrypt = engine::TaskPool::Run([key, cipherKey] { *cipherKey = EncryptOrEmpty(key); });
  co_await engine::WaitForTask(encrypt);

  std::optional<AsyncData> reply;
  // EncryptOrEmpty reports a failure as an empty text, so nothing is requested under an empty key.
  if (cipherKey->empty()) {
    engine::Log::Error("PipTools::GetValueAsync: the key cannot be enciphered");
  } else if (!Bridge() || !Bridge()->GetValueAsync(*cipherKey, native_default)) {
    engine::Log::Error("PipTools::GetValueAsync: the request did not reach the native tools");
  } else {
    double deadline = Now() + ASYNC_REPLY_TIMEOUT;
    // The list is searched before the clock is read, so an answer that is there when the deadline
    // passes is still taken. A request made at 5.0 s gives up on the first frame at or after 15.0
    // s.
    while (!(reply = ClaimReply(AsyncData::EVENT_GET, *cipherKey))) {
      if (Now() >= deadline) {
        Abandon("GetValueAsync", AsyncData::EVENT_GET, *cipherKey);
        break;
      }
      co_await engine::NextFrame{};
    }
  }

  ReadStatus status = ReadStatus::Failed;
  std::string result;
  // The order of these tests matters: null, empty and "false" are answers in themselves and must
  // be sorted out before the rest is treated as cipher text.
  if (!reply) {
    status = ReadStatus::Failed;
  } else if (!reply->value || reply->value->empty()) {
    status = ReadStatus::Absent;
  } else if (*reply->value == "false") {
    status = ReadStatus::Failed;
    engine::Log::Warning("PipTools::GetValueAsync: the native tools could not read the value");
  } else {
    co_await engine::NextFrame{};
    struct Plain {
      bool ok = false;
      std::string text;
    };
    // Carries the outcome back from the worker. The separate flag tells a stored empty text from a
    // failed decipherment.
    auto plain = std::make_shared<Plain>();
    // The worker gets its own copy, independent of the reply held by this routine.
    std::string cipherValue = *reply->value;
    engine::TaskHandle decrypt = engine::TaskPool::Run([cipherValue, plain] {
      try {
        plain->text = AES::Decrypt(cipherValue);
        plain->ok = true;
      } catch (const std::exception&) {
        plain->ok = false;
      }
      AES::ReleaseThreadState();
    });
    co_await engine::WaitForTask(decrypt);
    co_await engine::NextFrame{};
    if (plain->ok) {
      status = ReadStatus::Found;
      // Set in this branch alone, so the other outcomes pass an empty value.
      result = plain->text;
    } else if (cipherValue == native_default) {
      // With the default "0" and an absent key, the answer is "0"; when that does not decipher, it
      // equals native_default and counts as Absent, not as damaged data.
      status = ReadStatus::Absent;  // the native side gave back the default it was handed
    } else {
      status = ReadStatus::Failed;
    }
  }
  // The callback runs before the queue moves on, so the key's next operation starts after this
  // result was delivered.
  Answer("GetValueAsync", [&] { callback(status, result); });
  OnOperationEnded(key);
}

engine::Routine PipTools::SetValueRoutine(std::string key, std::optional<std::string> value, ResultCallback callback) {
  auto cipherKey = std::make_shared<std::string>();
  auto cipherValue = std::make_shared<std::string>();
  // Both tasks are started before either is awaited, so key and value can be enciphered side by
  // side.
  engine::TaskHandle encryptKey = engine::TaskPool::Run([key, cipherKey] { *cipherKey = EncryptOrEmpty(key); });
  engine::TaskHandle encryptValue =
      engine::TaskPool::Run([value, cipherValue] { *cipherValue = EncryptOrEmpty(value); });
  co_await engine::WaitForTask(encryptKey);
  co_await engine::WaitForTask(encryptValue);

  bool ok = false;
  // Only the key is tested; an empty cipher text for the value is still handed over.
  if (cipherKey->empty()) {
    engine::Log::Error("PipTools::SetValueAsync: the key cannot be enciphered; nothing is stored");
  } else if (!Bridge() || !Bridge()->SetValueAsync(*cipherKey, *cipherValue)) {
    engine::Log::Error("PipTools::SetValueAsync: the request did not reach the native tools");
  } else {
    std::optional<AsyncData> reply;
    double deadline = Now() + ASYNC_REPLY_TIMEOUT;
    while (!(reply = ClaimReply(AsyncData::EVENT_SET, *cipherKey))) {
      if (Now() >= deadline) {
        Abandon("SetValueAsync", AsyncData::EVENT_SET, *cipherKey);
        break;
      }
      co_await engine::NextFrame{};
    }
    // The pause applies to a received answer; after a timeout the callback runs without it.
    if (reply) co_await engine::WaitFrames(2);
    ok = !FailedReply(reply);
    if (reply && !ok) engine::Log::Warning("PipTools::SetValueAsync: the native tools could not store the value");
  }
  if (callback) Answer("SetValueAsync", [&] { callback(ok); });
  OnOperationEnded(key);
}

// Shared by the three file operations. The parameters are taken by value because they must outlive
// the lambda that created the routine.
engine::Routine PipTools::FileRoutine(std::string key, std::string reply_operation, std::function<bool()> call,
                                      std::function<void(const std::optional<std::string>&, bool)> done) {
  std::optional<AsyncData> reply;
  // The call reports whether the request was handed over. If not, no answer is expected, so
  // nothing is waited for or noted as owed.
  if (!call()) {
    engine::Log::Error("PipTools: the file request did not reach the native tools");
  } else {
    double deadline = Now() + ASYNC_REPLY_TIMEOUT;
    while (!(reply = ClaimReply(reply_operation, key))) {
      if (Now() >= deadline) {
        Abandon("FileOperation", reply_operation, key);
        break;
      }
      co_await engine::NextFrame{};
    }
    if (reply) co_await engine::WaitFrames(2);
  }
  // The flag separates a null value that was answered (null, true) from no answer at all (null,
  // false).
  done(reply ? reply->value : std::nullopt, reply.has_value());
  OnOperationEnded(key);
}

// Native events.

bool PipTools::ReceiveMessage(const std::string& method, const std::string& argument) {
  // False tells the caller that the message was not handled here.
  if (method != "OnReceiveNativeEvent") return false;
  OnReceiveNativeEvent(argument);
  return true;
}

void PipTools::OnReceiveNativeEvent(const std::string& key_value_pair) {
  if (key_value_pair.empty()) return;
  // Events are wrapped twice: this object holds the event name and a text, and for an asynchronous
  // answer that text is itself a JSON object, parsed further down.
  auto event = Tools::Utils::ParseEventJson(key_value_pair);
  if (!event) {
    engine::Log::Error("PipTools::OnReceiveNativeEvent: the event is not a JSON object; it is dropped");
    return;
  }
  if (!event->key) return;
  const std::string& name = *event->key;
  // Unknown names are sorted out before the value is tested, so for them a missing value is merely
  // logged as empty.
  if (name != EVENT_ON_RECEIVED_DEVICE_APP_SET_ID && name != EVENT_ON_RECEIVED_VALUE_ASYNC) {
    engine::Log::Warning("Event not registered. Received Key = " + name + ", Values = " + event->value.value_or("") +
                         ".");
    return;
  }
  if (!event->value) {
    engine::Log::Error("Failed invoking '" + name + "' event. Too few event arguments provided.");
    return;
  }
  if (name == EVENT_ON_RECEIVED_DEVICE_APP_SET_ID) {
    if (auto& receiver = S().onReceivedDeviceAppSetId)
      Answer("onReceivedDeviceAppSetId", [&] { receiver(*event->value); });
    return;
  }
  auto reply = Tools::Utils::ParseAsyncJson(*event->value);
  if (!reply) {
    engine::Log::Error("PipTools::OnReceiveNativeEvent: the answer is not a JSON object; it is dropped");
    return;
  }
  // Looked up before the answer is stored, because a stored one could be claimed by a later
  // operation with the same pair.
  auto late = S().abandoned.find({reply->operation, reply->key});
  if (late != S().abandoned.end()) {
    // After one timeout the count is 1: the next matching answer brings it to 0, the entry goes,
    // and the answer after that reaches the list again.
    if (--late->second == 0) S().abandoned.erase(late);
    engine::Log::Warning("PipTools::OnReceiveNativeEvent: a late answer to an operation that gave up is dropped");
    return;
  }
  // Stored, not delivered: the waiting routine finds it at its next check.
  S().receivedAsyncValues.push_back(std::move(*reply));
}

}  // namespace Pipwick
