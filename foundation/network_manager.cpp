/*
 * Sends a test report or the save file through the current EventInsertSink. Awake builds the
 * endpoint URL that both senders extend, so it has to run first. SendError fires one GET and
 * forgets it, while UploadSavedData starts a routine that posts the file and then looks once a
 * frame for the result its callback leaves behind.
 */
#include "foundation/network_manager.h"

#include <memory>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/url.h"
#include "foundation/event_insert_sink.h"
#include "foundation/saved_data.h"
#include "foundation/system_utils.h"

namespace Pipwick {
namespace {
engine::Ref<NetworkManager>& Instance() {
  static engine::Ref<NetworkManager> instance;
  return instance;
}
engine::ProcessState::Registrar reset("Pipwick::NetworkManager", [] { Instance() = nullptr; });
}  // namespace

NetworkManager* NetworkManager::instance() { return Instance().get(); }

void NetworkManager::Awake() {
  Instance() = this;
  // Escaping keeps a character such as & in the id from starting a new query parameter. The URL
  // already holds its ?, so the senders append with &.
  ERROR_LOG_URI =
      EventInsertSink::EndpointUrl("title=test&bundle_id=" + engine::Url::EscapeDataString(SystemUtils::GetBundleID()));
}

void NetworkManager::SendError(const std::string& parameter, const std::string& message) {
  EventInsertSink* sink = EventInsertSink::Current();
  if (!sink) {
    engine::Log::Warning("NetworkManager::SendError: no web-request layer; the report was not sent");
    return;
  }
  sink->Get(ERROR_LOG_URI + "&param1=" + engine::Url::EscapeDataString(parameter) + "&param2=message&event_data=" +
            engine::Url::EscapeDataString(message));
}

void NetworkManager::UploadSavedData() { StartCoroutine(Upload()); }

engine::Routine NetworkManager::Upload() {
  EventInsertSink* sink = EventInsertSink::Current();
  if (!sink) {
    engine::Log::Error("NetworkManager::UploadSavedData: no web-request layer; nothing was uploaded");
    co_return;
  }
  std::vector<uint8_t> bytes;
  std::string path = engine::Files::PersistentDataPath() + "/" + SavedData::SAVED_DATA_FILE;
  if (!engine::Files::ReadBytes(path, bytes)) {
    engine::Log::Error("NetworkManager::UploadSavedData: could not read " + path);
    co_return;
  }
  // Empty optional means the request is still running, "" means it ended without an error, and
  // other text is the error. Shared ownership keeps the slot valid for the callback even if the
  // routine is gone.
  auto result = std::make_shared<std::optional<std::string>>();
  sink->PostFile(ERROR_LOG_URI + "&param1=saved_data&param2=json_file", "event_data", "filedata", std::move(bytes),
                 [result](const std::string& error) { *result = error; });
  while (!result->has_value()) co_await engine::NextFrame{};
  if ((*result)->empty()) {
    engine::Log::Info("Finished Uploading JSON");
  } else {
    engine::Log::Error(**result);
  }
}

}  // namespace Pipwick
