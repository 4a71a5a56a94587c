/*
 * Holds the installed sink and the API host in one process-wide state, and builds endpoint
 * addresses from that host. A process reset drops both settings.
 */
#include "foundation/event_insert_sink.h"

#include "engine/process_state.h"

namespace Pipwick {
namespace {

// Until the application configures its API host, reports go to a name that never resolves.
constexpr const char* DEFAULT_API_HOST = "https://api.pipwick.invalid";

struct SinkState {
  std::shared_ptr<EventInsertSink> sink;
  std::string host = DEFAULT_API_HOST;
};
SinkState& State() {
  static SinkState s;
  return s;
}
engine::ProcessState::Registrar reset("Pipwick::EventInsertSink", [] { State() = SinkState{}; });

}  // namespace

void EventInsertSink::Install(std::shared_ptr<EventInsertSink> sink) { State().sink = std::move(sink); }
// The pointer is borrowed; the state's shared pointer owns the sink, and another Install or a
// reset may end its life.
EventInsertSink* EventInsertSink::Current() { return State().sink.get(); }
const std::string& EventInsertSink::ApiHost() { return State().host; }
// EndpointUrl adds its own slash, so trailing ones are stripped here.
void EventInsertSink::SetApiHost(std::string host) {
  while (!host.empty() && host.back() == '/') host.pop_back();
  State().host = std::move(host);
}

std::string EventInsertSink::EndpointUrl(std::string_view query) {
  // The query is appended as given, so callers must escape it themselves.
  return ApiHost() + "/v3/insert/temp_event?" + std::string(query);
}

}  // namespace Pipwick
