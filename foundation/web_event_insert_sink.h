#pragma once

#include "foundation/event_insert_sink.h"

namespace Pipwick {

/// The event-insert endpoint reached through the engine's web requests: GETs are sent and not awaited,
/// uploads answer once the request has ended.
class WebEventInsertSink : public EventInsertSink {
 public:
  void Get(const std::string& url) override;
  void PostFile(const std::string& url, const std::string& field, const std::string& fileName,
                std::vector<uint8_t> bytes, std::function<void(const std::string& error)> done) override;
};

}  // namespace Pipwick
