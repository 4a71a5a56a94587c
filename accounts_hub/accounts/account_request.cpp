/*
 * Starts account requests with their limits in place, waits for their end and judges the outcome.
 * Post sets the time-out and size bound before Send, so they hold from the start of the transfer.
 */
#include "accounts_hub/accounts/account_request.h"

#include "accounts_hub/accounts/account_records.h"

namespace Pipwick {

std::shared_ptr<engine::WebRequest> AccountRequest::Post(const std::string& url, const engine::WebForm& form) {
  auto request = engine::WebRequest::Post(url, form);
  request->SetTimeout(AccountReplies::REQUEST_TIMEOUT_SECONDS);
  request->SetMaxResponseBytes(AccountReplies::MAX_REPLY_BYTES);
  request->Send();
  return request;
}

engine::WaitUntil AccountRequest::Finished(const std::shared_ptr<engine::WebRequest>& request) {
  // The closure keeps its own shared pointer, so the request stays alive while the wait polls it.
  return engine::WaitUntil([request] { return request->isDone(); });
}

bool AccountRequest::Succeeded(const engine::WebRequest& request) {
  return request.isDone() && request.result() == engine::WebRequest::Result::Success &&
         request.text().size() <= AccountReplies::MAX_REPLY_BYTES;
}

}  // namespace Pipwick
