#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// The fields of a form POST. Text fields alone are sent as "application/x-www-form-urlencoded"; a form
/// with a file part (or one sent with `WebRequest::PostMultipart`) is sent as "multipart/form-data".
class WebForm {
 public:
  struct Part {
    std::string name;
    std::string data;         // the field's value or the file's bytes
    std::string fileName;     // empty for a text field
    std::string contentType;  // empty for a text field
    bool isFile = false;
  };

  void AddField(const std::string& name, const std::string& value);
  /// A file part: `bytes` under the field `name`, announced as `fileName` of type `contentType`.
  void AddBinaryData(const std::string& name, const std::string& bytes, const std::string& fileName,
                     const std::string& contentType = "application/octet-stream");

  const std::vector<Part>& parts() const { return parts_; }
  bool HasFiles() const;
  /// The text fields as "name=value&name=value", names and values percent-encoded as query components.
  std::string UrlEncoded() const;

 private:
  std::vector<Part> parts_;
};

/// What a backend is asked to transfer.
struct WebRequestData {
  enum class Body { None, UrlEncoded, Multipart };
  std::string method = "GET";  // "GET" or "POST"
  std::string url;             // as sent: already normalised (see `Url::NormalizeForRequest`)
  HttpHeaders headers;         // request headers set by the caller, in the order set
  Body bodyKind = Body::None;
  std::string body;                  // the url-encoded fields
  std::vector<WebForm::Part> parts;  // the multipart parts
  /// The largest body the caller takes, in bytes; 0 takes any. A backend may stop the transfer as soon as
  /// the answer grows past it.
  size_t maxResponseBytes = 0;
};

/// What a backend reports when a transfer has ended.
struct WebResponse {
  bool connectionError = false;  // no HTTP answer at all (name resolution, refused, reset, TLS ...)
  std::string error;             // the connection error's text
  long status = 0;
  std::string body;
  HttpHeaders headers;  // response headers, names as the server sent them
};

/// Carries transfers. The engine talks to one backend at a time: libcurl in the game, a scripted one in
/// tests. All calls come from the main thread.
class WebBackend {
 public:
  virtual ~WebBackend() = default;
  /// Starts a transfer named `id`. Must not report it finished during this call.
  virtual void Start(uint64_t id, const WebRequestData& request) = 0;
  /// Advances every transfer without blocking and reports each one that ended since the last call.
  virtual void Poll(const std::function<void(uint64_t id, WebResponse response)>& finished) = 0;
  /// Drops a transfer that has not been reported; it is never reported afterwards.
  virtual void Cancel(uint64_t id) = 0;
};

/// One asynchronous web request. Made by `Get`, `Post` or `PostMultipart`, configured, then started with
/// `Send`. The engine polls every transfer once per frame, before the frame steps, so `isDone` and the
/// results change only between frames: a request sent in one frame is done on a later one at the
/// earliest. A request keeps running after the caller drops its handle (fire-and-forget requests end
/// normally).
///
///   auto request = engine::WebRequest::Get("https://example.invalid/config.json");
///   request->SetTimeout(30);
///   request->Send();
///   ... on later frames:
///   if (request->isDone() && request->result() == engine::WebRequest::Result::Success) Use(request->text());
class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Result {
    InProgress,       // not sent, or not finished
    Success,          // an HTTP answer with a status below 400
    ConnectionError,  // no answer: network failure, time-out or abort
    ProtocolError,    // an HTTP answer with a status of 400 or more (its body is still in `text`)
  };

  static std::shared_ptr<WebRequest> Get(const std::string& url);
  /// Form POST: url-encoded, or multipart when the form has a file part.
  static std::shared_ptr<WebRequest> Post(const std::string& url, const WebForm& form);
  /// Multipart upload, also of a form without file parts.
  static std::shared_ptr<WebRequest> PostMultipart(const std::string& url, const WebForm& form);

  /// Adds a request header (before `Send`).
  void SetRequestHeader(const std::string& name, const std::string& value);
  /// Real seconds (see `Time::realtimeSinceStartup`) the request may take from `Send` until its answer;
  /// when they have passed, it ends as a connection error "Request timeout". 0, the default, waits for as
  /// long as the transfer takes.
  void SetTimeout(double seconds) { timeout_ = seconds; }
  double timeout() const { return timeout_; }
  /// The largest answer body the caller takes, in bytes (before `Send`). An answer whose body grows past it
  /// ends as a connection error "Response too large", with no body. 0, the default, takes any size.
  void SetMaxResponseBytes(size_t bytes) { data_.maxResponseBytes = bytes; }
  size_t maxResponseBytes() const { return data_.maxResponseBytes; }

  /// Runs `fn` once on the main thread when the request becomes done: during the engine's per-frame poll,
  /// or inside `Abort`. Set it before the request is done.
  void OnDone(std::function<void()> fn) { on_done_ = std::move(fn); }

  /// Starts the transfer. A second call does nothing.
  void Send();
  /// Ends an unfinished request at once as a connection error "Request aborted"; nothing after it.
  void Abort();

  bool isDone() const { return done_; }
  Result result() const { return result_; }
  /// The HTTP status of the answer, 0 without one.
  long responseCode() const { return status_; }
  /// The answer's body (also of an HTTP error), empty without an answer.
  const std::string& text() const { return body_; }
  /// Empty on success; "HTTP/1.1 404 Not Found" for an HTTP error; the connection error's text otherwise.
  const std::string& error() const { return error_; }
  /// The named response header (case-insensitive), empty when missing.
  std::string GetResponseHeader(const std::string& name) const;
  const HttpHeaders& GetResponseHeaders() const { return response_headers_; }

  const std::string& url() const { return data_.url; }
  const std::string& method() const { return data_.method; }
  const WebRequestData& data() const { return data_; }

  /// The backend every later `Send` uses. Requests in flight on the previous backend are aborted.
  static void SetBackend(std::shared_ptr<WebBackend> backend);
  /// A new backend on libcurl's multi interface (the default when none was set).
  static std::shared_ptr<WebBackend> MakeCurlBackend();
  /// Advances every request in flight. The engine calls it once per frame; tests that drive the web layer
  /// without frames may call it themselves.
  static void PollAll();
  /// Requests sent and not yet done.
  static int InFlight();

  /// "OK" for 200, "Not Found" for 404 ...; empty for an unknown status.
  static std::string ReasonPhrase(long status);

 private:
  friend struct WebRequests;
  explicit WebRequest(WebRequestData data) : data_(std::move(data)) {}
  void Finish(WebResponse response);
  void Fail(const std::string& error);
  void NotifyDone();

  WebRequestData data_;
  double timeout_ = 0;
  double sent_at_ = 0;
  uint64_t id_ = 0;
  bool sent_ = false;
  bool done_ = false;
  Result result_ = Result::InProgress;
  long status_ = 0;
  std::string body_;
  std::string error_;
  HttpHeaders response_headers_;
  std::function<void()> on_done_;
};

}  // namespace engine
