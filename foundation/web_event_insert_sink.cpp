/*
 * Sends events through engine web requests: a GET goes out with no completion handler, an upload
 * as a multipart form whose end is reported as an empty text or the request's error.
 */
#include "foundation/web_event_insert_sink.h"

#include "engine/http.h"

namespace Pipwick {

void WebEventInsertSink::Get(const std::string& url) { engine::WebRequest::Get(url)->Send(); }

void WebEventInsertSink::PostFile(const std::string& url, const std::string& field, const std::string& fileName,
                                  std::vector<uint8_t> bytes, std::function<void(const std::string&)> done) {
  engine::WebForm form;
  form.AddBinaryData(field, std::string(bytes.begin(), bytes.end()), fileName);
  auto request = engine::WebRequest::PostMultipart(url, form);
  // A handler that captured the owning pointer would make the request hold itself.
  engine::WebRequest* raw = request.get();
  request->OnDone([raw, done = std::move(done)] {
    if (done) done(raw->result() == engine::WebRequest::Result::Success ? std::string() : raw->error());
  });
  request->Send();
}

}  // namespace Pipwick
