#pragma once

#include <memory>
#include <string>

#include "engine/http.h"
#include "engine/routine.h"

namespace Pipwick {

/// The one way the account code talks to the account service: a form-encoded POST with the time-out and
/// the reply-size bound of `AccountReplies`, so a slow, endless or oversized answer ends as a failed
/// request instead of holding a request kind busy.
class AccountRequest {
 public:
  /// Sends the form to `url` and returns the request in flight.
  static std::shared_ptr<engine::WebRequest> Post(const std::string& url, const engine::WebForm& form);
  /// True when the request ended with an HTTP answer below 400 whose body is within the size bound.
  static bool Succeeded(const engine::WebRequest& request);
  /// The wait for the request's end: `co_await AccountRequest::Finished(request)`. (Made here, so that no
  /// closure with a destructor is a temporary of the co_await expression, which GCC 12 mishandles.)
  static engine::WaitUntil Finished(const std::shared_ptr<engine::WebRequest>& request);
};

}  // namespace Pipwick
