/*
 * Answers web requests from a list of rules instead of a network. `Start` records a request,
 * chooses its reply at once and stores a copy under the request id, so rules added or cleared
 * later do not change a request already under way. `Poll` counts the stored entries down and
 * reports those that are due, and `Cancel` removes an entry before it can report.
 */
#include "engine/testing/scripted_web_backend.h"

namespace engine::testing {

void ScriptedWebBackend::On(const std::string& urlPrefix, ScriptedReply reply) {
  On([urlPrefix](const WebRequestData& r) { return r.url.rfind(urlPrefix, 0) == 0; }, std::move(reply));
}

void ScriptedWebBackend::On(Matcher match, ScriptedReply reply) {
  rules_.push_back(Rule{std::move(match), std::move(reply), false, false});
}

void ScriptedWebBackend::Once(const std::string& urlPrefix, ScriptedReply reply) {
  rules_.push_back(
      Rule{[urlPrefix](const WebRequestData& r) { return r.url.rfind(urlPrefix, 0) == 0; }, std::move(reply), true, false});
}

void ScriptedWebBackend::Clear() { rules_.clear(); }

std::vector<WebRequestData> ScriptedWebBackend::RequestsTo(const std::string& urlPrefix) const {
  std::vector<WebRequestData> out;
  for (const auto& r : requests_)
    if (r.url.rfind(urlPrefix, 0) == 0) out.push_back(r);
  return out;
}

void ScriptedWebBackend::Start(uint64_t id, const WebRequestData& request) {
  requests_.push_back(request);
  ScriptedReply reply = ScriptedReply::Offline();
  for (auto it = rules_.rbegin(); it != rules_.rend(); ++it) {
    if (it->used || !it->match(request)) continue;
    reply = it->reply;
    // The rule stays in the list but is skipped from now on, so the next matching request reaches
    // an older rule.
    if (it->once) it->used = true;
    break;
  }
  pending_[id] = Pending{reply, reply.polls < 1 ? 1 : reply.polls};
}

void ScriptedWebBackend::Poll(const std::function<void(uint64_t, WebResponse)>& finished) {
  std::vector<std::pair<uint64_t, WebResponse>> done;
  for (auto it = pending_.begin(); it != pending_.end();) {
    Pending& p = it->second;
    // `hang` is tested first, so such an entry stays until it is cancelled. With `polls` = 3 the
    // count goes 2, 1, 0 and the third poll answers.
    if (p.reply.hang || --p.pollsLeft > 0) {
      ++it;
      continue;
    }
    WebResponse r;
    r.connectionError = p.reply.connectionError;
    r.error = p.reply.connectionError ? p.reply.error : "";
    r.status = p.reply.connectionError ? 0 : p.reply.status;
    if (!p.reply.connectionError) {
      r.body = p.reply.body;
      r.headers = p.reply.headers;
    }
    done.emplace_back(it->first, std::move(r));
    it = pending_.erase(it);
  }
  // The callbacks run after the loop, when their entries are already gone from `pending_`, so a
  // callback may start or cancel requests without disturbing the iteration.
  for (auto& [id, r] : done) finished(id, std::move(r));
}

void ScriptedWebBackend::Cancel(uint64_t id) {
  // `erase` returns how many entries it removed, so an id that is unknown or already answered is
  // not counted.
  if (pending_.erase(id)) ++cancelled_;
}

std::shared_ptr<ScriptedWebBackend> InstallScriptedWebBackend() {
  auto backend = std::make_shared<ScriptedWebBackend>();
  WebRequest::SetBackend(backend);
  return backend;
}

}  // namespace engine::testing
