// The web layer's transport in the game: libcurl's multi interface, advanced without blocking once per
// frame from the main thread.

#include <curl/curl.h>

#include <map>
#include <memory>
#include <mutex>

#include "engine/http.h"
#include "engine/log.h"

namespace engine {
namespace {

// libcurl needs its global set-up before handles are used. The once flag lets several backends be
// made, from different threads too, with a single set-up that lasts for the process.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Holds what libcurl points into during one request: the callbacks receive this object's address,
// and the error buffer lies inside it. It must therefore stay at one address until its easy handle
// is gone, which is why the backend keeps it behind a unique_ptr.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  std::string body;
  size_t maxBody = 0;  // 0: any size
  bool tooLarge = false;
  HttpHeaders responseHeaders;
  char errorBuffer[CURL_ERROR_SIZE] = {0};

  // The easy handle goes first because it still refers to the header list and the form. By then it
  // must already be out of the multi handle.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
    if (mime) curl_mime_free(mime);
  }
};

// Called once per piece of the body, as often as needed. With maxBody 100 and 90 bytes held, a
// piece of 16 is refused, as 106 exceeds 100; a total of exactly 100 passes.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  if (t->maxBody > 0 && t->body.size() + size * count > t->maxBody) {
    // Returning less than was given stops the transfer: an over-size answer is never held whole.
    t->tooLarge = true;
    return 0;
  }
  t->body.append(data, size * count);
  return size * count;
}

std::string Trim(std::string s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  size_t e = s.find_last_not_of(" \t\r\n");
  // A string of blanks only has no first kept character and gives an empty result.
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Called for one header line at a time; the data has no terminating zero, so the length is passed
// on. The line is split at its first colon only: "Date: 10:00:00" gives "Date" and "10:00:00". The
// blank line that ends the headers has no colon and is skipped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::string line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    // A new response begins (after a redirect or an interim answer): only the last one's headers count.
    t->responseHeaders.clear();
  } else if (auto colon = line.find(':'); colon != std::string::npos) {
    t->responseHeaders.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return size * count;
}

// A running request has one entry in transfers_ and one in ids_, added and removed together. One
// that could not start is in failed_ instead. Results are handed out only from Poll.
class CurlBackend : public WebBackend {
 public:
  CurlBackend() {
    GlobalInit();
    multi_ = curl_multi_init();
  }
  ~CurlBackend() override {
    // Each easy handle must leave the multi handle before clear() destroys it, and the multi
    // handle itself is closed last.
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(multi_, t->easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
  }

  // Failures are not reported from here but stored for the next Poll, so the caller never gets its
  // callback while still inside Start. On these early returns the Transfer frees what was set up
  // so far.
  void Start(uint64_t id, const WebRequestData& request) override {
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    if (!multi_ || !t->easy) {
      failed_[id] = "Cannot create a transfer";
      return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    // Keeps libcurl from using signals, which would act on the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // Other schemes are refused, both in the first address and in one that a redirect leads to.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    t->maxBody = request.maxResponseBytes;
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    for (const auto& [name, value] : request.headers)
      t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    if (request.method == "POST") {
      // No "Expect: 100-continue" round trip before a body.
      t->headers = curl_slist_append(t->headers, "Expect:");
      if (request.bodyKind == WebRequestData::Body::Multipart) {
        t->mime = curl_mime_init(e);
        for (const auto& p : request.parts) {
          curl_mimepart* part = curl_mime_addpart(t->mime);
          curl_mime_name(part, p.name.c_str());
          curl_mime_data(part, p.data.data(), p.data.size());
          if (p.isFile) {
            curl_mime_filename(part, p.fileName.c_str());
            curl_mime_type(part, p.contentType.c_str());
          }
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t->mime);
      } else {
        // The size must be set before the body: COPYPOSTFIELDS copies that many bytes, and without
        // it would stop at the first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
      }
    }
    // libcurl keeps only a pointer to this list, so it lives in the Transfer until the request
    // ends.
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
      failed_[id] = "Cannot start the transfer";
      return;
    }
    ids_[e] = id;
    transfers_[id] = std::move(t);
  }

  void Poll(const std::function<void(uint64_t, WebResponse)>& finished) override {
    // The list is taken out before the callbacks run. A callback may call Start, and a failure
    // recorded there waits for the next Poll without disturbing this loop.
    auto failed = std::move(failed_);
    failed_.clear();
    for (auto& [id, error] : failed) {
      WebResponse r;
      r.connectionError = true;
      r.error = error;
      finished(id, std::move(r));
    }
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* e = msg->easy_handle;
      // The result is copied out now because the message is no longer valid once its handle is
      // removed from the multi handle.
      CURLcode code = msg->data.result;
      auto idIt = ids_.find(e);
      if (idIt == ids_.end()) continue;
      uint64_t id = idIt->second;
      ids_.erase(idIt);
      curl_multi_remove_handle(multi_, e);
      // Taking the node out of the map gives this loop ownership. The callback below can then
      // start or cancel requests freely, and the Transfer is freed at the end of the turn.
      auto node = transfers_.extract(id);
      if (node.empty()) continue;
      Transfer& t = *node.mapped();
      WebResponse r;
      // Tested before the code: the stop made by OnBody also arrives as a transfer error, whose
      // general text would hide the real reason.
      if (t.tooLarge) {
        r.connectionError = true;
        r.error = "Response too large";
      } else if (code != CURLE_OK) {
        r.connectionError = true;
        r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
      } else {
        // An answer such as 404 also lands here, as libcurl counts it as a completed transfer; the
        // caller has to look at the status.
        long status = 0;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        r.status = status;
        r.body = std::move(t.body);
        r.headers = std::move(t.responseHeaders);
      }
      finished(id, std::move(r));
    }
  }

  // Ends the request without a callback; an unknown or already finished id is ignored. The handle
  // leaves the multi handle and ids_ first, since erasing the transfer destroys it.
  void Cancel(uint64_t id) override {
    failed_.erase(id);
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multi_, it->second->easy);
    ids_.erase(it->second->easy);
    transfers_.erase(it);
  }

 private:
  CURLM* multi_ = nullptr;
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
  std::map<CURL*, uint64_t> ids_;
  std::map<uint64_t, std::string> failed_;
};

}  // namespace

std::shared_ptr<WebBackend> WebRequest::MakeCurlBackend() { return std::make_shared<CurlBackend>(); }

}  // namespace engine
