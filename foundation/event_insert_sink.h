#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Pipwick {

/// The way out to the maker's event-insert endpoint, which receives save-error reports and debug uploads
/// of the save file. The web-request layer installs the implementation; until one is installed nothing
/// leaves the device and `Current` is null.
///
/// Calls come from the main thread. Neither call may block.
class EventInsertSink {
 public:
  virtual ~EventInsertSink() = default;

  /// Sends one HTTP GET to `url` and does not wait for an answer.
  virtual void Get(const std::string& url) = 0;
  /// Posts `bytes` as a multipart form with the one field `field` whose file name is `fileName`. `done`
  /// runs once on the main thread with "" on success or the request's error text.
  virtual void PostFile(const std::string& url, const std::string& field, const std::string& fileName,
                        std::vector<uint8_t> bytes, std::function<void(const std::string& error)> done) = 0;

  static void Install(std::shared_ptr<EventInsertSink> sink);
  static EventInsertSink* Current();

  /// The maker's API host ("https://..." without a trailing slash), a setting of the application.
  static const std::string& ApiHost();
  static void SetApiHost(std::string host);
  /// `ApiHost()` + "/v3/insert/temp_event?" + `query`.
  static std::string EndpointUrl(std::string_view query);
};

}  // namespace Pipwick
