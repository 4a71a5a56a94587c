/*
 * Runs web requests without blocking the game. A request is built by Get or Post, and Send enters
 * it in a process-wide registry and hands it to a backend. A hook before each engine frame polls
 * that backend, matches responses to requests by id and then fails those past their timeout. A
 * request ends in Finish or Fail, which settle its state before running the completion. Settings
 * such as headers have to be made before Send.
 */
#include "engine/http.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/time.h"
#include "engine/url.h"

namespace engine {

// Shared state of all requests in the process. Being in `inFlight` means sent and not yet done;
// the map's shared pointers keep such requests alive.
struct WebRequests {
  std::shared_ptr<WebBackend> backend;
  std::map<uint64_t, std::shared_ptr<WebRequest>> inFlight;
  uint64_t nextId = 1;
  bool hooked = false;  // PollAll is registered with this process's engine frame

  static WebRequests& Get() {
    static WebRequests s;
    return s;
  }
  WebBackend& Backend() {
    // Made on first use, so a backend installed before any request is sent keeps the curl one from
    // being created.
    if (!backend) backend = WebRequest::MakeCurlBackend();
    return *backend;
  }
  void AbortAll(const char* why, bool notify) {
    // The map is emptied before any completion runs, because a completion may call Send and insert
    // into it while this loop is running. The clear() is there because a moved-from map has no
    // guaranteed content.
    auto requests = std::move(inFlight);
    inFlight.clear();
    for (auto& [id, request] : requests) {
      if (backend) backend->Cancel(id);
      // Without a callback, Fail still settles the request but tells nobody.
      if (!notify) request->on_done_ = nullptr;
      request->Fail(why);
    }
  }
  static void Reset() {
    auto& s = Get();
    // A fresh process runs no completions of the old one.
    s.AbortAll("Request aborted", false);
    s.backend.reset();
    s.nextId = 1;
    // Makes the next Send register the poll again; otherwise requests of the new process would
    // never be polled.
    s.hooked = false;
  }
};

namespace {

const char* const TOO_LARGE = "Response too large";

ProcessState::Registrar reset("engine::WebRequest", [] { WebRequests::Reset(); }, 50);

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has. The
  // unsigned char parameters matter too: tolower is undefined for negative values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

}  // namespace

void WebForm::AddField(const std::string& name, const std::string& value) {
  parts_.push_back(Part{name, value, "", "", false});
}

void WebForm::AddBinaryData(const std::string& name, const std::string& bytes, const std::string& fileName,
                            const std::string& contentType) {
  // The flag, not the file name, marks a file, so even a nameless one makes Post choose multipart.
  parts_.push_back(Part{name, bytes, fileName, contentType, true});
}

bool WebForm::HasFiles() const {
  return std::any_of(parts_.begin(), parts_.end(), [](const Part& p) { return p.isFile; });
}

std::string WebForm::UrlEncoded() const {
  std::string out;
  for (const auto& p : parts_) {
    if (p.isFile) continue;
    // Each part adds at least "=", so `out` is empty only before the first one. Fields a=1 and b=2
    // give a=1&b=2.
    if (!out.empty()) out += '&';
    out += Url::EscapeDataString(p.name) + "=" + Url::EscapeDataString(p.data);
  }
  return out;
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
  WebRequestData d;
  d.method = "GET";
  d.url = Url::NormalizeForRequest(url);
  // Requests must be owned by a shared_ptr, since Send and Abort call shared_from_this.
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(d)));
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, const WebForm& form) {
  // The URL-encoded form leaves files out, so a single file part switches the whole form to
  // multipart.
  if (form.HasFiles()) return PostMultipart(url, form);
  WebRequestData d;
  d.method = "POST";
  d.url = Url::NormalizeForRequest(url);
  d.bodyKind = WebRequestData::Body::UrlEncoded;
  d.body = form.UrlEncoded();
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(d)));
}

std::shared_ptr<WebRequest> WebRequest::PostMultipart(const std::string& url, const WebForm& form) {
  WebRequestData d;
  d.method = "POST";
  d.url = Url::NormalizeForRequest(url);
  d.bodyKind = WebRequestData::Body::Multipart;
  d.parts = form.parts();
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(d)));
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
  if (sent_) {
    Log::Warning("WebRequest: header " + name + " set after Send is ignored");
    return;
  }
  // Header text comes from callers; a line break would start a header of its own.
  if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
    Log::Error("WebRequest: header " + name + " holds a line break and is not sent");
    return;
  }
  data_.headers.emplace_back(name, value);
}

void WebRequest::Send() {
  // A request is good for one use: a second Send does nothing, nor does a Send after Abort.
  if (sent_ || done_) return;
  sent_ = true;
  auto& s = WebRequests::Get();
  if (!s.hooked) {
    s.hooked = true;
    Engine::preFrame().Add([] { WebRequest::PollAll(); });
  }
  id_ = s.nextId++;
  sent_at_ = Time::realtimeSinceStartup();
  // The registry owns the request until it is done, so a caller may drop its handle.
  s.inFlight[id_] = shared_from_this();
  s.Backend().Start(id_, data_);
}

// Also ends a request that was never sent; there is then nothing to cancel, but the completion
// still runs. Once a request is done, this does nothing.
void WebRequest::Abort() {
  if (done_) return;
  auto& s = WebRequests::Get();
  if (sent_) {
    s.Backend().Cancel(id_);
    // The registry may hold the last reference, so this one must be taken before the erase, or the
    // object would be deleted before Fail runs on it.
    auto keep = shared_from_this();
    s.inFlight.erase(id_);
  }
  Fail("Request aborted");
}

void WebRequest::Fail(const std::string& error) {
  // Set before the completion runs, so an Abort called from there returns at once.
  done_ = true;
  result_ = Result::ConnectionError;
  status_ = 0;
  body_.clear();
  response_headers_.clear();
  error_ = error;
  NotifyDone();
}

void WebRequest::NotifyDone() {
  // Moved out so that it runs at most once and is destroyed on return. A completion that captures
  // its own request's handle thus stops keeping that request alive.
  auto fn = std::move(on_done_);
  on_done_ = nullptr;
  if (!fn) return;
  // A standard exception stops here, so that it does not cut short the poll or the abort loop this
  // was called from.
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(std::string("WebRequest: completion of ") + data_.url + " failed: " + e.what());
  }
}

void WebRequest::Finish(WebResponse response) {
  done_ = true;
  if (response.connectionError) {
    result_ = Result::ConnectionError;
    error_ = response.error.empty() ? "Cannot connect to destination host" : response.error;
    status_ = 0;
    NotifyDone();
    return;
  }
  // A limit of 0 means none, and a body of exactly the limit passes. Going over it counts as a
  // connection error, with status, body and headers cleared.
  if (data_.maxResponseBytes > 0 && response.body.size() > data_.maxResponseBytes) {
    Fail(TOO_LARGE);
    return;
  }
  status_ = response.status;
  body_ = std::move(response.body);
  response_headers_ = std::move(response.headers);
  // Body and headers are already stored, so callers can read the server's error page. Status 404
  // gives "HTTP/1.1 404 Not Found"; a status without a known phrase gives just the number, with no
  // trailing space.
  if (status_ >= 400) {
    result_ = Result::ProtocolError;
    std::string reason = ReasonPhrase(status_);
    error_ = "HTTP/1.1 " + std::to_string(status_) + (reason.empty() ? "" : " " + reason);
  } else {
    result_ = Result::Success;
    error_.clear();
  }
  NotifyDone();
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
  // The first match wins. An absent header and an empty one both read as an empty string.
  for (const auto& [key, value] : response_headers_)
    if (EqualsIgnoreCase(key, name)) return value;
  return {};
}

void WebRequest::SetBackend(std::shared_ptr<WebBackend> backend) {
  auto& s = WebRequests::Get();
  // Has to come before the swap: the requests must be cancelled at the backend that started them.
  // Unlike in Reset, their completions run.
  s.AbortAll("Request aborted", true);
  s.backend = std::move(backend);
}

void WebRequest::PollAll() {
  auto& s = WebRequests::Get();
  // Also avoids creating a backend just to poll it.
  if (s.inFlight.empty()) return;
  s.Backend().Poll([&s](uint64_t id, WebResponse response) {
    auto it = s.inFlight.find(id);
    // A response may still come for a request already aborted or timed out; it is dropped.
    if (it == s.inFlight.end()) return;
    auto request = it->second;
    // Taken out before Finish, so the completion no longer sees the request in InFlight; the local
    // pointer keeps it alive meanwhile.
    s.inFlight.erase(it);
    request->Finish(std::move(response));
  });
  double now = Time::realtimeSinceStartup();
  // Ids are collected first because erasing inside the range loop would invalidate its iterator.
  // Since polling came before, a response delivered in this frame beats the timeout.
  std::vector<uint64_t> expired;
  // A timeout of 0 or less never expires. A request sent at 10.0 with a timeout of 5 fails at the
  // first poll at or after 15.0.
  for (auto& [id, request] : s.inFlight)
    if (request->timeout_ > 0 && now - request->sent_at_ >= request->timeout_) expired.push_back(id);
  for (uint64_t id : expired) {
    auto request = s.inFlight[id];
    s.inFlight.erase(id);
    s.Backend().Cancel(id);
    request->Fail("Request timeout");
  }
}

int WebRequest::InFlight() { return static_cast<int>(WebRequests::Get().inFlight.size()); }

std::string WebRequest::ReasonPhrase(long status) {
  // Finish relies on the empty text for unknown codes to leave the phrase out.
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return {};
  }
}

}  // namespace engine
