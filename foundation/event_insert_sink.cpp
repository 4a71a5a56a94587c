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
EventInsertSink* EventInsertSink::Current() { return State().sink.get(); }
const std::string& EventInsertSink::ApiHost() { return State().host; }
void EventInsertSink::SetApiHost(std::string host) {
  while (!host.empty() && host.back() == '/') host.pop_back();
  State().host = std::move(host);
}

std::string EventInsertSink::EndpointUrl(std::string_view query) {
  return ApiHost() + "/v3/insert/temp_event?" + std::string(query);
}

std::string EventInsertSink::Escape(std::string_view text) {
  static const char* HEX = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(HEX[c >> 4]);
      out.push_back(HEX[c & 15]);
    }
  }
  return out;
}

}  // namespace Pipwick
