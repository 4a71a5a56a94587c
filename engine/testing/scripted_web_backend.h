#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/http.h"

namespace engine::testing {

/// What the scripted backend answers to a request.
struct ScriptedReply {
  long status = 200;
  std::string body;
  HttpHeaders headers;
  bool connectionError = false;  // no answer at all; `error` is the text
  std::string error = "Cannot resolve destination host";
  int polls = 1;       // polls (frames) until the answer: 1 answers on the first poll after the send
  bool hang = false;   // never answers (time-outs, aborts)

  static ScriptedReply Ok(std::string body) { return Status(200, std::move(body)); }
  static ScriptedReply Status(long status, std::string body = {}) {
    ScriptedReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
  }
  static ScriptedReply Offline(std::string error = "Cannot resolve destination host") {
    ScriptedReply r;
    r.connectionError = true;
    r.error = std::move(error);
    return r;
  }
  static ScriptedReply Hang() {
    ScriptedReply r;
    r.hang = true;
    return r;
  }
};

/// An in-process web backend for tests: requests are matched against rules, answered after a number of
/// polls, and recorded. A request that no rule matches fails as a connection error, as on a device without
/// network, so no test reaches the real network by accident.
class ScriptedWebBackend : public WebBackend {
 public:
  using Matcher = std::function<bool(const WebRequestData&)>;

  /// Answers every request whose address begins with `urlPrefix`. Later rules are tried first.
  void On(const std::string& urlPrefix, ScriptedReply reply);
  void On(Matcher match, ScriptedReply reply);
  /// Answers only the next matching request, then falls back to the other rules.
  void Once(const std::string& urlPrefix, ScriptedReply reply);
  void Clear();

  /// Every request started, in order.
  const std::vector<WebRequestData>& requests() const { return requests_; }
  /// Requests whose address begins with `urlPrefix`.
  std::vector<WebRequestData> RequestsTo(const std::string& urlPrefix) const;
  int cancelled() const { return cancelled_; }

  void Start(uint64_t id, const WebRequestData& request) override;
  void Poll(const std::function<void(uint64_t, WebResponse)>& finished) override;
  void Cancel(uint64_t id) override;

 private:
  struct Rule {
    Matcher match;
    ScriptedReply reply;
    bool once = false;
    bool used = false;
  };
  struct Pending {
    ScriptedReply reply;
    int pollsLeft = 1;
  };
  std::vector<Rule> rules_;
  std::map<uint64_t, Pending> pending_;
  std::vector<WebRequestData> requests_;
  int cancelled_ = 0;
};

/// Installs a fresh scripted backend as the web layer's backend and returns it.
std::shared_ptr<ScriptedWebBackend> InstallScriptedWebBackend();

}  // namespace engine::testing
